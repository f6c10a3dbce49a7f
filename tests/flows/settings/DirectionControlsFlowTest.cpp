// Every typed field refuses each Unicode direction and format control,
// wherever it stands in the value, with an alert that names the field; and
// what the field was for does not happen: nothing reaches the bank, nothing
// is stored or handed back.
#include "platform/foundation/Text.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "tests/flows/settings/SettingsFixture.h"

namespace {

// Twelve controls, each tried in the two positions from `valuesWith`, give 24 refused submissions
// per field.
const char* const kControls[] = {"\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c",
                                 "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069"};

// A value with the control inside it, and one that starts with it.
std::vector<std::string> valuesWith(const char* control) {
    // "Ali", the control, then "Reza" puts it mid-value; the second value starts with it.
    return {std::string("Ali") + control + "Reza", std::string(control) + "demo7"};
}

class DirectionControlsFlow : public settingstest::SettingsFixture {
protected:
    // One typed field: its screen opened once, then for each value the value
    // typed and the screen's action tapped. `happened` tells whether what the
    // field is for was done (sent, stored or handed back).
    struct Field {
        std::string what;
        // Runs once per field; it may use `ASSERT_*`, and a fatal failure there stops
        // `refusesEveryControl`.
        std::function<void()> open;
        std::function<void(const std::string& value)> submit;
        // The alert that refuses the value, naming the field as the customer reads it.
        std::function<std::string()> refusal;
        // Checked only once, after every value was tried and the run loop advanced.
        std::function<bool()> happened;
    };

    // Puts the field's name into the message's "{0}".
    static std::string naming(const char* key, const std::string& field) {
        return Extender::replace(text(key), "{0}", field);
    }

    void refusesEveryControl(const Field& field) {
        SCOPED_TRACE(field.what);
        ASSERT_NO_FATAL_FAILURE(field.open());
        const std::string refusal = field.refusal();
        // The expected refusal must already have its field name substituted.
        EXPECT_EQ(refusal.find("{0}"), std::string::npos);
        bool shown = false;
        for (const char* control : kControls) {
            // The trace shows the control's first UTF-16 code unit as a number, since the
            // character itself is invisible.
            SCOPED_TRACE(static_cast<int>(kv::text::toUtf16(control).at(0)));
            for (const auto& value : valuesWith(control)) {
                field.submit(value);
                settle();
                EXPECT_EQ(alertText(), refusal);
                // Only the first refusal per field is captured.
                if (!shown) shoot("direction-refused-" + field.what);
                shown = true;
                // The alert is answered so the next submission is not hidden behind it; if none
                // appeared, the comparison above has already failed.
                if (kv::ui::TestDriver::topAlert()) answerAlert(0);
            }
        }
        // Two seconds of run loop let any late request, store or close happen before `happened` is
        // checked.
        kv::RunLoop::Current().advance(2.0);
        settle();
        EXPECT_FALSE(field.happened());
    }
    // Takes the screen pushed over home off again.
    void backHome() {
        // Pops until two controllers remain, dropping whatever was pushed above home.
        while (app->NavigationController()->viewControllers().size() > 2)
            app->NavigationController()->popViewControllerAnimated(false);
        settle();
    }
    void pushScreen(const std::shared_ptr<kv::ui::ViewController>& screen) {
        app->NavigationController()->pushViewController(screen, false);
        settle();
    }
};

TEST_P(DirectionControlsFlow, EveryTypedFieldRefusesThemNamingTheField) {
    // The sign-in's user name, before anyone is signed in.
    auto signInScreen = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(signInScreen);
    auto signInPage = signInScreen->ViewPageA();
    // The sign-in screen is already showing, so opening does nothing; the password stays fixed and
    // only the user name varies.
    refusesEveryControl({"signin-username", [] {},
                         [&](const std::string& value) {
                             signInPage->txtUsername->setText(value);
                             signInPage->txtPassword->setText("demo1234");
                             driver.tap(signInPage->btnSignIn);
                         },
                         [] { return refusalOf("WASignInView.Username"); }, [&] { return received("login") > 0; }});
    // Both references are released before signing in replaces the screen.
    signInPage.reset();
    signInScreen.reset();
    ASSERT_NO_FATAL_FAILURE(signIn());

    // The new user name in settings.
    std::shared_ptr<WECredentialViewPage> credentials;
    // Opening goes through the settings menu's change-username entry to a credential page.
    refusesEveryControl(
        {"new-username",
         [&] {
             auto menu = menuOf(openSettings());
             ASSERT_TRUE(menu);
             driver.tap(menu->button("btnChangeUsername"));
             settle();
             auto form = top<WESettingzViewController>();
             ASSERT_TRUE(form);
             ASSERT_EQ(form->SettingType(), 0);
             credentials = std::dynamic_pointer_cast<WECredentialViewPage>(form->ViewPage());
             ASSERT_TRUE(credentials);
         },
         [&](const std::string& value) {
             // The control-bearing value goes into both new-name fields, so they match each other.
             fill(credentials, "demo", value, value);
             driver.tap(credentials->btnChange);
         },
         [&] { return naming("Invalid.Characters.Field", credentials->NewField()->TextCoeur()->placeholder()); },
         [&] { return received("CHANGEUSERNAME") > 0; }});
    credentials.reset();
    backHome();

    // A deposit's or card's new name.
    std::shared_ptr<DGNameEditViewController> rename;
    bool renamed = false;
    refusesEveryControl(
        {"rename",
         [&] {
             rename = std::make_shared<DGNameEditViewController>("Salary");
             // Closing the dialog is how a new name would be handed back, so the callback marks
             // that as happened.
             rename->setOnViewControllerClosed([&](const kv::ObjectPtr&, const kv::Value&) { renamed = true; });
             pushScreen(rename);
             ASSERT_TRUE(rename->page());
         },
         [&](const std::string& value) {
             rename->page()->txtName->TextCoeur()->setText(value);
             rename->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
         },
         [] { return naming("Invalid.Characters.Direction", text("EntityName")); }, [&] { return renamed; }});
    rename.reset();
    backHome();

    // The name of a card added by its number.
    std::shared_ptr<WENovaCardViewController> nova;
    bool added = false;
    // Counted before the attempts, so any card stored during them counts as happened.
    const size_t cardsBefore = OMCardRepository::Current()->items().size();
    refusesEveryControl(
        {"added-card-name",
         [&] {
             nova = std::make_shared<WENovaCardViewController>();
             nova->setOnViewControllerClosed([&](const kv::ObjectPtr&, const kv::Value&) { added = true; });
             pushScreen(nova);
             ASSERT_TRUE(nova->page());
             ASSERT_TRUE(nova->page()->txtName && nova->page()->txtNumber);
         },
         [&](const std::string& value) {
             // The number stays the same each time; only the name carries the control.
             nova->page()->txtNumber->TextCoeur()->setText("9999867099998888");
             nova->page()->txtName->TextCoeur()->setText(value);
             driver.tap(nova->page()->btnAdd);
         },
         [&] { return naming("Invalid.Characters.Direction", nova->page()->txtName->TextCoeur()->placeholder()); },
         [&] { return added || OMCardRepository::Current()->items().size() != cardsBefore; }});
    nova.reset();
    backHome();

    // The branch finder's keyword.
    std::shared_ptr<WEBranchInfoFindViewController> finder;
    bool searched = false;
    refusesEveryControl({"branch-keyword",
                         [&] {
                             finder = std::make_shared<WEBranchInfoFindViewController>();
                             finder->setOnViewControllerClosed(
                                 [&](const kv::ObjectPtr&, const kv::Value&) { searched = true; });
                             pushScreen(finder);
                             ASSERT_TRUE(std::dynamic_pointer_cast<WEBranchInfoFindView>(finder->ViewPage()));
                         },
                         [&](const std::string& value) {
                             auto form = std::dynamic_pointer_cast<WEBranchInfoFindView>(finder->ViewPage());
                             form->txtKeyword->TextCoeur()->setText(value);
                             driver.tap(form->btnSearch);
                         },
                         [] { return naming("Invalid.Characters.Direction", text("Keyword")); },
                         [&] { return searched || received("A") > 0; }});
    finder.reset();
    backHome();
}

INSTANTIATE_TEST_SUITE_P(Languages, DirectionControlsFlow, ::testing::Values("fa", "en"));

}  // namespace
