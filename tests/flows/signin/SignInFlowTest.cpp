// The sign-in screen and the application shell, headless, against the demo
// bank on loopback, in Persian and English.
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/ui/ProgressOverlay.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/FlowFixture.h"
#include "tests/flows/StoredRows.h"
#include "tests/support/StorageFaults.h"

namespace {

using flowtest::FlowFixture;

// Adds one to heard for every completion and every exception callback alike. A test can then show
// that a change issued before expiry never reported back, because heard stays 0.
class CountingChangeHandler : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override { ++heard; }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { ++heard; }
    int heard = 0;
};

// Each test runs once per language code given at instantiation. It keeps the sign-in controller
// and its two pages as they stood after launch.
class SignInFlow : public FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The base fixture is set up before launch. If the current view is not the sign-in controller,
    // the cast gives null, ASSERT_TRUE ends SetUp and gtest skips the test body.
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        screen = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
        ASSERT_TRUE(screen);
        // Page A is checked before it is kept. Page B is not checked here, so the tests that use
        // pageB rely on it existing.
        ASSERT_TRUE(screen->ViewPageA());
        pageA = screen->ViewPageA();
        pageB = screen->ViewPageB();
    }
    // Sets both fields through setText rather than through the driver's typing, and taps nothing.
    void typeCredentials(const std::string& username, const std::string& password) {
        pageA->txtUsername->setText(username);
        pageA->txtPassword->setText(password);
    }
    // Taps sign-in and lets the 0.5 s timer and the answer run.
    bool signIn(const std::string& username, const std::string& password) {
        typeCredentials(username, password);
        driver.tap(pageA->btnSignIn);
        // Stops on either outcome: success pushes a second screen onto the stack, and failure
        // raises an alert. A false result means runUntil saw neither.
        return runUntil([&] { return stack().size() == 2 || alertText().has_value(); });
    }

    // These are set once in SetUp. Tests that call startProcess fetch the new controller into a
    // local instead of using these.
    std::shared_ptr<WASignInViewController> screen;
    std::shared_ptr<WASignInViewPageA> pageA;
    std::shared_ptr<WASignInViewPageB> pageB;
};

TEST_P(SignInFlow, ShowsPageAFirstAndBothPagesInTheLanguage) {
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    EXPECT_EQ(screen->CurrentPage(), pageA);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.SignIn.A"));
    // Comparing the text with its own key means the header check above cannot pass with an
    // untranslated key on both sides.
    EXPECT_NE(text("HT.SignIn.A"), "HT.SignIn.A");
    EXPECT_TRUE(pageA->txtPassword->isSecureTextEntry());
    EXPECT_TRUE(screen->MyHeaderItemA()->isHidden());
    // Pages in reading order: Persian puts page A on the right.
    EXPECT_EQ(screen->MyViews().front(), GetParam() == "en" ? std::shared_ptr<VWBaseView>(pageA) : pageB);
    typeCredentials("demo", "demo1234");
    shoot("signin-page-a");
    // A swipe towards page B: leftwards in English, rightwards in Persian.
    ASSERT_TRUE(driver.page(screen->MyScroller(), GetParam() == "en" ? 1 : -1));
    EXPECT_EQ(screen->CurrentPage(), pageB);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.SignIn.B"));
    // Page B shows the address of the loopback endpoint the fixture started.
    EXPECT_EQ(pageB->txtServerUrl->TextCoeur()->text(), endpoint_.url());
    // No demo setting in the environment: no fill-out action.
    EXPECT_TRUE(pageB->btnFillOut->isHidden());
    shoot("signin-page-b");
}

// A blank password must stop the sign-in at validation, before any timer or request.
TEST_P(SignInFlow, EmptyFieldAlertsAndSendsNothing) {
    typeCredentials("demo", "");
    driver.tap(pageA->btnSignIn);
    ASSERT_EQ(alertText(), text("WASignInView.DataValidation"));
    shoot("signin-validation");
    // Two seconds is well past the 0.5 s delay, so a request scheduled by mistake would already
    // have been counted.
    kv::RunLoop::Current().advance(2.0);
    EXPECT_EQ(received("login"), 0u);
    EXPECT_FALSE(screen->isOpenPending());
}

// Fifteen characters are accepted and the sixteenth is refused. The password check allows any
// length up to 15, since it does not say which characters remain.
TEST_P(SignInFlow, RefusesTheSixteenthCharacter) {
    ASSERT_TRUE(driver.focus(pageA->txtUsername));
    EXPECT_TRUE(driver.type(pageA->txtUsername, "abcdefghijklmno"));
    EXPECT_EQ(pageA->txtUsername->text(), "abcdefghijklmno");
    driver.type(pageA->txtUsername, "p");
    EXPECT_EQ(pageA->txtUsername->text(), "abcdefghijklmno");
    ASSERT_TRUE(driver.focus(pageA->txtPassword));
    driver.type(pageA->txtPassword, "0123456789abcdefg");
    EXPECT_LE(pageA->txtPassword->text().size(), 15u);
}

TEST_P(SignInFlow, RefusesBadAddressesAndSeparatorsBeforeSending) {
    struct Case {
        std::string username, password, url, alert;
    };
    // Captured before the loop, because every refused attempt must leave the stored address as it
    // was.
    const std::string stored = WAWappConfigs::ServerUrl();
    const std::string user = refusalOf("WASignInView.Username"), password = refusalOf("WASignInView.Password");
    // The address's refusal names its field too.
    const std::string address = Extender::replace(text("Invalid.Characters"), "{0}", text("WASignInView.ServerUrl"));
    EXPECT_NE(address, text("Invalid.Characters"));
    // The first three cases use an address that must be refused, one with a query and one with
    // U+202E, under valid credentials. The others keep the stored address and put a space, '#',
    // ':', ',' or U+202E into one credential, which draws that field's alert.
    for (const Case& c :
         {Case{"demo", "demo1234", "http://127.0.0.1:1/ka_lvad", address},
          Case{"demo", "demo1234", "http://bank?x=1", address},
          Case{"demo", "demo1234", "http://bank\u202e.example", address}, Case{"de mo", "demo1234", stored, user},
          Case{"demo", "demo#1234", stored, password}, Case{"demo:1", "demo1234", stored, user},
          Case{"demo", "12,34", stored, password}, Case{"\u202edemo", "demo1234", stored, user}}) {
        typeCredentials(c.username, c.password);
        pageB->txtServerUrl->TextCoeur()->setText(c.url);
        driver.tap(pageA->btnSignIn);
        // The streamed user name and address show which case failed.
        EXPECT_EQ(alertText(), c.alert) << c.username << " " << c.url;
        // Dismissing the alert lets the next case's alertText read only its own alert.
        driver.tapPanelButton(0);
        EXPECT_EQ(WAWappConfigs::ServerUrl(), stored);
    }
    kv::RunLoop::Current().advance(2.0);
    EXPECT_EQ(received("login"), 0u);
}

// Checks the busy state during the 0.5 s delay, then the state after a successful sign-in.
TEST_P(SignInFlow, BusyOverlayThenSignInAfterHalfASecond) {
    // Upper-case letters pass the address check and are stored as typed.
    std::string url = endpoint_.url();
    url.replace(0, 4, "HTTP");
    pageB->txtServerUrl->TextCoeur()->setText(url);
    typeCredentials("demo", "demo1234");
    driver.tap(pageA->btnSignIn);
    // The address is stored when the button is tapped, before any request is sent.
    EXPECT_EQ(WAWappConfigs::ServerUrl(), url);
    ASSERT_TRUE(screen->hudProgressBar());
    EXPECT_FALSE(screen->hudProgressBar()->isHidden());
    EXPECT_FALSE(pageA->btnSignIn->isEnabled());
    EXPECT_FALSE(pageA->imgLocale->isEnabled());
    EXPECT_TRUE(screen->isOpenPending());
    shoot("signin-busy");
    // 0.4 s is still inside the 0.5 s delay, so no login may have arrived yet.
    kv::RunLoop::Current().advance(0.4);
    EXPECT_EQ(received("login"), 0u);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
    EXPECT_EQ(received("login"), 1u);
    // After success the password field is emptied and the button is enabled again.
    EXPECT_EQ(pageA->txtPassword->text(), "");
    EXPECT_EQ(WAWappConfigs::Uzername(), "demo");
    EXPECT_EQ(WAWappConfigs::Username(), "demo");
    EXPECT_TRUE(pageA->btnSignIn->isEnabled());
    // The overlay is checked only after the run loop goes idle, and must be hidden by then.
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_TRUE(screen->hudProgressBar()->isHidden());
    // Nothing stored yet: the first load follows the sign-in.
    EXPECT_EQ(stack(), (std::vector<std::string>{"WASignInViewController", "WAWaitOnViewController"}));
    shoot("signin-then-first-load");
    // The password never reaches the log.
    EXPECT_FALSE(log_.contains("demo1234"));
}

// The busy overlay lies on the window, outside the screen's own view: a
// sign-in screen that goes takes it along, or every screen made would leave
// one more hidden overlay for each frame to lay out.
TEST_P(SignInFlow, ScreenThatGoesTakesItsOverlayFromTheWindow) {
    auto window = app->Window();
    // Counts ProgressOverlay views among the window's direct subviews. The bool from the
    // comparison adds 0 or 1.
    auto overlays = [&] {
        size_t n = 0;
        for (const auto& view : window->subviews())
            n += std::dynamic_pointer_cast<kv::ui::ProgressOverlay>(view) != nullptr;
        return n;
    };
    // At the start only the launched screen's overlay is on the window.
    ASSERT_EQ(overlays(), 1u);
    // Each pushed screen adds a second overlay while shown, and popping it must remove that
    // overlay. Three rounds show that overlays do not pile up.
    for (int i = 0; i < 3; ++i) {
        auto other = std::make_shared<WASignInViewController>();
        app->NavigationController()->pushViewController(other, false);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(overlays(), 2u);
        app->NavigationController()->popViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
    }
    EXPECT_EQ(overlays(), 1u);
    // The first screen's overlay still covers its sign-in.
    typeCredentials("demo", "demo1234");
    driver.tap(pageA->btnSignIn);
    EXPECT_FALSE(screen->hudProgressBar()->isHidden());
    // The surviving overlay is the first screen's own and still hangs directly on the window.
    EXPECT_EQ(screen->hudProgressBar()->superview(), window);
}

TEST_P(SignInFlow, FailuresShowTheirTextsAndLeaveTheScreenIdle) {
    struct Case {
        sim::Fault fault;
        std::string expected;
    };
    // An expected value of the form "context|key" is built through WAErrorMessageBuilder with that
    // context. A value with no bar is a plain text key. For example, "signin|locked" gives context
    // {"signin"} and key "locked".
    const std::vector<Case> cases{
        {sim::Fault::serverError("login_userLocked", "login"), "signin|locked"},
        {sim::Fault::serverError("general_accessDenied", "login"), "common|general_accessDenied"},
        {sim::Fault::expired("login"), "ErrorMessage.SessionOpenFailure"},
    };
    for (const auto& c : cases) {
        // The fault is scripted on the dispatcher before each attempt, and the alert is dismissed
        // at the end of the iteration.
        dispatcher_.scriptFault(c.fault);
        ASSERT_TRUE(signIn("demo", "demo1234"));
        // For "common|general_accessDenied" the bar is at index 6, so the context is "common" and
        // the key is "general_accessDenied".
        std::string expected =
            c.expected.find('|') != std::string::npos
                ? WAErrorMessageBuilder::buildWithAnyContextIn({c.expected.substr(0, c.expected.find('|'))},
                                                               c.expected.substr(c.expected.find('|') + 1), nullptr)
                : text(c.expected);
        EXPECT_EQ(alertText(), expected) << c.expected;
        // Rules out a pass where the builder and the screen both produce an empty text.
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(stack().size(), 1u);
        EXPECT_EQ(pageA->txtPassword->text(), "");
        EXPECT_TRUE(pageA->btnSignIn->isEnabled());
        driver.tapPanelButton(0);
    }
    // A wrong password, through the bank's own answer.
    ASSERT_TRUE(signIn("demo", "wrong999"));
    EXPECT_EQ(alertText(),
              WAErrorMessageBuilder::buildWithAnyContextIn({"signin"}, "login_invalidUsernameOrPassword", nullptr));
}

// A bank that cannot be reached reads on sign-in as on every other screen:
// the unhandled text and, on a line of its own, the connection's reason.
TEST_P(SignInFlow, AnUnreachableBankIsNamedAsTheReason) {
    // The address stays in the registry; nothing listens there any more.
    endpoint_.stop();
    ASSERT_TRUE(signIn("demo", "demo1234"));
    // The unhandled text comes from an empty context and no details. It is the first line of the
    // expected alert.
    const std::string unhandled = WAErrorMessageBuilder::Current()->buildAny({}, "unhandledException", nullptr, {});
    ASSERT_FALSE(unhandled.empty());
    // Expected is the unhandled text, a newline, then the connection reason text.
    EXPECT_EQ(alertText(), unhandled + "\n" + text("URLError.CannotConnect"));
    EXPECT_NE(text("URLError.CannotConnect"), "URLError.CannotConnect");
    shoot("signin-unreachable");
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_TRUE(pageA->btnSignIn->isEnabled());
    EXPECT_EQ(pageA->txtPassword->text(), "");
    // The bank's own refusal keeps its text alone: no reason line under it.
    driver.tapPanelButton(0);
    // start must return a positive value. The address is then read again from endpoint_.url() and
    // typed into page B before the next attempt.
    ASSERT_GT(endpoint_.start(), 0);
    pageB->txtServerUrl->TextCoeur()->setText(endpoint_.url());
    ASSERT_TRUE(signIn("demo", "wrong999"));
    EXPECT_EQ(alertText(),
              WAErrorMessageBuilder::buildWithAnyContextIn({"signin"}, "login_invalidUsernameOrPassword", nullptr));
}

TEST_P(SignInFlow, ChangeOfUserAsksAndWipesOnlyOnYes) {
    // Records a different earlier customer, so signing in as demo asks whether to recreate before
    // anything is sent.
    WAWappConfigs::setUzername("ali");
    typeCredentials("demo", "demo1234");
    driver.tap(pageA->btnSignIn);
    ASSERT_EQ(alertText(), text("UIAlertView.Message.Recreate"));
    // Answering No schedules nothing: no login arrives even after two seconds, and no open is
    // pending.
    driver.tapPanelButton(1);  // No
    kv::RunLoop::Current().advance(2.0);
    EXPECT_EQ(received("login"), 0u);
    EXPECT_FALSE(screen->isOpenPending());

    typeCredentials("demo", "demo1234");
    driver.tap(pageA->btnSignIn);
    ASSERT_EQ(alertText(), text("UIAlertView.Message.Recreate"));
    // Answering Yes lets the sign-in go ahead, and both config values then read demo.
    driver.tapPanelButton(0);  // Yes
    ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
    EXPECT_EQ(WAWappConfigs::Username(), "demo");
    EXPECT_EQ(WAWappConfigs::Uzername(), "demo");
}

TEST_P(SignInFlow, WhileTheAnotherUserQuestionIsUpTypingReachesNoField) {
    using kv::ui::TestDriverInput;
    // An earlier customer is recorded, so the sign-in tap raises the recreate question.
    WAWappConfigs::setUzername("ali");
    pageA->txtPassword->setText("demo1234");
    // The user name typed on the drawn keys; the sign-in button stays in reach.
    ASSERT_TRUE(driver.focus(pageA->txtUsername));
    // A Persian interface starts on the Persian letters.
    if (language() == "fa") EXPECT_TRUE(driver.tapKey("layout"));
    for (const char* key : {"d", "e", "m", "o"}) EXPECT_TRUE(driver.tapKey(key)) << key;
    ASSERT_TRUE(driver.tap(pageA->btnSignIn));
    ASSERT_EQ(alertText(), text("UIAlertView.Message.Recreate"));
    // The question took the keyboard; neither keys nor a finger reach the fields behind it.
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    EXPECT_FALSE(driver.tapKey("x"));
    EXPECT_FALSE(driver.type(pageA->txtUsername, "x"));
    EXPECT_FALSE(driver.type(pageA->txtPassword, "x"));
    EXPECT_EQ(pageA->txtUsername->text(), "demo");
    EXPECT_EQ(pageA->txtPassword->text(), "demo1234");
    shoot("signin-another-user-question");
    driver.tapPanelButton(1);  // No
    // settle lets the dismissal finish. Typing then appends, so "demo" plus "x" gives "demox".
    driver.settle();
    // Answered, the page takes typing again.
    EXPECT_TRUE(driver.type(pageA->txtUsername, "x"));
    EXPECT_EQ(pageA->txtUsername->text(), "demox");
    EXPECT_EQ(received("login"), 0u);
}

// A clear-out that cannot empty a table replaces the file by the seed: the
// previous customer's data is gone either way, so the sign-in goes on as the
// new customer's, and nothing says the data was kept.
TEST_P(SignInFlow, ChangeOfUserWhoseClearOutFailsGoesOnOverTheSeed) {
    // Records an earlier customer so the sign-in asks to recreate and clears out the old data.
    WAWappConfigs::setUzername("ali");
    {
        // The previous customer's deposit, in a table that refuses to be emptied.
        sqlite3* db = nullptr;
        // Raw sqlite on the app's own database file adds one deposit and one statements row. It
        // also adds a trigger that aborts every DELETE on statements, so the clear-out cannot
        // empty that table.
        ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "INSERT INTO deposits (number, name) VALUES ('0201-9999999-1', 'ali'); "
                         "INSERT INTO statements DEFAULT VALUES; "
                         "CREATE TRIGGER keep BEFORE DELETE ON statements BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        // The connection is closed before the app reads the file.
        sqlite3_close(db);
    }
    // The repository held from before the sign-in must itself end up empty, not merely be
    // replaced.
    auto previous = OMDepositRepository::Current();
    ASSERT_EQ(previous->count(), 1u);
    typeCredentials("demo", "demo1234");
    driver.tap(pageA->btnSignIn);
    ASSERT_EQ(alertText(), text("UIAlertView.Message.Recreate"));
    driver.tapPanelButton(0);  // Yes
    // Stops on success or on an alert, and the next two checks tell which happened.
    ASSERT_TRUE(runUntil([&] { return stack().size() == 2 || alertText(); }));
    EXPECT_EQ(alertText(), std::nullopt);
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_EQ(received("login"), 1u);
    EXPECT_EQ(WAWappConfigs::Uzername(), "demo");
    // Nothing of the previous customer is held or stored.
    EXPECT_EQ(previous->count(), 0u);
    // The statements row is gone despite the trigger.
    EXPECT_EQ(flowtest::rowCounts().at("statements"), 0);
    for (const auto& deposit : OMDepositRepository::Current()->items()) EXPECT_NE(deposit->Number(), "0201-9999999-1");
}

// The phone's first customer is recorded before anything of theirs is
// loaded: data stored under no name would be taken for the next customer's.
TEST_P(SignInFlow, AFirstSignInThePhoneCannotRecordLoadsNothing) {
    // Precondition: no customer is recorded yet.
    ASSERT_EQ(WAWappConfigs::Uzername(), "");
    const auto registry = CERegistry::Current()->registryPath();
    // Locks the registry file against writes. When the lock cannot be set, the test is skipped.
    if (!kvtest::refuseWrites(registry, true, true)) GTEST_SKIP() << "only the superuser marks a file immutable";
    // The result and the alert are captured and the lock is lifted before any ASSERT. A failing
    // assertion therefore never leaves the registry locked for later tests.
    const bool signedIn = signIn("demo", "demo1234");
    kv::RunLoop::Current().advance(2.0);
    const auto shown = alertText();
    EXPECT_TRUE(kvtest::refuseWrites(registry, false, true));
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(shown, text("WASignInView.NotRecorded.ReadOnly"));
    shoot("signin-first-not-recorded");
    // The login was sent, but no "acc" request followed and no session is open.
    EXPECT_EQ(received("login"), 1u);
    EXPECT_EQ(received("acc"), 0u) << "nothing loaded";
    EXPECT_FALSE(EXSession::Current()->isOpen());
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    EXPECT_EQ(OMDepositRepository::Current()->count(), 0u);
    // The customer name stays empty because it could not be recorded.
    EXPECT_EQ(WAWappConfigs::Uzername(), "");
}

TEST_P(SignInFlow, ExpiryFreesEverythingAndReturnsToSignIn) {
    ASSERT_TRUE(signIn("demo", "demo1234"));
    ASSERT_EQ(stack().size(), 2u);
    // Expiry is only noticed when a request is made, so a change is issued through the deposit
    // repository.
    dispatcher_.expireAllSessions();
    auto handler = std::make_shared<CountingChangeHandler>();
    OMDepositRepository::Current()->changeWithVerb("update", {}, handler);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText(), text("SessionExpires"));
    // Exactly one alert is shown, the expiry's.
    EXPECT_EQ(kv::ui::AlertView::visibleAlerts().size(), 1u);
    // At the alert, the deposit repository has been released and the session closed.
    EXPECT_FALSE(OMDepositRepository::hasCurrent());
    EXPECT_FALSE(EXSession::Current()->isOpen());
    // After two seconds only the sign-in screen remains, the change's handler has heard nothing,
    // and the expiry alert is still the only alert.
    kv::RunLoop::Current().advance(2.0);
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    EXPECT_EQ(handler->heard, 0);
    EXPECT_EQ(kv::ui::AlertView::visibleAlerts().size(), 1u);
}

TEST_P(SignInFlow, ExpiryClosesEveryScreenAndQuestionAboveSignIn) {
    ASSERT_TRUE(signIn("demo", "demo1234"));
    // A help page with a chooser over it, a question and the keyboard, all open at expiry.
    ASSERT_TRUE(WAHelperViewController::popup("pag_itemloan_b"));
    auto chooser = VWListViewController::initAsListOnlyWithDataSourceAndArgs({}, {});
    app->NavigationController()->presentModalViewController(chooser, false);
    bool questionAnswered = false;
    auto question = UIAlertViewExtender::createWithMessage(
        text("Confirm.Exit"), [] {}, [&](int) { questionAnswered = true; });
    question->addButtonWithTitle(text("UIAlertView.Button.Yes"));
    question->show();
    kv::RunLoop::Current().runUntilIdle();
    ASSERT_TRUE(app->NavigationController()->presentedViewController());
    ASSERT_TRUE(chooser->presentingViewController());

    dispatcher_.expireAllSessions();
    auto handler = std::make_shared<CountingChangeHandler>();
    OMDepositRepository::Current()->changeWithVerb("update", {}, handler);
    // Waits until the shown alert is the expiry text, not the question.
    ASSERT_TRUE(runUntil([&] { return alertText() == text("SessionExpires"); }));
    // Advancing and then idling lets the dismissals of the modal and of the question finish before
    // the checks.
    kv::RunLoop::Current().advance(2.0);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_FALSE(app->NavigationController()->presentedViewController());
    EXPECT_FALSE(chooser->presentingViewController());
    EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
    ASSERT_EQ(kv::ui::AlertView::visibleAlerts().size(), 1u) << "the expiry's alert alone";
    EXPECT_EQ(alertText(), text("SessionExpires"));
    EXPECT_FALSE(questionAnswered) << "a question of the closed session is not answered for the customer";
    shoot("expiry-sign-in-alone");
}

TEST_P(SignInFlow, LanguageButtonSwitchesOnTheNextStart) {
    // The locale button records the other language as the application language (1 for English, 2
    // for Persian) and marks the app as changing locale.
    driver.tap(pageA->imgLocale);
    const std::string other = GetParam() == "en" ? "fa" : "en";
    EXPECT_EQ(WAWapp::ApplicationLanguage(), other == "en" ? 1 : 2);
    EXPECT_TRUE(app->IsChangingLocale());
    EXPECT_EQ(alertText(), text("WASignInView.ChangeLocaleMessage"));
    // The locale message has no panel buttons.
    EXPECT_TRUE(kv::ui::TestDriver::panelButtonTitles().empty());
    // Inactive and active again: the defaults follow, the process goes on.
    kv::ui::Application::Current().resignActive();
    kv::ui::Application::Current().becomeActive();
    EXPECT_FALSE(exitStatus.has_value());
    EXPECT_EQ(kv::UserDefaults::Current().objectForKey("AppleLanguages").array().front().asText(), other);
    kv::ui::Application::Current().resignActive();
    // Entering the background after the change ends the process with exit status 0.
    kv::ui::Application::Current().enterBackground();
    ASSERT_EQ(exitStatus, 0);

    // A new process comes up in the chosen language, with its own sign-in controller.
    startProcess();
    auto next = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(next);
    EXPECT_EQ(language(), other);
    EXPECT_EQ(next->MyViews().front(),
              other == "en" ? std::shared_ptr<VWBaseView>(next->ViewPageA()) : next->ViewPageB());
    EXPECT_EQ(text("WASignInView.SignIn"), other == "en" ? "Sign in" : "ورود");
    // Digits follow the language: ASCII in English, Persian otherwise.
    const auto amount = WAHelper::decorateAmount(kv::Decimal(1500), nullptr);
    // rfind(prefix, 0) == 0 checks that the amount starts with the prefix. For 1500 in English
    // that prefix is "1,500 ".
    EXPECT_EQ(amount.rfind(other == "en" ? "1,500 " : "۱,۵۰۰ ", 0), 0u) << amount;
}

TEST_P(SignInFlow, FillOutOnlyWithTheDemoSettingOfTheRun) {
    struct Unset {
        // The destructor clears both variables when the test leaves scope, including an early
        // return from a failed ASSERT, so later tests start without them.
        ~Unset() {
            unsetenv("KELVAD_DEMO_USERNAME");
            unsetenv("KELVAD_DEMO_PASSWORD");
        }
    } unsetAtEnd;
    // Only one of the two values: no action.
    setenv("KELVAD_DEMO_USERNAME", "demo", 1);
    unsetenv("KELVAD_DEMO_PASSWORD");
    startProcess();
    auto first = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ViewPageB()->btnFillOut->isHidden());

    // With both values set, the new process shows the action on page B. Tapping it copies the
    // values into page A without sending a login or logging the password.
    setenv("KELVAD_DEMO_PASSWORD", "s3cret-demo", 1);
    startProcess();
    auto next = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(next);
    ASSERT_TRUE(driver.page(next->MyScroller(), GetParam() == "en" ? 1 : -1));
    ASSERT_FALSE(next->ViewPageB()->btnFillOut->isHidden());
    shoot("signin-page-b-demo");
    ASSERT_TRUE(driver.tap(next->ViewPageB()->btnFillOut));
    EXPECT_EQ(next->ViewPageA()->txtUsername->text(), "demo");
    EXPECT_EQ(next->ViewPageA()->txtPassword->text(), "s3cret-demo");
    EXPECT_EQ(received("login"), 0u);
    EXPECT_FALSE(log_.contains("s3cret-demo"));
}

// Each TEST_P runs twice, first with "fa" and then with "en".
INSTANTIATE_TEST_SUITE_P(Languages, SignInFlow, ::testing::Values("fa", "en"));

}  // namespace
