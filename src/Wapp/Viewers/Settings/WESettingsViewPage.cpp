/*
 * Lists the settings menu's entries for the shared menu page and binds the AutoExchange check box
 * to the stored setting. Each entry pairs a button outlet, a text key and an icon with a function
 * that returns the screen to open. The credential entries return the credential form of their
 * type. The restore entry starts its own question in an alert and returns null.
 */
#include "src/Wapp/Viewers/Settings/WESettingsViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/WAWappConfigs.h"

namespace {

// The credential form of a setting type (0 user name, 1 password, 2 second password).
template <int Type>
std::shared_ptr<kv::ui::ViewController> credentialForm(WESettingsViewController&) {
    return WESettingzViewController::initWithSettingType(Type);
}

// The restore asks its question in an alert; no screen opens.
std::shared_ptr<kv::ui::ViewController> restore(WESettingsViewController&) {
    WESettingsViewController::restoreSettings();
    return nullptr;
}

}  // namespace

const std::vector<WESettingsViewPage::Entry>& WESettingsViewPage::Entries() {
    static const std::vector<Entry> entries{
        {"btnChangeUsername", "Button.ChangeUsername", "ico-signin.png", credentialForm<0>},
        {"btnChangePassword", "Button.ChangePassword", "ico-signin.png", credentialForm<1>},
        {"btnChangeDpostPIN", "Button.ChangeDpostPIN", "ico-signin.png", credentialForm<2>, nullptr, nullptr,
         "ChangeSecondPasswordServiceIsAvailable"},
        {"btnRestore", "Button.RestoreSettings", "ico-gears.png", restore},
    };
    return entries;
}

void WESettingsViewPage::ctor() {
    WEMenuPageOf::ctor();
    // Without the outlet there is no switch. The box starts from the stored value and writes each
    // change back at once.
    if (cbxAutoExchange) {
        cbxAutoExchange->setText(CELocalizedText::textForKey("AutoExchange"));
        cbxAutoExchange->setChecked(WAWappConfigs::isAutoExchange());
        cbxAutoExchange->setOnCheckedChanged(
            [](const std::shared_ptr<GTCheckBox>& box) { WAWappConfigs::setAutoExchange(box->Checked()); });
    }
}

const kv::ui::Connections& WESettingsViewPage::connections() const {
    // Built once, extending the menu page's own connections with the switch's outlet.
    static const kv::ui::Connections table(WEMenuPageOf::connections(),
                                           {
                                               kv::ui::outlet("cbxAutoExchange", &WESettingsViewPage::cbxAutoExchange),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WESettingsViewPage);
