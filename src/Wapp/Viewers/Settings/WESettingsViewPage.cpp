#include "src/Wapp/Viewers/Settings/WESettingsViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/WAWappConfigs.h"

void WESettingsViewPage::ctor() {
    auto weak = kv::weakSelf(this);
    auto credential = [weak](const std::shared_ptr<GTButton>& button) {
        if (auto page = weak.lock()) page->credentialClicked(button);
    };
    struct Entry {
        const std::shared_ptr<GTButton>& button;
        const char* textKey;
        const char* icon;
    };
    for (const Entry& entry : {Entry{btnChangeUsername, "Button.ChangeUsername", "ico-signin.png"},
                               Entry{btnChangePassword, "Button.ChangePassword", "ico-signin.png"},
                               Entry{btnChangeDpostPIN, "Button.ChangeDpostPIN", "ico-signin.png"},
                               Entry{btnRestore, "Button.RestoreSettings", "ico-gears.png"}}) {
        if (!entry.button) continue;
        entry.button->setText(CELocalizedText::textForKey(entry.textKey));
        entry.button->setIcon(entry.icon);
        entry.button->setOnClicked(credential);
    }
    if (btnChangeDpostPIN)
        btnChangeDpostPIN->setHidden(
            !CERegistry::Current()->isSwitchOn("ChangeSecondPasswordServiceIsAvailable", false));
    if (btnRestore)
        btnRestore->setOnClicked([](const std::shared_ptr<GTButton>&) { WESettingsViewController::restoreSettings(); });
    if (cbxAutoExchange) {
        cbxAutoExchange->setText(CELocalizedText::textForKey("AutoExchange"));
        cbxAutoExchange->setChecked(WAWappConfigs::isAutoExchange());
        cbxAutoExchange->setOnCheckedChanged(
            [](const std::shared_ptr<GTCheckBox>& box) { WAWappConfigs::setAutoExchange(box->Checked()); });
    }
}

void WESettingsViewPage::credentialClicked(const std::shared_ptr<GTButton>& button) {
    int type = -1;
    if (button == btnChangeUsername) type = 0;
    else if (button == btnChangePassword) type = 1;
    else if (button == btnChangeDpostPIN) type = 2;
    if (type < 0) return;
    auto owner = MyViewController();
    if (auto nav = owner ? owner->navigationController() : nullptr)
        nav->pushViewController(WESettingzViewController::initWithSettingType(type), true);
}

const kv::ui::Connections& WESettingsViewPage::connections() const {
    static const kv::ui::Connections table(
        VWFormView::connections(), {
                                       kv::ui::outlet("btnChangeUsername", &WESettingsViewPage::btnChangeUsername),
                                       kv::ui::outlet("btnChangePassword", &WESettingsViewPage::btnChangePassword),
                                       kv::ui::outlet("btnChangeDpostPIN", &WESettingsViewPage::btnChangeDpostPIN),
                                       kv::ui::outlet("btnRestore", &WESettingsViewPage::btnRestore),
                                       kv::ui::outlet("cbxAutoExchange", &WESettingsViewPage::cbxAutoExchange),
                                   });
    return table;
}

KV_UI_REGISTER_CLASS(WESettingsViewPage);
