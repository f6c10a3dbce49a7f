// Who signs in after a change of user name whose outcome the phone does not
// know, and what becomes of the data stored for this phone's customer. Each
// row starts a fresh phone and bank: demo signs in, a history is stored, the
// row's change (or none) is made, the app ends and starts again, and a
// sign-in follows. The stored data goes only for another user the bank has
// let in, after Yes; it is never shown to another user, not even one who
// shares a deposit with this phone's customer, nor after the registry that
// names the customer is lost. A change the phone cannot record is not sent,
// and a takeover the phone cannot record erases nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "sim/bank/BankAnswers.h"
#include "sim/bank/DemoBank.h"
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
    // The alert the restart shows, dismissed before the sign-in.
    const char* toldAtStart = nullptr;
    // The history's record is of unknown outcome (else confirmed).
    bool unknownOutcomeStored = false;
    // A confirmed record is stored before that one.
    bool confirmedFirst = false;
    // The new names still kept once the row has ended, oldest first.
    std::vector<std::string> unconfirmedAfter = {};
    // Just before the question is answered.
    std::function<void(UserNameDecisions&)> beforeAnswer = nullptr;
};

// Customer demo's first deposit and ali's first.
constexpr const char* kDemosDeposit = "0201-4455667-1";
constexpr const char* kAlisDeposit = "0301-1122334-1";
// And ali's card.
constexpr const char* kAlisCard = "9999867033445566";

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
// Ali holds nothing the sign-in check could list.
void aliWithoutAccounts(sim::BankData& bank) {
    bank.customerNamed("ali")->record.erase("Deposits");
    bank.customerNamed("ali")->record.erase("Cards");
}

// What keeps the registry from taking a write.
enum class RegistryFault { Immutable, NoRoom };
// What becomes of the registry while the app is not running.
enum class RegistryLoss { Emptied, Folder, Deleted };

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
        bank_ = sim::registerBankAnswers(dispatcher_, held);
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
    // `told`: the alert's text, which counts the names the phone keeps.
    void changeAnswerLost(const std::string& oldName, const std::string& newName,
                          const char* told = "MsgBox.SettingChanged.Unknown.Username") {
        dispatcher_.scriptFault(sim::Fault::closeUnanswered("CHANGEUSERNAME").afterTheBankActs());
        ASSERT_NO_FATAL_FAILURE(changeUserName(oldName, newName));
        ASSERT_TRUE(waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        EXPECT_EQ(alertText(), text(told));
        if (std::string(told) != "MsgBox.SettingChanged.Unknown.Username") shoot("user-name-unknown-several");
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
            cannotRun_ = true;
            return;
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
    // The bank answers the change with a refusal: the name is another's.
    void changeRefusedByTheBank(const std::string& oldName, const std::string& newName) {
        ASSERT_NO_FATAL_FAILURE(changeUserName(oldName, newName));
        ASSERT_TRUE(runUntil([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        EXPECT_NE(alertText(), text("MsgBox.SettingChanged.Success"));
        EXPECT_NE(alertText(), text("MsgBox.SettingChanged.Unknown.Username"));
        answerAlert(0);
        settle();
        EXPECT_TRUE(WAWappConfigs::UzernamesUnconfirmed().empty()) << "the refused name is taken back";
    }
    // The registry lost while the app is not running.
    void loseTheRegistry(RegistryLoss loss) {
        const auto registry = CERegistry::Current()->registryPath();
        endApp();
        namespace fs = std::filesystem;
        switch (loss) {
            case RegistryLoss::Emptied: std::ofstream(registry, std::ios::trunc).close(); break;
            case RegistryLoss::Folder:
                fs::remove(registry);
                fs::create_directories(registry + "/inside");
                break;
            case RegistryLoss::Deleted: fs::remove(registry); break;
        }
    }
    // Emptied under the signed-in customer, then their user-name change
    // (whose answer is lost) writes to the registry, and the app ends.
    void loseTheRegistryInTheSession() {
        std::ofstream(CERegistry::Current()->registryPath(), std::ios::trunc).close();
        ASSERT_NO_FATAL_FAILURE(changeAnswerLost("demo", "demo2"));
    }
    // A deposit opened by the bank for demo, after their phone stored their list.
    void bankOpensADeposit() {
        dispatcher_.withBank([&](sim::BankData&) {
            auto& deposits = bank_->deposits;
            const auto demos = std::find_if(deposits.begin(), deposits.end(),
                                            [](const sim::bank::Deposit& d) { return d.number == kDemosDeposit; });
            ASSERT_NE(demos, deposits.end());
            sim::bank::Deposit opened = *demos;
            opened.number = "0201-4455667-9";
            deposits.push_back(opened);
        });
    }
    // One of demo's deposits, hidden by the customer on this phone.
    static void hideADeposit() {
        ASSERT_TRUE(
            flowtest::execute("UPDATE deposits SET isremoved = 1 WHERE number = '" + std::string(kDemosDeposit) + "'"));
    }
    // A card of ali's, typed once as a card-to-card target.
    static void storeAlisCardAsATarget(const std::string& number) {
        ASSERT_TRUE(flowtest::execute("INSERT INTO cards (number, name, isremoved, ownership, ispreferred) VALUES ('" +
                                      number + "', '', 0, 1, 0)"));
    }
    // The phone keeps demo's history and nothing it could check a list by.
    static void forgetTheAccounts() {
        ASSERT_TRUE(flowtest::execute("DELETE FROM deposits"));
        ASSERT_TRUE(flowtest::execute("DELETE FROM cards"));
    }
    // The phone keeps demo's history alone: every other table of theirs is emptied.
    static void keepOnlyTheHistory() {
        for (const auto& table : OMRepository::customerTables())
            if (table != "transactions") ASSERT_TRUE(flowtest::execute("DELETE FROM " + table)) << table;
    }
    // The history's table cannot be read, as SQLite answers for a table it
    // cannot find, until it is put back with every row it held.
    static void makeTheHistoryUnreadable() {
        ASSERT_TRUE(flowtest::execute("ALTER TABLE transactions RENAME TO transactions_aside"));
    }
    static void makeTheHistoryReadable() {
        ASSERT_TRUE(flowtest::execute("ALTER TABLE transactions_aside RENAME TO transactions"));
    }
    // Until the row ends nothing can grow or be written.
    void leaveNoRoom() { noRoom_.emplace(); }
    // Until the row ends the database's storage is full.
    void fillTheStorage() { fullStorage_.fill(kv::Paths::documentsDirectory()); }
    // A deposit of ali's, typed once as a transfer's target.
    static void storeAlisDepositAsATarget() {
        ASSERT_TRUE(flowtest::execute(
            "INSERT INTO deposits (number, name, currencyid, type, isremoved, ownership, ispreferred) VALUES ('" +
            std::string(kAlisDeposit) + "', '', 1, 0, 0, 1, 0)"));
    }
    // From now until the row ends the registry takes no write.
    void makeTheRegistryImmutable() {
        const auto registry = CERegistry::Current()->registryPath();
        if (!kvtest::refuseWrites(registry, true, true)) {
            cannotRun_ = true;
            return;
        }
        immutableRegistry_ = registry;
    }
    // The sign-in check's list goes, and its answer is lost (the transport
    // may ask once more for what only reads: that is lost too).
    void loseTheChecksAnswer() { dispatcher_.scriptFault(sim::Fault::closeUnanswered("lc").forTimes(3)); }

    // A row of the history, as a confirmed transfer leaves it.
    static void storeHistory(bool unknownOutcome) {
        ASSERT_TRUE(flowtest::execute(
            "INSERT INTO transactions (type, amount, committedat, referralnumber, outcome) "
            "VALUES (3, 120000, 1700000000, '7001', " +
            std::to_string(unknownOutcome ? TransactionOutcome::Unknown : TransactionOutcome::Confirmed) + ")"));
    }

    // One row on a phone of its own; a failure ends the row, not the table.
    // A row this machine cannot make (only the superuser marks a file
    // immutable) is named at the end, and the rows after it still run.
    void run(const Row& row) {
        ASSERT_NO_FATAL_FAILURE(runOnce(row));
        if (cannotRun_) notRun.push_back(row.name);
        cannotRun_ = false;
    }
    std::vector<std::string> notRun;

private:
    void runOnce(const Row& row) {
        struct Mend {
            std::string& path;
            ~Mend() {
                if (!path.empty()) EXPECT_TRUE(kvtest::refuseWrites(path, false, true));
                path.clear();
            }
        } mend{immutableRegistry_};
        struct Room {
            UserNameDecisions& t;
            ~Room() {
                t.noRoom_.reset();
                t.fullStorage_.empty();
            }
        } room{*this};
        ASSERT_NO_FATAL_FAILURE(freshPhone(row));
        WAWappConfigs::setCahceUsername(true);
        ASSERT_NO_FATAL_FAILURE(signIn());
        if (row.confirmedFirst) ASSERT_NO_FATAL_FAILURE(storeHistory(false));
        ASSERT_NO_FATAL_FAILURE(storeHistory(row.unknownOutcomeStored));
        ASSERT_NO_FATAL_FAILURE(row.change(*this));
        if (cannotRun_) return;
        const auto before = flowtest::rowCounts();
        ASSERT_EQ(before.at("transactions"), row.confirmedFirst ? 2 : 1);
        ASSERT_NO_FATAL_FAILURE(restart());
        if (row.toldAtStart) {
            EXPECT_EQ(alertText(), text(row.toldAtStart)) << "told as the app starts";
            if (alertText()) answerAlert(0);
            settle();
        }
        EXPECT_EQ(alertText(), std::nullopt);
        if (row.beforeSignIn) row.beforeSignIn(*this);
        if (cannotRun_) return;

        auto screen = signInScreen();
        ASSERT_TRUE(screen);
        // A registry reset names the seed's address: the customer types the bank's.
        screen->ViewPageB()->txtServerUrl->TextCoeur()->setText(endpoint_.url());
        auto page = screen->ViewPageA();
        EXPECT_EQ(page->txtUsername->text(), row.offered);
        page->txtUsername->setText(row.typed);
        page->txtPassword->setText(row.password);
        driver.tap(page->btnSignIn);
        settle();
        if (row.question) {
            ASSERT_TRUE(runUntil([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
            EXPECT_EQ(alertText(), text(row.questionKey));
            // Nothing stored is shown while the question waits, nor changed.
            EXPECT_EQ(stack(), std::vector<std::string>{"WASignInViewController"});
            shoot(std::string("user-name-question-") + row.name);
            if (row.beforeAnswer) row.beforeAnswer(*this);
            EXPECT_EQ(flowtest::rowCounts(), before);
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
                noRoom_.reset();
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
        EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), row.unconfirmedAfter) << "the names the bank may know";
        EXPECT_EQ(received("CHANGEUSERNAME"), row.changes) << "nothing sent again";
    }

    std::string immutableRegistry_;
    std::optional<kvtest::NoRoomForFiles> noRoom_;
    kvtest::FullStorage fullStorage_;
    std::shared_ptr<sim::bank::DemoBank> bank_;
    bool cannotRun_ = false;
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
        // from the old name, which the bank no longer takes. The phone keeps
        // three names now, and says so.
        t.changeAnswerLost("demo", "demo2");
        t.changeAnswerLost("demo", "demo3", "MsgBox.SettingChanged.Unknown.Username.Several");
    };
    const auto lostTo = [](const char* name) {
        return [name](UserNameDecisions& t) { t.changeAnswerLost("demo", name); };
    };
    const auto maybeNotRenamed = [](const char* typed, const char* old) {
        return Extender::replace(Extender::replace(text("WASignInView.MaybeNotRenamed"), "{0}", typed), "{1}", old);
    };
    const auto nothing = [](UserNameDecisions&) {};
    const auto lose = [](RegistryLoss loss) { return [loss](UserNameDecisions& t) { t.loseTheRegistry(loss); }; };
    const char* ownerUnknown = "WASignInView.OwnerUnknown";
    const char* ownerUnknownCosts = "WASignInView.OwnerUnknown.UnknownOutcome";
    const char* reset = "WASignInView.SettingsReset";
    const Row rows[] = {
        {.name = "lost-change-made",
         .change = lostTo("demo2"),
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2"},
        {.name = "old-name-after-lost-change",
         .change = lostTo("demo2"),
         .offered = "demo2",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = Extender::replace(text("WASignInView.MaybeRenamed"), "{0}", "demo2"),
         .unconfirmedAfter = {"demo2"}},
        {.name = "new-name-refused-after-lost-change",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = maybeNotRenamed("alireza", "demo"),
         .unconfirmedAfter = {"alireza"}},
        {.name = "change-cut-off-by-the-apps-end",
         .change = [](UserNameDecisions& t) { t.changeCutOffByTheAppsEnd("demo", "demo2"); },
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2"},
        {.name = "lost-change-to-a-name-another-holds",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .unconfirmedAfter = {"alireza"}},
        // Any record of unknown outcome is what Yes costs, not only the first.
        {.name = "a-confirmed-record-then-one-of-unknown-outcome",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknownCosts,
         .unknownOutcomeStored = true,
         .confirmedFirst = true,
         .unconfirmedAfter = {"alireza"}},
        {.name = "another-holds-the-name-and-takes-the-phone",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 0,
         .ends = Ends::Home,
         .kept = false,
         .lastAfter = "alireza",
         .questionKey = ownerUnknown},
        {.name = "lost-change-then-a-confirmed-one",
         .change =
             [](UserNameDecisions& t) {
                 t.changeAnswerLost("demo", "demo2");
                 t.changeConfirmed("demo2", "demo3");
             },
         .offered = "demo3",
         .typed = "demo3",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo3",
         .changes = 2},
        {.name = "another-name-wrong-password-after-yes",
         .change = nothing,
         .offered = "demo",
         .typed = "alireza",
         .password = "wrong999",
         .question = 0,
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .changes = 0},
        // Nothing the phone could not record goes to the bank.
        {.name = "change-with-the-registry-immutable",
         .change = [](UserNameDecisions& t) { t.changeNotRecorded("demo", "demo2", RegistryFault::Immutable); },
         .offered = "demo",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo",
         .changes = 0},
        {.name = "change-with-no-room-to-save",
         .change = [](UserNameDecisions& t) { t.changeNotRecorded("demo", "demo2", RegistryFault::NoRoom); },
         .offered = "demo",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo",
         .changes = 0},
        // A change the bank answered with a refusal takes its name back.
        {.name = "change-refused-by-the-bank",
         .change = [](UserNameDecisions& t) { t.changeRefusedByTheBank("demo", "alireza"); },
         .offered = "demo",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo"},
        // Every name the bank may know the customer by is kept.
        {.name = "two-lost-changes-the-newest-refused",
         .change = twoLostChanges,
         .offered = "demo3",
         .typed = "demo3",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = names({"demo2", "demo"}),
         .changes = 2,
         .unconfirmedAfter = {"demo2", "demo3"}},
        {.name = "two-lost-changes-the-one-made-signs-in",
         .change = twoLostChanges,
         .offered = "demo3",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2",
         .changes = 2},
        {.name = "two-lost-changes-the-old-name-refused",
         .change = twoLostChanges,
         .offered = "demo3",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = names({"demo3", "demo2"}),
         .changes = 2,
         .unconfirmedAfter = {"demo2", "demo3"}},
        // There and back: two names, each hinted once.
        {.name = "lost-change-and-a-lost-one-back",
         .change =
             [](UserNameDecisions& t) {
                 t.changeAnswerLost("demo", "demo2");
                 t.changeAnswerLost("demo2", "demo");
             },
         .offered = "demo",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = maybeNotRenamed("demo2", "demo"),
         .changes = 2,
         .unconfirmedAfter = {"demo2", "demo"}},
        // A deposit two customers share tells nothing of who signed in.
        {.name = "shared-deposit-and-the-others-card-list",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .bank = shareADeposit,
         .unconfirmedAfter = {"alireza"}},
        {.name = "shared-deposit-and-no-cards-stored",
         .change = lostTo("alireza"),
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .bank =
             [](sim::BankData& bank) {
                 shareADeposit(bank);
                 withoutCards(bank);
             },
         .unconfirmedAfter = {"alireza"}},
        // Nor does a card of the other's that the customer once paid to.
        {.name = "the-others-card-typed-once-and-no-own-card",
         .change =
             [](UserNameDecisions& t) {
                 t.storeAlisCardAsATarget(kAlisCard);
                 t.changeAnswerLost("demo", "alireza");
             },
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .bank = withoutCards,
         .unconfirmedAfter = {"alireza"}},
        // Nor beside the customer's own cards, which the check goes by then.
        {.name = "the-others-card-typed-once-beside-own-cards",
         .change =
             [](UserNameDecisions& t) {
                 t.storeAlisCardAsATarget(kAlisCard);
                 t.changeAnswerLost("demo", "alireza");
             },
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .unconfirmedAfter = {"alireza"}},
        // Nor two customers who both hold nothing to check by.
        {.name = "nothing-stored-to-check-by-and-nothing-listed",
         .change =
             [](UserNameDecisions& t) {
                 t.forgetTheAccounts();
                 t.changeAnswerLost("demo", "alireza");
             },
         .offered = "alireza",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknown,
         .bank = aliWithoutAccounts,
         .unconfirmedAfter = {"alireza"}},
        // The same customer passes whatever they hold.
        {.name = "cards-and-no-deposits",
         .change = lostTo("demo2"),
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2",
         .bank = withoutDeposits},
        {.name = "no-cards-and-another-customers-deposit-typed-once",
         .change =
             [](UserNameDecisions& t) {
                 t.storeAlisDepositAsATarget();
                 t.changeAnswerLost("demo", "demo2");
             },
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2",
         .bank = withoutCards},
        {.name = "no-cards-and-a-deposit-hidden-on-the-phone",
         .change =
             [](UserNameDecisions& t) {
                 t.hideADeposit();
                 t.changeAnswerLost("demo", "demo2");
             },
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2",
         .bank = withoutCards},
        // The same customer whose deposits changed at the bank is asked; the
        // question says what Yes would cost.
        {.name = "own-lost-change-then-the-bank-opens-a-deposit",
         .change = lostTo("demo2"),
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "demo",
         .questionKey = ownerUnknownCosts,
         .bank = withoutCards,
         .beforeSignIn = [](UserNameDecisions& t) { t.bankOpensADeposit(); },
         .unknownOutcomeStored = true,
         .unconfirmedAfter = {"demo2"}},
        // Another customer's data is not loaded under the last one's name, and
        // the last one's is erased only once the new name can be recorded.
        {.name = "another-takes-the-phone-that-cannot-record-who",
         .change = nothing,
         .offered = "demo",
         .typed = "alireza",
         .password = "ali12345",
         .question = 0,
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = text("WASignInView.NotRecorded.ReadOnly"),
         .changes = 0,
         .beforeSignIn = [](UserNameDecisions& t) { t.makeTheRegistryImmutable(); }},
        {.name = "another-takes-the-phone-with-no-room",
         .change = nothing,
         .offered = "demo",
         .typed = "alireza",
         .password = "ali12345",
         .question = 0,
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = text("WASignInView.NotRecorded.StorageFull"),
         .changes = 0,
         .beforeAnswer = [](UserNameDecisions& t) { t.leaveNoRoom(); }},
        {.name = "another-takes-the-phone-with-its-storage-full",
         .change = nothing,
         .offered = "demo",
         .typed = "alireza",
         .password = "ali12345",
         .question = 0,
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .hint = text("WASignInView.NotRecorded.StorageFull"),
         .changes = 0,
         .beforeAnswer = [](UserNameDecisions& t) { t.fillTheStorage(); }},
        // No answer to the check: nothing shown, nothing settled.
        {.name = "the-checks-answer-lost",
         .change = lostTo("demo2"),
         .offered = "demo2",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Refused,
         .kept = true,
         .lastAfter = "demo",
         .beforeSignIn = [](UserNameDecisions& t) { t.loseTheChecksAnswer(); },
         .unconfirmedAfter = {"demo2"}},
        // A registry lost while data is stored: told as the app starts, and
        // nobody is let in to the data before the bank shows whose it is.
        {.name = "registry-emptied-another-signs-in",
         .change = lose(RegistryLoss::Emptied),
         .offered = "",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "",
         .changes = 0,
         .questionKey = ownerUnknownCosts,
         .toldAtStart = reset,
         .unknownOutcomeStored = true},
        {.name = "registry-deleted-another-signs-in",
         .change = lose(RegistryLoss::Deleted),
         .offered = "",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "",
         .changes = 0,
         .questionKey = ownerUnknown,
         .toldAtStart = reset},
        {.name = "registry-a-folder-another-says-yes",
         .change = lose(RegistryLoss::Folder),
         .offered = "",
         .typed = "alireza",
         .password = "ali12345",
         .question = 0,
         .ends = Ends::Home,
         .kept = false,
         .lastAfter = "alireza",
         .changes = 0,
         .questionKey = ownerUnknown,
         .toldAtStart = reset},
        // The history alone is data, and so is a table that cannot be read
        // (the history's, read again once the question is asked).
        {.name = "registry-emptied-over-the-history-alone",
         .change =
             [](UserNameDecisions& t) {
                 t.keepOnlyTheHistory();
                 t.loseTheRegistry(RegistryLoss::Emptied);
             },
         .offered = "",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "",
         .changes = 0,
         .questionKey = ownerUnknownCosts,
         .toldAtStart = reset,
         .unknownOutcomeStored = true},
        {.name = "registry-emptied-over-the-history-alone-unreadable",
         .change =
             [](UserNameDecisions& t) {
                 t.keepOnlyTheHistory();
                 t.loseTheRegistry(RegistryLoss::Emptied);
             },
         .offered = "",
         .typed = "alireza",
         .password = "ali12345",
         .question = 1,
         .ends = Ends::SignedOut,
         .kept = true,
         .lastAfter = "",
         .changes = 0,
         .questionKey = ownerUnknown,
         .beforeSignIn = [](UserNameDecisions&) { makeTheHistoryUnreadable(); },
         .toldAtStart = reset,
         .beforeAnswer = [](UserNameDecisions&) { makeTheHistoryReadable(); }},
        {.name = "registry-deleted-the-customer-signs-in",
         .change = lose(RegistryLoss::Deleted),
         .offered = "",
         .typed = "demo",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo",
         .changes = 0,
         .toldAtStart = reset,
         .unknownOutcomeStored = true},
        {.name = "registry-emptied-in-the-session-then-a-lost-change",
         .change = [](UserNameDecisions& t) { t.loseTheRegistryInTheSession(); },
         .offered = "",
         .typed = "demo2",
         .password = "demo1234",
         .ends = Ends::Home,
         .kept = true,
         .lastAfter = "demo2",
         .toldAtStart = reset},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        run(row);
    }
    if (!notRun.empty()) GTEST_SKIP() << "rows this machine cannot make: " << ::testing::PrintToString(notRun);
}

INSTANTIATE_TEST_SUITE_P(Languages, UserNameDecisions, ::testing::Values("fa", "en"));

}  // namespace
