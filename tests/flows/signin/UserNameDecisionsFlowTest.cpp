// Who signs in after a change of user name whose outcome the phone does not
// know, and what becomes of the data stored for this phone's customer. Each
// row starts a fresh phone and bank: demo signs in, a history is stored, the
// row's change (or none) is made, the app ends and starts again, and a
// sign-in follows. The stored data goes only for another user the bank has
// let in, after Yes; it is never shown to another user, not even one who
// shares a deposit with this phone's customer. A change the phone cannot
// record is not sent.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "sim/bank/BankAnswers.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"
#include "src/Wapp/WAWappConfigs.h"
#include "tests/flows/StoredRows.h"
#include "tests/flows/settings/SettingsFixture.h"
#include "tests/support/StorageFaults.h"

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
    // The question asked, when one is.
    const char* questionKey = "UIAlertView.Message.Recreate";
    // The bank as the row needs it, before anyone signs in.
    std::function<void(sim::BankData&)> bank = nullptr;
    // After the restart, before the sign-in.
    std::function<void(UserNameDecisions&)> beforeSignIn = nullptr;
};

// Customer demo's first deposit and ali's first.
constexpr const char* kDemosDeposit = "0201-4455667-1";
constexpr const char* kAlisDeposit = "0301-1122334-1";

sim::Customer& demoIn(sim::BankData& bank) { return *bank.customerNamed("demo"); }
// A deposit of demo's that ali holds too.
void shareADeposit(sim::BankData& bank) {
    const auto& deposits = demoIn(bank).record["Deposits"].array();
    auto shared = std::find_if(deposits.begin(), deposits.end(),
                               [](const kv::Value& d) { return d["Number"].asText() == kDemosDeposit; });
    ASSERT_NE(shared, deposits.end());
    bank.customerNamed("ali")->record["Deposits"].mutableArray().push_back(*shared);
}
void withoutCards(sim::BankData& bank) { demoIn(bank).record.erase("Cards"); }
void withoutDeposits(sim::BankData& bank) { demoIn(bank).record.erase("Deposits"); }

// What keeps the registry from taking a write.
enum class RegistryFault { Immutable, NoRoom };

class UserNameDecisions : public settingstest::SettingsFixture {
protected:
    // A phone as new, with a data folder of its own, and the bank as it started.
    void freshPhone(const Row& row) {
        endApp();
        kv::Paths::setDataRoot(dataRoot_ + "/" + row.name);
        CERegistry::Current();
        DTDataContext::Current();
        kv::UserDefaults::Current().reload();
        dispatcher_.reset();
        // The bank's other customer, under a name the user-name form takes.
        dispatcher_.withBank([](sim::BankData& bank) { bank.customerNamed("ali")->username = "alireza"; });
        // What the bank holds for each customer, as the row has it.
        auto held = sim::BankData::loadFile(sim::BankData::defaultFile());
        if (row.bank) ASSERT_NO_FATAL_FAILURE(row.bank(held));
        sim::registerBankAnswers(dispatcher_, held);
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
    // The change typed while the registry cannot take a write: refused
    // before it goes, with why.
    void changeNotRecorded(const std::string& oldName, const std::string& newName, RegistryFault fault) {
        const auto registry = CERegistry::Current()->registryPath();
        std::optional<kvtest::NoRoomForFiles> noRoom;
        if (fault == RegistryFault::Immutable && !kvtest::refuseWrites(registry, true, true)) {
            GTEST_SKIP() << "only the superuser marks a file immutable";
        }
        if (fault == RegistryFault::NoRoom) noRoom.emplace();
        changeUserName(oldName, newName);
        settle();
        const auto shown = alertText();
        noRoom.reset();
        if (fault == RegistryFault::Immutable) EXPECT_TRUE(kvtest::refuseWrites(registry, false, true));
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, text(fault == RegistryFault::NoRoom ? "MsgBox.SettingChanged.NotRecorded.StorageFull"
                                                              : "MsgBox.SettingChanged.NotRecorded.ReadOnly"));
        EXPECT_TRUE(WAWappConfigs::UzernamesUnconfirmed().empty());
        shoot(std::string("user-name-not-recorded-") + (fault == RegistryFault::NoRoom ? "full" : "immutable"));
        answerAlert(0);
        settle();
        EXPECT_TRUE(top<WESettingzViewController>()) << "the form stays with what was typed";
    }
    // A deposit of ali's, typed once as a transfer's target.
    static void storeAlisDepositAsATarget() {
        ASSERT_TRUE(flowtest::execute(
            "INSERT INTO deposits (number, name, currencyid, type, isremoved, ownership, ispreferred) VALUES ('" +
            std::string(kAlisDeposit) + "', '', 1, 0, 0, 1, 0)"));
    }
    // From now until the row ends the registry takes no write.
    void makeTheRegistryImmutable() {
        const auto registry = CERegistry::Current()->registryPath();
        if (!kvtest::refuseWrites(registry, true, true)) GTEST_SKIP() << "only the superuser marks a file immutable";
        immutableRegistry_ = registry;
    }
    // The sign-in check's list goes, and its answer is lost (the transport
    // may ask once more for what only reads: that is lost too).
    void loseTheChecksAnswer() { dispatcher_.scriptFault(sim::Fault::closeUnanswered("lc").forTimes(3)); }

    // A row of the history, as a confirmed transfer leaves it.
    static void storeHistory() {
        ASSERT_TRUE(
            flowtest::execute("INSERT INTO transactions (type, amount, committedat, referralnumber, outcome) "
                              "VALUES (3, 120000, 1700000000, '7001', " +
                              std::to_string(TransactionOutcome::Confirmed) + ")"));
    }

    // One row on a phone of its own; a failure ends the row, not the table.
    void run(const Row& row) {
        struct Mend {
            std::string& path;
            ~Mend() {
                if (!path.empty()) EXPECT_TRUE(kvtest::refuseWrites(path, false, true));
                path.clear();
            }
        } mend{immutableRegistry_};
        ASSERT_NO_FATAL_FAILURE(freshPhone(row));
        WAWappConfigs::setCahceUsername(true);
        ASSERT_NO_FATAL_FAILURE(signIn());
        ASSERT_NO_FATAL_FAILURE(storeHistory());
        ASSERT_NO_FATAL_FAILURE(row.change(*this));
        if (::testing::Test::IsSkipped()) return;
        const auto before = flowtest::rowCounts();
        ASSERT_EQ(before.at("transactions"), 1);
        ASSERT_GT(before.at("deposits") + before.at("cards"), 0);
        ASSERT_NO_FATAL_FAILURE(restart());
        if (row.beforeSignIn) row.beforeSignIn(*this);
        if (::testing::Test::IsSkipped()) return;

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
            EXPECT_EQ(alertText(), text(row.questionKey));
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
                ASSERT_TRUE(waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; }))
                    << ::testing::PrintToString(stack());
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

private:
    std::string immutableRegistry_;
};

TEST_P(UserNameDecisions, TheStoredDataGoesOnlyForAnotherUserTheBankLetIn) {
    const auto names = [](std::initializer_list<const char*> list) {
        std::string out;
        for (const auto* name : list) {
            if (!out.empty()) out += text("WASignInView.NameListSeparator");
            out += Extender::replace(text("WASignInView.NameInList"), "{0}", name);
        }
        return Extender::replace(text("WASignInView.MaybeOneOf"), "{0}", out);
    };
    const auto twoLostChanges = [](UserNameDecisions& t) {
        // The first is made; believing it failed, the customer asks again
        // from the old name, which the bank no longer takes.
        t.changeAnswerLost("demo", "demo2");
        t.changeAnswerLost("demo", "demo3");
    };
    const Row rows[] = {
        {"lost-change-made", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2", "demo2",
         "demo1234", std::nullopt, Ends::Home, true, "demo2"},
        {"old-name-after-lost-change", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2",
         "demo", "demo1234", std::nullopt, Ends::Refused, true, "demo",
         Extender::replace(text("WASignInView.MaybeRenamed"), "{0}", "demo2")},
        {"new-name-refused-after-lost-change", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); },
         "alireza", "alireza", "demo1234", std::nullopt, Ends::Refused, true, "demo",
         Extender::replace(Extender::replace(text("WASignInView.MaybeNotRenamed"), "{0}", "alireza"), "{1}", "demo")},
        {"change-cut-off-by-the-apps-end", [](UserNameDecisions& t) { t.changeCutOffByTheAppsEnd("demo", "demo2"); },
         "demo2", "demo2", "demo1234", std::nullopt, Ends::Home, true, "demo2"},
        {"lost-change-to-a-name-another-holds", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); },
         "alireza", "alireza", "ali12345", 1, Ends::SignedOut, true, "demo", std::nullopt, 1,
         "WASignInView.OwnerUnknown"},
        {"another-holds-the-name-and-takes-the-phone",
         [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); }, "alireza", "alireza", "ali12345", 0,
         Ends::Home, false, "alireza", std::nullopt, 1, "WASignInView.OwnerUnknown"},
        {"lost-change-then-a-confirmed-one",
         [](UserNameDecisions& t) {
             t.changeAnswerLost("demo", "demo2");
             t.changeConfirmed("demo2", "demo3");
         },
         "demo3", "demo3", "demo1234", std::nullopt, Ends::Home, true, "demo3", std::nullopt, 2},
        {"another-name-wrong-password-after-yes", [](UserNameDecisions&) {}, "demo", "alireza", "wrong999", 0,
         Ends::Refused, true, "demo", std::nullopt, 0},
        // Nothing the phone could not record goes to the bank.
        {"change-with-the-registry-immutable",
         [](UserNameDecisions& t) { t.changeNotRecorded("demo", "demo2", RegistryFault::Immutable); }, "demo", "demo",
         "demo1234", std::nullopt, Ends::Home, true, "demo", std::nullopt, 0},
        {"change-with-no-room-to-save",
         [](UserNameDecisions& t) { t.changeNotRecorded("demo", "demo2", RegistryFault::NoRoom); }, "demo", "demo",
         "demo1234", std::nullopt, Ends::Home, true, "demo", std::nullopt, 0},
        // Every name the bank may know the customer by is kept.
        {"two-lost-changes-the-newest-refused", twoLostChanges, "demo3", "demo3", "demo1234", std::nullopt,
         Ends::Refused, true, "demo", names({"demo2", "demo"}), 2},
        {"two-lost-changes-the-one-made-signs-in", twoLostChanges, "demo3", "demo2", "demo1234", std::nullopt,
         Ends::Home, true, "demo2", std::nullopt, 2},
        {"two-lost-changes-the-old-name-refused", twoLostChanges, "demo3", "demo", "demo1234", std::nullopt,
         Ends::Refused, true, "demo", names({"demo3", "demo2"}), 2},
        // A deposit two customers share tells nothing of who signed in.
        {"shared-deposit-and-the-others-card-list", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); },
         "alireza", "alireza", "ali12345", 1, Ends::SignedOut, true, "demo", std::nullopt, 1,
         "WASignInView.OwnerUnknown", shareADeposit},
        {"shared-deposit-and-no-cards-stored", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "alireza"); },
         "alireza", "alireza", "ali12345", 1, Ends::SignedOut, true, "demo", std::nullopt, 1,
         "WASignInView.OwnerUnknown",
         [](sim::BankData& bank) {
             shareADeposit(bank);
             withoutCards(bank);
         }},
        // The same customer passes whatever they hold.
        {"cards-and-no-deposits", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2", "demo2",
         "demo1234", std::nullopt, Ends::Home, true, "demo2", std::nullopt, 1, "", withoutDeposits},
        {"no-cards-and-another-customers-deposit-typed-once",
         [](UserNameDecisions& t) {
             t.storeAlisDepositAsATarget();
             t.changeAnswerLost("demo", "demo2");
         },
         "demo2", "demo2", "demo1234", std::nullopt, Ends::Home, true, "demo2", std::nullopt, 1, "", withoutCards},
        // Another customer's data is not loaded under the last one's name.
        {"another-takes-the-phone-that-cannot-record-who", [](UserNameDecisions&) {}, "demo", "alireza", "ali12345", 0,
         Ends::Refused, false, "demo", text("WASignInView.NotRecorded.ReadOnly"), 0, "UIAlertView.Message.Recreate",
         nullptr, [](UserNameDecisions& t) { t.makeTheRegistryImmutable(); }},
        // No answer to the check: nothing shown, nothing settled.
        {"the-checks-answer-lost", [](UserNameDecisions& t) { t.changeAnswerLost("demo", "demo2"); }, "demo2", "demo2",
         "demo1234", std::nullopt, Ends::Refused, true, "demo", std::nullopt, 1, "", nullptr,
         [](UserNameDecisions& t) { t.loseTheChecksAnswer(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        run(row);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UserNameDecisions, ::testing::Values("fa", "en"));

}  // namespace
