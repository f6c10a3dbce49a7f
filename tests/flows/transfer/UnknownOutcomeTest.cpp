// A confirmation whose answer is lost: the bank carried it out, then the
// connection dropped (or the web server answered an error status). Every
// deposit-transfer screen tells the customer that the outcome is unknown and
// to look at the statement or the history, the bank moved the money once, and
// the client sends nothing again by itself.
#include <functional>
#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

constexpr const char* kSource = "0201-4455667-1";
constexpr const char* kRich = "0201-9999000-1";
constexpr const char* kOther = "0301-1122334-1";                 // another customer's deposit
constexpr const char* kIbanDigits = "180170000002019999000001";  // the IBAN of kRich
constexpr const char* kOneTimePassword = "135790";

class UnknownOutcomeTest : public transfertest::TransferScreenFixture,
                           public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    template <class Screen>
    std::shared_ptr<Screen> open(const char* source) {
        auto screen = Screen::initWithSource(deposit(source));
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    // The balance the bank gives for the deposit now.
    kv::Decimal balanceAtTheBank(const char* number) {
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        deposit(number)->changeWithVerb("balance", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        return deposit(number)->Withdrawable();
    }
};

struct Case {
    const char* what;
    const char* source;
    const char* commandWord;
    kv::Decimal moved;  // what the source deposit's balance loses at once
    bool oneTimePassword;
    // Opens the screen, fills its form and taps its transfer button.
    std::function<void()> start;
};

TEST_P(UnknownOutcomeTest, ALostConfirmationAnswerIsAnUnknownOutcomeAndIsNeverSentAgain) {
    const Case cases[] = {
        {"deposit to deposit", kSource, "at", kv::Decimal(250000), false,
         [this] {
             auto screen = open<WETransferNFTViewController>(kSource);
             typeIntoTargetChooser(screen->ViewPageA()->btnTarget->btnButton(), kOther);
             retype(screen->ViewPageA()->txtAmount->TextField(), "250000");
             driver.tap(screen->ViewPageA()->btnTransfer);
         }},
        {"standing order", kSource, "AUTOTRANSFER", kv::Decimal(0), false,
         [this] {
             auto screen = open<WETransferSOTViewController>(kSource);
             auto page = screen->ViewPageSOT();
             fillStandingOrder(page, kOther);
             driver.tap(page->btnTransfer);
         }},
        // The demo's RTGS-sized deposit pays to its own IBAN: debit and credit net out.
        {"RTGS", kRich, "RT", kv::Decimal(0), true,
         [this] {
             auto screen = open<WETransferRTGViewController>(kRich);
             auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(screen->ViewPageA());
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), kIbanDigits);
             retype(page->txtAmount->TextField(), "1500000000");
             retype(page->txtNameFrst->TextCoeur(), "Sara");
             retype(page->txtNameLast->TextCoeur(), "Ahmadi");
             driver.tap(page->btnTransfer);
         }},
        {"ACH", kSource, "achTransfer", kv::Decimal(150000), true,
         [this] {
             auto screen = open<WETransferACHViewController>(kSource);
             auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(screen->ViewPageA());
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), kIbanDigits);
             retype(page->txtName->TextCoeur(), "SaraAhmadi");
             retype(page->txtAmount->TextField(), "150000");
             driver.tap(page->btnTransfer);
         }},
    };
    const std::function<sim::Fault()> faults[] = {
        [] { return sim::Fault::dropConnection("tar").afterTheBankActs(); },
        [] { return sim::Fault::httpStatus(502, "Bad gateway", "tar").afterTheBankActs(); },
    };
    for (const auto& c : cases) {
        for (size_t f = 0; f < std::size(faults); ++f) {
            SCOPED_TRACE(std::string(c.what) + (f == 0 ? ", dropped" : ", error status"));
            const kv::Decimal before = balanceAtTheBank(c.source);
            dispatcher_.clearReceived();
            dispatcher_.scriptFault(faults[f]());
            c.start();
            ASSERT_TRUE(runUntil([&] {
                return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr;
            })) << alertText().value_or("(no alert)");
            driver.settle();
            ASSERT_EQ(commandsWith(c.commandWord).size(), 1u);
            auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
            driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
            if (c.oneTimePassword) driver.type(dialog->page()->txtSecurityCodeB->TextCoeur(), kOneTimePassword);
            driver.resignFocus();
            driver.tapText(text("Confirmation.Button.OK"));
            ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
            driver.settle();
            EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
            if (f == 0) shoot(std::string("transfer-unknown-outcome-") + c.commandWord);
            pressAlertButton(0);

            // Time passes: nothing is sent again, and the bank moved the money once.
            kv::RunLoop::Current().advance(60);
            settle();
            EXPECT_EQ(commandsWith("tar").size(), 1u);
            EXPECT_EQ(balanceAtTheBank(c.source), before - c.moved);
            nav->popToRootViewControllerAnimated(false);
            driver.settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UnknownOutcomeTest, ::testing::Values("fa", "en"));

}  // namespace
