// Who signs in after a change of user name whose outcome the phone does not
// know, and what becomes of the data stored for this phone's customer. Each
// row starts a fresh phone and bank: demo signs in, a history is stored, the
// row's change (or none) is made, the app ends and starts again, and a
// sign-in follows. The stored data goes only for another user the bank has
// let in, after Yes; it is never shown to another user.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"
#include "src/Wapp/WAWappConfigs.h"
#include "tests/flows/StoredRows.h"
#include "tests/flows/settings/SettingsFixture.h"

namespace {

enum class Ends {
    Home,       // the stored customer's screens (home or the first load)
    Refused,    // the bank refused the sign-in: an alert on the sign-in screen
    SignedOut,  // signed in, then out again after No: the sign-in screen alone
};

class UserNameDecisions;

struct Row {
    const char* name;
    std::function<void(UserNameDecisions&)> change;
    const char* offered;  // what the sign-in field holds after the restart
    const char* typed;
    const char* password;
    std::optional<int> question;  // asked "another user?", answered with this button
    Ends ends;
    bool kept;  // every stored row as it was
    const char* lastAfter;
    std::optional<std::string> hint;  // a text the refusal's alert holds
    size_t changes = 1;               // user-name changes the bank received
};

class UserNameDecisions : public settingstest::SettingsFixture {
protected:
    // A phone as new, with a data folder of its own, and the bank as it started.
    void freshPhone(const std::string& name) {
        endApp();
        kv::Paths::setDataRoot(dataRoot_ + "/" + name);
        CERegistry::Current();
        DTDataContext::Current();
        kv::UserDefaults::Current().reload();
        dispatcher_.reset();
        // The bank's other customer, under a name the user-name form takes.
        dispatcher_.withBank([](sim::BankData& bank) { bank.customerNamed("ali")->username = "alireza"; });
        WAWappConfigs::setServerUrl(endpoint_.url());
        ASSERT_NO_FATAL_FAILURE(launch(GetParam()));
    }
    // The program ends: nothing stays in memory, an answer awaited never comes.
    void endApp() {
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        const auto root = kv::Paths::dataRoot();
        kv::Paths::setDataRoot(dataRoot_ + "/elsewhere");
        CERegistry::Current();
        DTDataContext::Current();
        kv::Paths::setDataRoot(root);
        kv::UserDefaults::Current().reload();
    }
    void restart() {
        endApp();
        ASSERT_NO_FATAL_FAILURE(startProcess());
    }
    std::shared_ptr<WASignInViewController> signInScreen() const {
        return std::dynamic_pointer_cast<WASignInViewController>(
            app->NavigationController()->viewControllers().front());
    }
public:
    // Home, settings, the user-name form: the change typed and sent.
    void changeUserName(const std::string& oldName, const std::string& newName) {
        app->NavigationController()->popToViewController(home, false);
        settle();
        auto page = menuOf(openSettings());
        ASSERT_TRUE(page);
        driver.tap(page->button("btnChangeUsername"));
        settle();
        auto form = top<WESettingzViewController>();
        ASSERT_TRUE(form);
        auto formPage = std::dynamic_pointer_cast<WESettingzViewPage>(form->ViewPage());
        fill(formPage, oldName, newName, newName);
        driver.tap(formPage->btnChange);
    }
    // The change goes and its answer is lost, the bank having done what it does.
    void changeAnswerLost(const std::string& oldName, const std::string& newName) {
        dispatcher_.scriptFault(sim::Fault::closeUnanswered("CHANGEUSERNAME").afterTheBankActs());
        ASSERT_NO_FATAL_FAILURE(changeUserName(oldName, newName));
        ASSERT_TRUE(waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        EXPECT_EQ(alertText(), text("MsgBox.SettingChanged.Unknown.Username"));
        answerAlert(0);
        settle();
    }
    void changeConfirmed(const std::string& oldName, const std::string& newName) {
        ASSERT_NO_FATAL_FAILURE(changeUserName(oldName, newName));
        ASSERT_TRUE(runUntil([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        EXPECT_EQ(alertText(), text("MsgBox.SettingChanged.Success"));
        answerAlert(0);
        settle();
    }
    // The change goes, the bank makes it, and the app ends before the answer.
    void changeCutOffByTheAppsEnd(const std::string& oldName, const std::string& newName) {
        dispatcher_.scriptFault(sim::Fault::hold("CHANGEUSERNAME").afterTheBankActs());
        ASSERT_NO_FATAL_FAILURE(changeUserName(oldName, newName));
        ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
        endApp();
        dispatcher_.releaseHeld();
    }
    // A row of the history, as a confirmed transfer leaves it.
    static void storeHistory() {
        ASSERT_TRUE(
            flowtest::execute("INSERT INTO transactions (type, amount, committedat, referralnumber, outcome) "
                              "VALUES (3, 120000, 1700000000, '7001', " +
                              std::to_string(TransactionOutcome::Confirmed) + ")"));
    }

    // One row on a phone of its own; a failure ends the row, not the table.
    void run(const Row& row) {
        ASSERT_NO_FATAL_FAILURE(freshPhone(row.name));
        WAWappConfigs::setCahceUsername(true);
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(storeHistory());
        const auto before = flowtest::rowCounts();
        ASSERT_EQ(before.at("transactions"), 1);
        ASSERT_GT(before.at("deposits"), 0);
        ASSERT_NO_FATAL_FAILURE(row.change(*this));
        ASSERT_NO_FATAL_FAILURE(restart());

        auto screen = signInScreen();
        ASSERT_TRUE(screen);
        auto page = screen->ViewPageA();
        EXPECT_EQ(page->txtUsername->text(), row.offered);
        page->txtUsername->setText(row.typed);
        page->txtPassword->setText(row.password);
        driver.tap(page->btnSignIn);
        settle();
        if (row.question) {
            ASSERT_TRUE(runUntil([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
            EXPECT_EQ(alertText(), text("UIAlertView.Message.Recreate"));
            // Nothing stored is shown while the question waits.
            EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
            EXPECT_EQ(flowtest::rowCounts(), before);
            shoot(std::string("user-name-question-") + row.name);
            answerAlert(*row.question);
        }
        switch (row.ends) {
            case Ends::Home:
                ASSERT_TRUE(runUntil([&] { return stack() == hometest::kHome; })) << alertText().value_or("");
                break;
            case Ends::Refused:
                ASSERT_TRUE(runUntil([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
                settle();
                if (row.hint) {
                    EXPECT_NE(alertText()->find(*row.hint), std::string::npos) << *alertText();
                } else {
                    EXPECT_EQ(alertText()->find("demo"), std::string::npos) << "no other name to try";
                }
                shoot(std::string("user-name-refused-") + row.name);
                answerAlert(0);
                break;
            case Ends::SignedOut:
                settle();
                EXPECT_FALSE(EXSession::Current()->isOpen());
                break;
        }
        settle();
        if (row.ends != Ends::Home) EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
        const auto after = flowtest::rowCounts();
        if (row.kept) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.at("transactions"), 0);
        }
        EXPECT_EQ(WAWappConfigs::Uzername(), row.lastAfter);
        EXPECT_EQ(received("CHANGEUSERNAME"), row.changes) << "nothing sent again";
    }
};

TEST_P(UserNameDecisions, TheStoredDataGoesOnlyForAnotherUserTheBankLetIn) {
    const Row rows[] = {
        {"lost-change-made", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2", "demo2",
         "demo1234", std::nullopt, Ends::Home, true, "demo2"},
        {"old-name-after-lost-change", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2",
         "demo", "demo1234", std::nullopt, Ends::Refused, true, "demo",
         Extender::replace(text("WASignInView.MaybeRenamed"), "{0}", "demo2")},
        {"change-cut-off-by-the-apps-end", [](UserNameDecisions& t) { t.changeCutOffByTheAppsEnd("demo", "demo2"); },
         "demo2", "demo2", "demo1234", std::nullopt, Ends::Home, true, "demo2"},
        {"lost-change-to-a-name-another-holds", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); },
         "alireza", "alireza", "ali12345", 1, Ends::SignedOut, true, "demo"},
        {"another-holds-the-name-and-takes-the-phone",
         [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); }, "alireza", "alireza", "ali12345", 0,
         Ends::Home, false, "alireza"},
        {"lost-change-then-a-confirmed-one",
         [](UserNameDecisions& t) {
             t.changeAnswerLost("demo", "demo2");
             t.changeConfirmed("demo2", "demo3");
         },
         "demo3", "demo3", "demo1234", std::nullopt, Ends::Home, true, "demo3", std::nullopt, 2},
        {"another-name-wrong-password-after-yes", [](UserNameDecisions&) {}, "demo", "alireza", "wrong999", 0,
         Ends::Refused, true, "demo", std::nullopt, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        run(row);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UserNameDecisions, ::testing::Values("fa", "en"));

}  // namespace
