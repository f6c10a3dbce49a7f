/*
 * Page A of the sign-in screen. ctor is called once after loading. It fills the labels and titles,
 * caps and wires both credential fields, creates the screen's progress overlay on the window, and
 * may prefill the remembered name. The sign-in button runs the screen's validators and checks both
 * credentials' characters. It then checks the server address typed on page B, stores it and hands
 * the credentials to the screen. The language button switches the application language by its tag,
 * and connections maps the layout's outlet and action names to members.
 */
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"

#include <cctype>

#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Window.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAUsername.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"

void WASignInViewPageA::ctor() {
    const bool english = Extender::isEnglishInterface();
    setViewName(CELocalizedText::textForKey("HT.SignIn.A"));
    lblWelcome->setText(CELocalizedText::textForKey("WASignInView.Welcome"));
    lblUsername->setText(CELocalizedText::textForKey("WASignInView.Username"));
    lblPassword->setText(CELocalizedText::textForKey("WASignInView.Password"));
    for (auto& label : {lblWelcome, lblUsername, lblPassword}) label->setTextAlignment(kv::ui::TextAlignment::Natural);
    btnSignIn->setTitle(CELocalizedText::textForKey("WASignInView.SignIn"));
    btnSignIn->setBackgroundImage(UIImageExtender::stretchableNamed("button-a.png"));
    // The button chooses the other language; tag 1 chooses Persian.
    imgLocale->setTitle(CELocalizedText::textForKey("WASignInView.OtherLanguage"));
    imgLocale->setTag(english ? 1 : 2);

    // The page itself handles the events of both credential fields.
    std::shared_ptr<kv::ui::TextFieldDelegate> handler = sharedSelf(this);
    for (auto& field : {txtUsername, txtPassword}) {
        field->setMaxTextLength(kMaxCredentialLength);
        field->setEventHandler(handler);
        field->setTextAlignment(kv::ui::TextAlignment::Natural);
    }
    txtPassword->setSecureTextEntry(true);

    // The overlay is created only when the page sits in a screen. startSignInProcess shows it and
    // closeSignInProcess hides it. It goes on the application's window, or on the key window when
    // the application has none.
    if (auto screen = this->screen()) {
        auto app = WAWapp::Current();
        auto window = app && app->Window() ? app->Window() : kv::ui::Window::keyWindow();
        screen->setHudProgressBar(ProgressOverlayExtender::showWithWindow(
            window, CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage")));
    }
    // Prefilled only while caching the user name is on; otherwise the field starts empty.
    if (WAWappConfigs::isCacheUsername()) txtUsername->setText(WAUsername::offered());
}

void WASignInViewPageA::onViewDidAppear(bool animated) {
    VWFormView::onViewDidAppear(animated);
    // Set again on each appearance, because the screen copies the current page's name into its
    // header.
    setViewName(CELocalizedText::textForKey("HT.SignIn.A"));
}

bool WASignInViewPageA::isUrlValid(const std::optional<std::string>& url) {
    if (!url) return false;
    for (unsigned char c : *url) {
        const bool allowed =
            (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' || c == '.' || c == '/' || c == '-';
        if (!allowed) return false;
    }
    return true;
}

void WASignInViewPageA::btnSignIn_Clicked(const kv::ObjectPtr&) {
    auto screen = this->screen();
    // validate runs the screen's empty-value checks on both credential fields.
    if (!screen || !screen->validate()) return;
    const auto username = txtUsername->text();
    const auto password = txtPassword->text();
    // Both travel inside a command, whose words these characters separate.
    if (!WAHelper::acceptsAsCommandValues({{CELocalizedText::textForKey("WASignInView.Username"), username},
                                           {CELocalizedText::textForKey("WASignInView.Password"), password}}))
        return;
    auto pageB = screen->ViewPageB();
    // Without page B, the stored address is checked and stored again.
    const std::string typed = pageB ? pageB->txtServerUrl->TextCoeur()->text() : WAWappConfigs::ServerUrl();
    std::string lowered = typed;
    for (auto& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Both refusals name the field, which sits on the other page.
    const auto refuse = [](const char* key) {
        UIAlertViewExtender::initWithMessage(Extender::replace(CELocalizedText::textForKey(key), "{0}",
                                                               CELocalizedText::textForKey("WASignInView.ServerUrl")))
            ->show();
    };
    if (!isUrlValid(lowered)) {
        refuse("Invalid.Characters");
        return;
    }
    // Stored, an address no sign-in can use would fail every start; with the
    // field hidden the customer could not even mend it.
    if (!CERegistry::isUsableServerUrl(typed)) {
        refuse("WASignInView.InvalidServerUrl");
        return;
    }
    // Stored before signing in because openAsync reads the address from the stored settings.
    WAWappConfigs::setServerUrl(typed);
    screen->signinWithUsername(username, password);
}

void WASignInViewPageA::imgLocale_Clicked(const kv::ObjectPtr&) {
    if (!imgLocale) return;
    kv::logDebug(std::to_string(imgLocale->tag()));
    // In an English interface the tag is 1 and a click sets language 2; otherwise the tag is 2 and
    // a click sets language 1.
    WAWapp::setApplicationLanguage(imgLocale->tag() == 1 ? 2 : 1);
    if (auto app = WAWapp::Current()) app->setIsChangingLocale(true);
    UIAlertViewExtender::initNoKeyWithMessage(CELocalizedText::textForKey("WASignInView.ChangeLocaleMessage"))->show();
}

const kv::ui::Connections& WASignInViewPageA::connections() const {
    using Page = WASignInViewPageA;
    // Built on the first call and shared by every page, the table extends the form view's
    // connections with this page's outlets and actions.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("txtUsername", &WASignInViewPageA::txtUsername),
                                               kv::ui::outlet("txtPassword", &WASignInViewPageA::txtPassword),
                                               kv::ui::outlet("btnSignIn", &WASignInViewPageA::btnSignIn),
                                               kv::ui::outlet("imgLocale", &WASignInViewPageA::imgLocale),
                                               kv::ui::outlet("lblUsername", &WASignInViewPageA::lblUsername),
                                               kv::ui::outlet("lblPassword", &WASignInViewPageA::lblPassword),
                                               kv::ui::outlet("lblWelcome", &WASignInViewPageA::lblWelcome),
                                               kv::ui::action("btnSignIn_Clicked:", &Page::btnSignIn_Clicked),
                                               kv::ui::action("imgLocale_Clicked:", &Page::imgLocale_Clicked),
                                           });
    return table;
}

// Registers the page's class with the UI class registry under its name.
KV_UI_REGISTER_CLASS(WASignInViewPageA);
