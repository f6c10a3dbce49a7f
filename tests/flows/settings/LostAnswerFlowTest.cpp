// Changes made in one request whose answer is lost after the bank acted: the
// user name, password and second password, the card PIN, the card block, a
// periodic report's order and cancellation, and a standing order's stop. Each
// is sent once, the customer reads that the outcome is unknown and what to
// look at (never that the change was not made), the screen does not stay
// ready to send it again, and a later sign-in under the new user name is the
// same customer: no question, every stored row kept.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMPeriodicRepository.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewController.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewPage.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingsViewPage.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewController.h"
#include "src/Wapp/Viewers/Settings/WESettingzViewPage.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"
#include "tests/flows/StoredRows.h"
#include "tests/flows/home/HomeCardLoanFixture.h"

namespace {

// The card that card() looks up by this sign; the PIN-change and block steps both act on it.
constexpr const char* kCard = "9997998234567890";
// Passed, together with kMonth, to typeSecrets in both card steps, so the two secret dialogs get
// the same values.
constexpr int kYear = 1405;
constexpr int kMonth = 12;

// Runs each lost-answer step from home. deposits_ and listed_ carry a step's state from its send
// lambda to its after lambda, and on into the second test's checks.
class LostAnswerFlow : public hometest::HomeListFixture {
protected:
    // Drives pending UI work and then drains the run loop, so posted alerts and navigation have
    // happened before anything is checked.
    void settle() {
        driver.settle();
        kv::RunLoop::Current().runUntilIdle();
    }
    template <class T>
    std::shared_ptr<T> top() const {
        // Null when the top screen is another type, so ASSERT_TRUE(top<X>()) checks which screen
        // is showing.
        return std::dynamic_pointer_cast<T>(app->NavigationController()->topViewController());
    }
    // The bank acts on the next command of `word`, and its answer is lost.
    void loseAnswerOf(const std::string& word) {
        // Each call scripts one fault. A step that can go under several words gets one fault per
        // word, and clearFaults drops the one that goes unused.
        dispatcher_.scriptFault(sim::Fault::closeUnanswered(word).afterTheBankActs());
    }
    bool alertShown() {
        // waitFor reports whether an alert came within its limit. The settle that follows lets the
        // alert finish showing before alertText reads it.
        const bool shown = waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; });
        settle();
        return shown;
    }

    // A credential form of the settings menu: 0 user name, 1 password, 2 second password.
    void changeSetting(int type, const std::string& oldValue, const std::string& newValue) {
        // The settings button sits on ViewPageE, which swiping to page 1 brings into view.
        swipeTo(1);
        driver.tap(home->ViewPageE->button("btnSettings"));
        settle();
        auto menu = top<WESettingsViewController>();
        ASSERT_TRUE(menu);
        auto page = std::dynamic_pointer_cast<WESettingsViewPage>(menu->ViewPage());
        // The order matches the type numbers 0, 1 and 2 given above.
        const char* buttons[] = {"btnChangeUsername", "btnChangePassword", "btnChangeDpostPIN"};
        driver.tap(page->button(buttons[type]));
        settle();
        auto form = top<WESettingzViewController>();
        ASSERT_TRUE(form);
        auto formPage = std::dynamic_pointer_cast<WESettingzViewPage>(form->ViewPage());
        fill(formPage, oldValue, newValue);
        // No settle after the tap. The caller's alertShown waits for the answer.
        driver.tap(formPage->btnChange);
    }
    void fill(const std::shared_ptr<WECredentialViewPage>& page, const std::string& oldValue,
              const std::string& newValue) {
        // The new value goes into both New and Neo so the form's repeat check passes. Each field
        // is cleared first so text from an earlier step cannot join what is typed.
        for (const auto& [field, value] : {std::pair{page->OldField(), oldValue}, std::pair{page->NewField(), newValue},
                                           std::pair{page->NeoField(), newValue}}) {
            driver.clear(field->TextCoeur());
            driver.type(field->TextCoeur(), value);
        }
        driver.resignFocus();
    }
    // Looked up again on each call, so checks see the repository's current card object.
    std::shared_ptr<OMCard> card() const { return OMCardRepository::Current()->getBySign(kCard); }
    void changeCardPin() {
        WEChangePinViewController::openForCard(card());
        settle();
        // The first secret given is the PIN the card holds before this step; the form below then
        // changes it from that to 4321.
        ASSERT_NO_FATAL_FAILURE(typeSecrets("1234", "567", kYear, kMonth));
        ASSERT_NO_FATAL_FAILURE(closeDialog(VWBaseViewController::kHeaderItemDone));
        auto form = top<WEChangePinViewController>();
        ASSERT_TRUE(form);
        auto page = std::dynamic_pointer_cast<WEChangePinViewPage>(form->ViewPage());
        // blockCard types 4321 as the held PIN, so the card-block step must run after this one.
        fill(page, "1234", "4321");
        driver.tap(page->btnChange);
    }
    void blockCard() {
        auto list = toList(hometest::kCards);
        ASSERT_TRUE(list);
        int row = 0;
        while (home->ViewPageC->entityAt(row) && home->ViewPageC->entityAt(row) != card()) ++row;
        ASSERT_TRUE(home->ViewPageC->entityAt(row));
        ASSERT_NO_FATAL_FAILURE(press(list, row));
        choose(3);
        ASSERT_NO_FATAL_FAILURE(typeSecrets("4321", "567", kYear, kMonth));  // the PIN the bank now holds
        ASSERT_NO_FATAL_FAILURE(closeDialog(VWBaseViewController::kHeaderItemDone));
    }
    // The current deposit's periodic-report page, refreshed from the bank
    // unless asked not to.
    std::shared_ptr<WEItemDposViewPageE> periodicPage(bool refreshed = true) {
        std::shared_ptr<OMDeposit> current;
        // When several deposits are current, the last one listed wins.
        for (auto& deposit : OMDepositRepository::Current()->items())
            if (deposit->DepositType() == DepositTypeCurrent) current = deposit;
        // Callers assert on the result, so a missing current deposit fails the step.
        if (!current) return nullptr;
        deposits_ = WEItemDposViewController::initWithCorn(current);
        app->NavigationController()->pushViewController(deposits_, false);
        settle();
        // At most five page turns toward ViewPageE. The direction is reversed for fa, so the same
        // steps reach the page in either language.
        for (int i = 0; i < 5 && deposits_->CurrentPage() != deposits_->ViewPageE(); ++i) {
            driver.page(deposits_->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
        }
        auto page = deposits_->ViewPageE();
        // Null when five turns did not reach the page.
        if (!page || deposits_->CurrentPage() != page) return nullptr;
        if (!refreshed) return page;
        // Footer item A is the refresh. The wait below ends once the page has stopped loading.
        driver.tap(deposits_->MyFooterItemA());
        EXPECT_TRUE(waitFor([&] { return !page->isLoading(); }));
        settle();
        return page;
    }
    void orderPeriodic(bool refreshed = true) {
        auto page = periodicPage(refreshed);
        ASSERT_TRUE(page);
        // Row count before the order. The after check compares against it, and the second test
        // expects 0 when nothing was fetched.
        listed_ = page->DataSource().size();
        driver.tap(deposits_->MyFooterItemB());
        settle();
        auto form = top<WEPeriodicViewController>();
        ASSERT_TRUE(form);
        // This tap sends the order. No settle, so the answer is awaited by the caller.
        driver.tap(std::dynamic_pointer_cast<WEPeriodicViewPage>(form->ViewPage())->btnAdd);
    }
    void cancelPeriodic() {
        auto page = periodicPage();
        ASSERT_TRUE(page);
        listed_ = page->DataSource().size();
        // The periodic-order step that ran earlier left an order the bank took, and the refresh
        // lists it.
        ASSERT_GT(listed_, 0u) << "the order the bank took before is listed";
        ASSERT_TRUE(driver.longPressRow(page->MyTable(), {0, 0}));
        settle();
        driver.tapPanelButton(0);  // delete
        settle();
        // The second panel tap confirms the delete that the first one asked for.
        driver.tapPanelButton(0);  // yes
    }
    void stopStandingOrder() {
        auto screen = std::make_shared<WEStandingOIViewController>();
        app->NavigationController()->pushViewController(screen, false);
        settle();
        auto page = screen->ViewPageA();
        ASSERT_TRUE(page);
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
        settle();
        int row = -1;
        // The last row whose order has serial 5001 is taken. If none has it, row stays -1 and the
        // assertion stops the step.
        for (size_t i = 0; i < page->DataSource().size(); ++i) {
            auto order = std::dynamic_pointer_cast<OMStandingOrder>(page->DataSource()[i].object());
            if (order && order->Serial() == "5001") row = static_cast<int>(i);
        }
        ASSERT_GE(row, 0);
        ASSERT_TRUE(driver.longPressRow(page->MyTable(), kv::ui::IndexPath{0, row}));
        driver.tapPanelButton(0);  // cancel the order
        driver.tapPanelButton(0);  // yes
    }
    std::string activeStatusOf5001() const {
        for (auto& order : OMStandingOrderRepository::Current()->items())
            if (order->Serial() == "5001") return order->Status();
        // Empty when no stored order has serial 5001, which fails the "ACTIVE" check.
        return "";
    }

    // Set by periodicPage and read by the after lambdas and by the second test's checks.
    std::shared_ptr<WEItemDposViewController> deposits_;
    // Row count of the report list taken just before a periodic step sends.
    size_t listed_ = 0;
};

TEST_P(LostAnswerFlow, ASingleStepChangeWithoutAnAnswerIsToldAsUnknownAndSentOnce) {
    signIn();
    // Rows the new name's sign-in must keep: records the history already holds.
    {
        // Three transaction rows, so the row-count snapshot before the final sign-in has content
        // whose survival means something.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "INSERT INTO transactions (type, amount, committedat, outcome) VALUES "
                               "(3, 88000, 1700000000, 2), (5, 12000, 1700000100, 2), (8, 54000, 1700000200, 1);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    // Cases run in array order and depend on it. The password step sets the password used at the
    // final sign-in, card-pin comes before card-block, periodic-order before periodic-cancel, and
    // user-name comes last.
    const struct Case {
        const char* name;
        std::vector<std::string> words;  // the command, one of these
        const char* unknownKey;
        const char* failureKey;  // what a lost answer must never read as (none: no text of its own)
        std::function<void()> send;
        std::function<void()> after;  // once the alert is closed
    } cases[] = {
        {"password",
         {"cp"},
         "MsgBox.SettingChanged.Unknown.Password",
         "MsgBox.SettingChanged.Failure",
         [&] { changeSetting(1, "demo1234", "newpass99"); },
         [&] { EXPECT_TRUE(top<WESettingsViewController>()) << "the form went back to the menu"; }},
        {"second-password",
         {"CHANGESECONDPASSWORD"},
         "MsgBox.SettingChanged.Unknown.DpostPIN",
         "MsgBox.SettingChanged.Failure",
         [&] { changeSetting(2, "2468", "13579"); },
         [&] { EXPECT_TRUE(top<WESettingsViewController>()); }},
        {"card-pin",
         {"cc"},
         "ChangePin.Unknown",
         "ChangePin.Failure",
         [&] { changeCardPin(); },
         [&] {
             // The lost PIN answer brings the customer back to home.
             EXPECT_EQ(top<WASquareViewController>(), home);
             EXPECT_FALSE(card()->IsAccessible()) << "the PIN it held may be the old one";
             EXPECT_TRUE(card()->PIN().empty());
         }},
        {"card-block",
         {"ht"},
         "HotCard.Unknown",
         "HotCard.Failure",
         [&] { blockCard(); },
         [&] {
             EXPECT_EQ(top<WASquareViewController>(), home);
             EXPECT_TRUE(card()->PIN().empty());
         }},
        {"periodic-order",
         {"bp"},
         "MsgBox.Periodic.Unknown",
         "MsgBox.Periodic.Failure",
         [&] { orderPeriodic(); },
         [&] {
             // The list is not extended with an order whose outcome is unknown.
             EXPECT_EQ(top<WEItemDposViewController>(), deposits_) << "the form went back to the list";
             EXPECT_EQ(deposits_->ViewPageE()->DataSource().size(), listed_) << "nothing listed the bank may not hold";
         }},
        {"periodic-cancel",
         {"PBCA", "PSCA"},
         "MsgBox.Periodic.UnknownCancel",
         "MsgBox.Periodic.Failure",
         [&] { cancelPeriodic(); },
         [&] {
             // The page keeps its last listing, since nothing confirms the report was cancelled.
             auto page = deposits_->ViewPageE();
             EXPECT_EQ(page->DataSource().size(), listed_) << "kept until a refresh";
             EXPECT_FALSE(page->isLoading());
             EXPECT_FALSE(page->MyTable()->isHidden()) << "the report may still run: it stays in sight";
             EXPECT_TRUE(page->MyLabel()->isHidden());
         }},
        {"standing-stop",
         {"CANCELAUTOTRANSFER"},
         "MsgBox.CancelStandingOrder.Unknown",
         nullptr,
         [&] { stopStandingOrder(); },
         [&] { EXPECT_EQ(activeStatusOf5001(), "ACTIVE"); }},
        {"user-name",
         {"CHANGEUSERNAME"},
         "MsgBox.SettingChanged.Unknown.Username",
         "MsgBox.SettingChanged.Failure",
         [&] { changeSetting(0, "demo", "sara2024"); },
         [&] {
             EXPECT_TRUE(top<WESettingsViewController>());
             // The stored name stays the old one and the new name is held as unconfirmed. The
             // sign-in at the end clears that list.
             EXPECT_EQ(WAWappConfigs::Uzername(), "demo") << "the old name may still be the one";
             EXPECT_EQ(WAWappConfigs::UzernamesUnconfirmed(), std::vector<std::string>{"sara2024"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from home, whatever the previous case left on the stack.
        app->NavigationController()->popToViewController(home, false);
        settle();
        for (const auto& word : c.words) loseAnswerOf(word);
        ASSERT_NO_FATAL_FAILURE(c.send());
        ASSERT_TRUE(alertShown());
        // A missing alert reads as empty and fails the equality below.
        const auto shown = alertText().value_or("");
        EXPECT_EQ(shown, text(c.unknownKey));
        // The text must differ from its key, so a pass means a translated message was shown.
        EXPECT_NE(text(c.unknownKey), c.unknownKey);
        // The failure text must not appear anywhere in the message. This check is skipped for a
        // case with no failure key.
        if (c.failureKey) EXPECT_EQ(shown.find(text(c.failureKey)), std::string::npos);
        shoot(std::string("lost-answer-") + c.name);
        answerAlert(0);
        settle();
        // Nothing sends it again: neither the screen nor the transport.
        kv::RunLoop::Current().advance(5);
        settle();
        size_t sent = 0;
        // Summed over the words. For periodic-cancel one of PBCA or PSCA is sent, so 1 + 0 = 1.
        for (const auto& word : c.words) sent += received(word);
        EXPECT_EQ(sent, 1u);
        EXPECT_FALSE(alertText().has_value());
        // The fault left over (the word not sent) goes before the next case.
        dispatcher_.clearFaults();
        // Runs after clearFaults, so the checks work without any scripted fault left.
        c.after();
    }
    // Neither new secret was written to the log.
    EXPECT_FALSE(log_.contains("newpass99"));
    EXPECT_FALSE(log_.contains("13579"));

    // Out, and in under the new name (and the new password, which the bank
    // also took): the same customer, nothing asked, nothing erased.
    app->NavigationController()->popToViewController(home, false);
    settle();
    // Header item A signs out. The alert it raises is confirmed, and the wait ends when only the
    // sign-in screen is on the stack.
    driver.tap(home->MyHeaderItemA());
    settle();
    answerAlert(0);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
    // Row count of each table before signing in under the new name.
    const auto before = flowtest::rowCounts();
    ASSERT_GE(before.at("transactions"), 3);
    ASSERT_GT(before.at("deposits"), 0);
    auto signInScreen = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(signInScreen);
    // Both of these were taken by the bank even though its answers were lost.
    signInScreen->ViewPageA()->txtUsername->setText("sara2024");
    signInScreen->ViewPageA()->txtPassword->setText("newpass99");
    driver.tap(signInScreen->ViewPageA()->btnSignIn);
    settle();
    EXPECT_FALSE(alertText().has_value()) << "no question about another user";
    ASSERT_TRUE(runUntil([&] { return stack() == hometest::kHome; }));
    settle();
    // Every table keeps its row count, so nothing was erased.
    EXPECT_EQ(flowtest::rowCounts(), before);
    EXPECT_EQ(WAWappConfigs::Uzername(), "sara2024");
    EXPECT_EQ(WAWappConfigs::Username(), "sara2024") << "the remembered name follows";
    // Signing in under the unconfirmed name confirms it.
    EXPECT_TRUE(WAWappConfigs::UzernamesUnconfirmed().empty());
}

// A list the phone never fetched while what the bank holds is not known: the
// bank holds reports (and perhaps a new one), so the list asks for a refresh
// instead of saying there are none; the refresh then lists them. After an
// order of unknown outcome, and after a refresh that could not go because
// another of the deposit's requests was running.
TEST_P(LostAnswerFlow, AListOfUnknownContentAsksForARefreshNotSaysItIsEmpty) {
    signIn();
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"periodic-unknown",
         [&] {
             // Orders without first fetching the list, so the phone has never listed what the bank
             // holds.
             loseAnswerOf("bp");
             ASSERT_NO_FATAL_FAILURE(orderPeriodic(false));
             ASSERT_EQ(listed_, 0u) << "nothing fetched yet";
             ASSERT_TRUE(alertShown());
             EXPECT_EQ(alertText(), text("MsgBox.Periodic.Unknown"));
             answerAlert(0);
             settle();
             dispatcher_.clearFaults();
         }},
        {"refresh-while-the-balance-is-asked",
         [&] {
             // Opened without a refresh, so the list starts unfetched.
             auto page = periodicPage(false);
             ASSERT_TRUE(page);
             // A transfer's balance update, say, still waiting for its answer.
             dispatcher_.scriptFault(sim::Fault::hold("bo"));
             deposits_->Corn()->changeWithVerb(OMVerbs::Balance, {}, nullptr);
             ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
             ASSERT_TRUE(deposits_->Corn()->isChangeInProgress());
             // The refresh stays tappable while another request of the deposit is running. Tapping
             // it sends nothing, as the check below shows.
             ASSERT_TRUE(deposits_->MyFooterItemA()->isEnabled());
             driver.tap(deposits_->MyFooterItemA());
             EXPECT_FALSE(page->isLoading()) << "nothing was asked";
             settle();
             settle();
             // Lets the held balance answer through, and then waits for the deposit's change to
             // end.
             dispatcher_.releaseHeld();
             ASSERT_TRUE(waitFor([&] { return !deposits_->Corn()->isChangeInProgress(); }));
             settle();
             dispatcher_.clearFaults();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app->NavigationController()->popToViewController(home, false);
        settle();
        // Nothing fetched yet: the reports the last case listed go.
        OMPeriodicRepository::Current()->clear();
        ASSERT_NO_FATAL_FAILURE(c.make());
        ASSERT_EQ(top<WEItemDposViewController>(), deposits_);
        auto page = deposits_->ViewPageE();
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->isLoading());
        EXPECT_FALSE(page->MyLabel()->isHidden());
        // The label asks for a refresh rather than saying no record was found.
        EXPECT_EQ(page->MyLabel()->text(), text("ListView.NoDataAvailable"));
        EXPECT_NE(page->MyLabel()->text(), text("ListView.NoRecordFound"));
        ASSERT_TRUE(deposits_->MyFooterItemA()->isEnabled()) << "the refresh it asks for can be tapped";
        shoot(std::string("lost-answer-") + c.name + "-list");
        driver.tap(deposits_->MyFooterItemA());
        ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
        settle();
        // The bank holds reports, so the refresh lists at least one.
        EXPECT_GT(page->DataSource().size(), 0u);
        EXPECT_TRUE(page->MyLabel()->isHidden());
        shoot(std::string("lost-answer-") + c.name + "-refreshed");
    }
}

// Every test runs once in fa and once in en.
INSTANTIATE_TEST_SUITE_P(Languages, LostAnswerFlow, ::testing::Values("fa", "en"));

}  // namespace
