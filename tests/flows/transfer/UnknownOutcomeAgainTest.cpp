// After a deposit transfer of unknown outcome the customer is back at the
// form with the amount cleared, the transfer history lists it marked as such,
// and the same transfer typed again asks first: No sends nothing, Yes sends
// it once. Another amount or target does not ask.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "halvik/Core/USString.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// The customer's source deposit for the deposit, standing-order and ACH kinds.
constexpr const char* kSource = "0201-4455667-1";
// The source for RTGS, whose amount in this test is 1,500,000,000.
constexpr const char* kRich = "0201-9999000-1";
constexpr const char* kOther = "0301-1122334-1";  // another customer's deposit
// Typed as the IBAN target of RTGS and ACH. kOtherIbanDigits is the other target, which must not
// trigger the question.
constexpr const char* kIbanDigits = "160990000002019999000001";
constexpr const char* kOtherIbanDigits = "920990000003011122334001";
// Typed into the second security field only for kinds whose confirmation asks for it.
constexpr const char* kOneTimePassword = "135790";

class UnknownOutcomeAgainTest : public transfertest::TransferScreenFixture,
                                public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    // Opens a transfer screen of the given type with the stored deposit of that number as its
    // source, pushed over the root.
    template <class Screen>
    std::shared_ptr<Screen> open(const char* source) {
        auto screen = Screen::initWithSource(deposit(source));
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    // The confirmation dialog when it is the presented modal, otherwise null. Tests poll it to
    // learn that the first phase was answered.
    std::shared_ptr<WEConfirmationViewController> confirmation() const {
        return std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    }
};

// One kind of deposit transfer: its screen, filled by `fill` with a target
// and an amount, and its transfer button.
struct Kind {
    const char* what;
    int32_t type;
    const char* source;
    const char* commandWord;  // the first phase's command
    // Whether the confirmation dialog has a second field for the one-time password.
    bool oneTimePassword;
    // The target and amount below repeat the lost transfer. Their "other" twins differ in one
    // value each and must go out without a question.
    const char* target;
    const char* otherTarget;
    const char* amount;
    const char* otherAmount;
    const char* grouped;  // the amount as the question writes it
    // Opens the kind's screen fresh on top of the root.
    std::function<std::shared_ptr<WETransferScreen>()> open;
    // Fills the form of the screen with the target and the amount.
    std::function<void(const std::shared_ptr<WETransferScreen>&, const std::string& target, const std::string& amount)>
        fill;
    // The transfer button starts the first phase, which is counted by commandWord.
    std::function<std::shared_ptr<kv::ui::View>(const std::shared_ptr<WETransferScreen>&)> transferButton;
    // The amount field is checked to be empty after the unknown outcome.
    std::function<std::shared_ptr<GTAmountCurrency>(const std::shared_ptr<WETransferScreen>&)> amountField;
};

TEST_P(UnknownOutcomeAgainTest, TheFormClearsTheHistoryMarksItAndTheSameTransferAsksBeforeItGoesAgain) {
    auto nftPage = [](const std::shared_ptr<WETransferScreen>& s) {
        return std::dynamic_pointer_cast<WETransferNFTViewController>(s)->ViewPageA();
    };
    auto ibanPage = [](const std::shared_ptr<WETransferScreen>& s) {
        return std::dynamic_pointer_cast<WETransferIBANViewController>(s)->ViewPageA();
    };
    // Picks the target by typing its number into the chooser, then types the amount afresh.
    auto fillDeposit = [this, nftPage](const std::shared_ptr<WETransferScreen>& s, const std::string& target,
                                       const std::string& amount) {
        typeIntoTargetChooser(nftPage(s)->btnTarget->btnButton(), target);
        retype(nftPage(s)->txtAmount->TextField(), amount);
    };
    const Kind kinds[] = {
        {"deposit to deposit", TransactionType::TransferNFT, kSource, "at", false, kOther, "0201-4455667-3", "30000",
         "40000", "30,000", [this] { return open<WETransferNFTViewController>(kSource); }, fillDeposit,
         [nftPage](const auto& s) { return nftPage(s)->btnTransfer; },
         [nftPage](const auto& s) { return nftPage(s)->txtAmount; }},
        {"standing order", TransactionType::TransferSOT, kSource, "AUTOTRANSFER", false, kOther, "0201-4455667-3",
         "250000", "260000", "250,000", [this] { return open<WETransferSOTViewController>(kSource); },
         [this](const std::shared_ptr<WETransferScreen>& s, const std::string& target, const std::string& amount) {
             // fillStandingOrder fills every input, including its own amount. The retype
             // afterwards replaces that with the amount asked for.
             auto page = std::dynamic_pointer_cast<WETransferSOTViewController>(s)->ViewPageSOT();
             fillStandingOrder(page, target);
             retype(page->txtAmount->TextField(), amount);
         },
         [nftPage](const auto& s) { return nftPage(s)->btnTransfer; },
         [nftPage](const auto& s) { return nftPage(s)->txtAmount; }},
        {"RTGS", TransactionType::TransferRTG, kRich, "RT", true, kIbanDigits, kOtherIbanDigits, "1500000000",
         "1600000000", "1,500,000,000", [this] { return open<WETransferRTGViewController>(kRich); },
         [this, ibanPage](const std::shared_ptr<WETransferScreen>& s, const std::string& target,
                          const std::string& amount) {
             // The RTGS form also needs the receiver's first and last names before it will send.
             auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(ibanPage(s));
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), target);
             retype(page->txtAmount->TextField(), amount);
             retype(page->txtNameFrst->TextCoeur(), "Sara");
             retype(page->txtNameLast->TextCoeur(), "Ahmadi");
         },
         [ibanPage](const auto& s) { return ibanPage(s)->btnTransfer; },
         [ibanPage](const auto& s) { return ibanPage(s)->txtAmount; }},
        {"ACH", TransactionType::TransferACH, kSource, "achTransfer", true, kIbanDigits, kOtherIbanDigits, "150000",
         "160000", "150,000", [this] { return open<WETransferACHViewController>(kSource); },
         [this, ibanPage](const std::shared_ptr<WETransferScreen>& s, const std::string& target,
                          const std::string& amount) {
             // The ACH form takes a single name field.
             auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(ibanPage(s));
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), target);
             retype(page->txtName->TextCoeur(), "SaraAhmadi");
             retype(page->txtAmount->TextField(), amount);
         },
         [ibanPage](const auto& s) { return ibanPage(s)->btnTransfer; },
         [ibanPage](const auto& s) { return ibanPage(s)->txtAmount; }},
    };
    // Each kind runs the whole sequence. It ends popped to the root so that the next kind starts
    // from the same stack.
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const std::string amount = kind.amount;
        const std::string otherAmount = kind.otherAmount;
        auto screen = kind.open();
        ASSERT_TRUE(screen);
        // Counts this kind's first-phase commands. Every expected total below is relative to
        // `started`.
        const auto commands = [&] { return commandsWith(kind.commandWord).size(); };
        const size_t started = commands();

        // The confirmation goes out and its answer is lost.
        kind.fill(screen, kind.target, amount);
        // Drops the connection on "tar" after the bank has acted, so the money moves but the app
        // never sees the answer.
        dispatcher_.scriptFault(sim::Fault::dropConnection("tar").afterTheBankActs());
        driver.tap(kind.transferButton(screen));
        // The first-phase command goes out (started + 1), and its answer opens the confirmation.
        ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr; })) << alertText().value_or("(no alert)");
        driver.settle();
        auto dialog = confirmation();
        driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
        if (kind.oneTimePassword) driver.type(dialog->page()->txtSecurityCodeB->TextCoeur(), kOneTimePassword);
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
        ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
        driver.settle();
        // The lost answer ends in the unknown-outcome alert, not in a success or failure message.
        EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
        ASSERT_TRUE(pressAlertButton(0));

        // Back at the form, nothing ready to go: the amount is cleared.
        EXPECT_EQ(nav->topViewController(), screen);
        EXPECT_FALSE(modal());
        // The form returns to its first listed page.
        EXPECT_EQ(screen->CurrentPageIndex(), screen->positionOfPage(screen->ListedPages().front()));
        EXPECT_EQ(kind.amountField(screen)->TextField()->text(), "");
        // The newest stored transaction is this one, marked unknown and of this kind's type.
        auto record = OMTransactionRepository::Current()->lastItem();
        ASSERT_TRUE(record && record->isOutcomeUnknown());
        EXPECT_EQ(record->Type(), kind.type);

        // The history lists it in its section, marked in the interface's language.
        auto history = std::make_shared<WETransactionsViewController>();
        nav->pushViewController(history, false);
        driver.settle();
        auto list = history->ViewPage();
        ASSERT_TRUE(list);
        const auto& types = OMTransactionRepository::arrayOfTransactionTypes();
        // Sections follow the order of arrayOfTransactionTypes, so the type's index there is its
        // section. The last row is taken as this transfer.
        const int section = static_cast<int>(std::find(types.begin(), types.end(), kind.type) - types.begin());
        const int rows = list->tableViewNumberOfRowsInSection(*list->ViewTable(), section);
        ASSERT_GE(rows, 1);
        auto cell = std::dynamic_pointer_cast<VWViewCell>(
            list->tableViewCellForRowAtIndexPath(*list->ViewTable(), kv::ui::IndexPath::forRow(rows - 1, section)));
        ASSERT_TRUE(cell);
        // A prefix check: the row's parameter text starts with the unknown-outcome mark.
        EXPECT_EQ(cell->lblParamA()->text().rfind(text("Transaction.Outcome.Unknown"), 0), 0u)
            << cell->lblParamA()->text();
        // Its target, an IBAN for the transfers to other banks, shows whole.
        EXPECT_TRUE(viewtest::showsWhole(*cell->lblHeader())) << cell->lblHeader()->text();
        shoot(std::string("history-unknown-outcome-") + kind.commandWord);
        // Its detail says the outcome is unknown where a confirmed one shows
        // the bank's reference, which this one never got.
        ASSERT_TRUE(driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(rows - 1, section)));
        driver.settle();
        auto detail = std::dynamic_pointer_cast<VWItemViewController>(nav->topViewController());
        ASSERT_TRUE(detail && detail->ViewPage());
        // The reference row shows the unknown-outcome text, while the amount row is still filled.
        EXPECT_EQ(flowtest::infoValue(*detail->ViewPage(), "ReferralNumber"), text("Transaction.Outcome.Unknown"));
        EXPECT_NE(flowtest::infoValue(*detail->ViewPage(), "Amount").value_or(""), "");
        shoot(std::string("history-unknown-outcome-detail-") + kind.commandWord);
        // Returns to the form, dropping the history and detail screens.
        nav->popToViewController(screen, false);
        driver.settle();

        // The same transfer again asks first; No sends nothing.
        kind.fill(screen, kind.target, amount);
        driver.tap(kind.transferButton(screen));
        driver.settle();
        ASSERT_TRUE(alertText().has_value());
        // The question is built from the stored record and contains the grouped amount, for
        // example "30,000", in Persian digits for "fa".
        EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
        if (persian) {
            EXPECT_NE(alertText()->find(USString::persianizeDigitsInString(kind.grouped)), std::string::npos);
        } else {
            EXPECT_NE(alertText()->find(kind.grouped), std::string::npos);
        }
        shoot(std::string("unknown-outcome-again-") + kind.commandWord);
        // Button 1 is No.
        ASSERT_TRUE(pressAlertButton(1));
        // Advances the virtual clock five seconds so that anything No might send would show up.
        // The count stays at the one earlier send.
        kv::RunLoop::Current().advance(5);
        settle();
        EXPECT_EQ(commands(), started + 1);
        EXPECT_FALSE(modal());

        // Yes sends it once, up to the confirmation, which is cancelled here.
        driver.tap(kind.transferButton(screen));
        driver.settle();
        ASSERT_TRUE(alertText().has_value());
        ASSERT_TRUE(pressAlertButton(0));
        ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr; })) << alertText().value_or("(no alert)");
        // Yes sends the first phase exactly once more: started + 2.
        EXPECT_EQ(commands(), started + 2);
        // Cancelling keeps the confirmation phase from going out, so no second unknown record is
        // made.
        driver.tapText(text("Confirmation.Button.Cancel"));
        driver.settle();

        // Another amount, or another target, goes without a question.
        for (const auto& [target, sum] : {std::pair<std::string, std::string>{kind.target, otherAmount},
                                          std::pair<std::string, std::string>{kind.otherTarget, amount}}) {
            kind.fill(screen, target, sum);
            driver.tap(kind.transferButton(screen));
            driver.settle();
            // Waits for either outcome, so a wrongly asked question fails the expectation instead
            // of timing out.
            ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr || alertText().has_value(); }));
            EXPECT_FALSE(alertText().has_value()) << *alertText();
            // Clears whatever appeared so that the next pass starts at the form.
            if (alertText()) pressAlertButton(0);
            if (confirmation()) driver.tapText(text("Confirmation.Button.Cancel"));
            driver.settle();
        }
        // The two passes added two more first-phase commands: started + 4 in total.
        EXPECT_EQ(commands(), started + 4);
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// A confirmation cut off by the app's own end: recorded before it went, it
// is marked in the history after the next start, and the same transfer asks
// before it goes again.
TEST_P(UnknownOutcomeAgainTest, ATransferCutOffByTheAppsEndIsMarkedAndAskedAboutAfterTheNextStart) {
    {
        // The block scope ends the screen, page and dialog references before the simulated end of
        // the app.
        auto screen = open<WETransferNFTViewController>(kSource);
        auto page = screen->ViewPageA();
        typeIntoTargetChooser(page->btnTarget->btnButton(), kOther);
        retype(page->txtAmount->TextField(), "88000");
        // Holds the "tar" answer after the bank acts, so the app stays waiting for it.
        dispatcher_.scriptFault(sim::Fault::hold("tar").afterTheBankActs());
        driver.tap(page->btnTransfer);
        ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr; })) << alertText().value_or("(no alert)");
        driver.settle();
        auto dialog = confirmation();
        driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
        // One held answer means the confirmation is in flight.
        ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 1; }));
        // The record is already written as Pending before any answer arrives.
        EXPECT_EQ(peek().scalar("SELECT outcome FROM transactions"), std::to_string(TransactionOutcome::Pending));
    }

    // The app ends while the answer is awaited (the bank has moved the
    // money); the next start signs in again on the same data folder.
    EXSession::resetCurrent();
    OMRepository::freeCurrentRepositories();
    dispatcher_.releaseHeld();
    viewtest::resetToolkit();
    nav.reset();
    // Rebuilds the screen metrics and a key window, as the fixture's SetUp does.
    kv::ui::Screen::Current().setMetrics(2.0, {320, 568});
    window = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
    window->makeKeyAndVisible();
    // Opens the session again on the same data folder. startWithDeposits then reloads deposits
    // under a new root.
    kvtest::SessionFixture::open();
    startWithDeposits(GetParam());
    // The restart sent no confirmation again: "tar" went out only once.
    EXPECT_EQ(commandsWith("tar").size(), 1u);

    auto record = OMTransactionRepository::Current()->lastItem();
    // The record left Pending before the end now reads as an unknown outcome.
    ASSERT_TRUE(record && record->isOutcomeUnknown());
    auto history = std::make_shared<WETransactionsViewController>();
    nav->pushViewController(history, false);
    driver.settle();
    auto list = history->ViewPage();
    ASSERT_TRUE(list);
    const auto& types = OMTransactionRepository::arrayOfTransactionTypes();
    const int section =
        static_cast<int>(std::find(types.begin(), types.end(), TransactionType::TransferNFT) - types.begin());
    // Exactly one row: the single transfer that was cut off.
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(*list->ViewTable(), section), 1);
    auto cell = std::dynamic_pointer_cast<VWViewCell>(
        list->tableViewCellForRowAtIndexPath(*list->ViewTable(), kv::ui::IndexPath::forRow(0, section)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblParamA()->text().rfind(text("Transaction.Outcome.Unknown"), 0), 0u) << cell->lblParamA()->text();
    shoot("history-after-restart");
    nav->popToRootViewControllerAnimated(false);
    driver.settle();

    // The same transfer asks first; No sends nothing.
    auto screen = open<WETransferNFTViewController>(kSource);
    auto page = screen->ViewPageA();
    typeIntoTargetChooser(page->btnTarget->btnButton(), kOther);
    retype(page->txtAmount->TextField(), "88000");
    // Counts "at" commands before the tap. With no earlier send in this run, No must leave the
    // count unchanged.
    const size_t started = commandsWith("at").size();
    driver.tap(page->btnTransfer);
    driver.settle();
    ASSERT_TRUE(alertText().has_value());
    EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
    shoot("unknown-outcome-again-after-restart");
    ASSERT_TRUE(pressAlertButton(1));
    kv::RunLoop::Current().advance(5);
    settle();
    EXPECT_EQ(commandsWith("at").size(), started);
    EXPECT_FALSE(modal());
}

INSTANTIATE_TEST_SUITE_P(Languages, UnknownOutcomeAgainTest, ::testing::Values("fa", "en"));

}  // namespace
