/*
 * Sets up sign-in page B and answers its events. ctor localizes the texts and shows the
 * server-address row only when the registry switch is on. It wires the remember-name box and the
 * address field, and shows the fill-out button only when testAccount finds a demo account. A
 * change of the box goes through cbxUsername_Changed into the app's configs, and the fill-out
 * action writes the demo account into page A's fields through the screen. connections() binds the
 * outlets and the action named in the layout to this class's members.
 */
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"

#include <cstdlib>

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"

void WASignInViewPageB::ctor() {
    setViewName(CELocalizedText::textForKey("HT.SignIn.B"));
    // The switch defaults to off, so the address field and its label stay hidden unless the
    // registry turns it on.
    const bool urlVisible = CERegistry::Current()->isSwitchOn("ServerUrlVisible", false);
    txtServerUrl->setHidden(!urlVisible);
    lblServerUrl->setHidden(!urlVisible);
    lblServerUrl->setText(CELocalizedText::textForKey("WASignInView.ServerUrl"));
    lblServerUrl->setTextAlignment(kv::ui::TextAlignment::Natural);

    cbxUsername->setText(CELocalizedText::textForKey("SaveUsername"));
    cbxUsername->setChecked(WAWappConfigs::isCacheUsername());
    // The handler holds the page weakly, so the box does not keep the page alive, and a change
    // that arrives after the page is gone is dropped.
    auto weak = weakSelf(this);
    cbxUsername->setOnCheckedChanged([weak](const std::shared_ptr<GTCheckBox>& box) {
        if (auto page = weak.lock()) page->cbxUsername_Changed(box->Checked());
    });

    txtServerUrl->setTextFieldEventHandler(sharedSelf(this));
    // An address reads left to right in every language.
    txtServerUrl->TextCoeur()->setTextAlignment(kv::ui::TextAlignment::Left);
    txtServerUrl->TextCoeur()->setTextDirection(kv::ui::TextDirection::LeftToRight);
    txtServerUrl->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::URL);

    btnFillOut->setTitle(CELocalizedText::textForKey("WASignInView.FillOut"));
    btnFillOut->setBackgroundImage(UIImageExtender::stretchableNamed("button-b.png"));
    // Hidden whenever testAccount returns none, that is, when either environment value is missing
    // or empty.
    btnFillOut->setHidden(!testAccount());
}

std::optional<std::pair<std::string, std::string>> WASignInViewPageB::testAccount() {
    const char* username = std::getenv("KELVAD_DEMO_USERNAME");
    const char* password = std::getenv("KELVAD_DEMO_PASSWORD");
    // An empty value counts as missing: a set user name with an empty password still gives none.
    if (!username || !password || !*username || !*password) return std::nullopt;
    return std::make_pair(std::string(username), std::string(password));
}

bool WASignInViewPageB::isUsernameChecked() const { return cbxUsername->Checked(); }

void WASignInViewPageB::cbxUsername_Changed(bool checked) {
    WAWappConfigs::setCahceUsername(checked);
    // Unticking also clears the stored name; ticking keeps whatever name is stored.
    if (!checked) WAWappConfigs::setUsername("");
}

void WASignInViewPageB::onFillOut_Clicked(const kv::ObjectPtr&) {
    auto account = testAccount();
    auto screen = this->screen();
    // Does nothing without a demo account, a screen or the screen's page A.
    if (!account || !screen || !screen->ViewPageA()) return;
    screen->ViewPageA()->txtUsername->setText(account->first);
    screen->ViewPageA()->txtPassword->setText(account->second);
}

const kv::ui::Connections& WASignInViewPageB::connections() const {
    using Page = WASignInViewPageB;
    // Built once on the first call and shared by every instance; it extends the base form's table,
    // so the base outlets stay bound.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("txtServerUrl", &WASignInViewPageB::txtServerUrl),
                                               kv::ui::outlet("cbxUsername", &WASignInViewPageB::cbxUsername),
                                               kv::ui::outlet("btnFillOut", &WASignInViewPageB::btnFillOut),
                                               kv::ui::outlet("lblServerUrl", &WASignInViewPageB::lblServerUrl),
                                               kv::ui::action("onFillOut_Clicked:", &Page::onFillOut_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WASignInViewPageB);
