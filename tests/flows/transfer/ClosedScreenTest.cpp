// A transfer screen closed while its confirmation is on its way: the bank's
// answer still reaches the transfer, which stores itself and a typed target
// once; the closed screen still tells the customer, and is freed once the
// customer has read it.
#include <functional>
#include <memory>
#include <string>

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// The customer's deposit, the source on every screen.
constexpr const char* kSource = "0201-4455667-1";
constexpr const char* kOther = "0301-1122334-1";                 // another customer's deposit
constexpr const char* kIbanDigits = "920990000003011122334001";  // another customer's IBAN
constexpr const char* kOneTimePassword = "135790";

class ClosedScreenTest : public transfertest::TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    // Opens any transfer screen that has initWithSource taking a deposit, with kSource as the
    // source.
    template <class Screen>
    std::shared_ptr<Screen> open() {
        auto screen = Screen::initWithSource(deposit(kSource));
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    // Reads one value from the stored database through the fixture's peek.
    std::string scalar(const std::string& sql) const { return peek().scalar(sql); }
};

// Each case compares the counts of its own transaction type before and after, so the rows of other
// cases do not change the result.
TEST_P(ClosedScreenTest, TheTransferIsStoredOnceWhenItsScreenIsClosedBeforeTheAnswer) {
    struct Case {
        const char* what;
        int32_t type;
        std::string target;  // the typed target's number
        bool oneTimePassword;
        std::function<void()> start;  // opens the screen, fills its form and taps its transfer button
    };
    // The ACH entry takes only the digits; the stored deposit's number carries the "IR" prefix, as
    // the deposits count checks.
    const std::string iban = std::string("IR") + kIbanDigits;
    const Case cases[] = {
        {"deposit to deposit", TransactionType::TransferNFT, kOther, false,
         [this] {
             auto screen = open<WETransferNFTViewController>();
             typeIntoTargetChooser(screen->ViewPageA()->btnTarget->btnButton(), kOther);
             retype(screen->ViewPageA()->txtAmount->TextField(), "250000");
             driver.tap(screen->ViewPageA()->btnTransfer);
         }},
        {"standing order", TransactionType::TransferSOT, kOther, false,
         [this] {
             auto screen = open<WETransferSOTViewController>();
             auto page = screen->ViewPageSOT();
             fillStandingOrder(page, kOther);
             driver.tap(page->btnTransfer);
         }},
        {"ACH", TransactionType::TransferACH, iban, true,
         [this] {
             auto screen = open<WETransferACHViewController>();
             auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(screen->ViewPageA());
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), kIbanDigits);
             retype(page->txtName->TextCoeur(), "AliMohammadi");
             retype(page->txtAmount->TextField(), "150000");
             driver.tap(page->btnTransfer);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Restricts each count to the case's transaction type.
        const std::string where = " WHERE type = " + std::to_string(c.type);
        // Kept as the database's text; stoi turns it into a number for before + 1.
        const std::string before = scalar("SELECT COUNT(*) FROM transactions" + where);
        c.start();
        ASSERT_TRUE(runUntil([&] {
            return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr;
        })) << alertText().value_or("(no alert)");
        driver.settle();
        auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
        driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
        // Only ACH asks for the one-time password in the second field.
        if (c.oneTimePassword) driver.type(dialog->page()->txtSecurityCodeB->TextCoeur(), kOneTimePassword);
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
        // Drops the test's hold on the dialog.
        dialog.reset();

        // The customer leaves the screen while the confirmation is on its way.
        std::weak_ptr<kv::ui::ViewController> screen = nav->topViewController();
        nav->popToRootViewControllerAnimated(false);
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        // Recorded before it went, pending until the answer.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions" + where + " AND outcome <> " +
                         std::to_string(TransactionOutcome::Pending)),
                  before);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions" + where), std::to_string(std::stoi(before) + 1));

        // The closed screen still raises its alert.
        ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
        driver.settle();
        // The closed screen's success, with the stored transfer's referral number.
        auto stored = OMTransactionRepository::Current()->lastItem();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->Type(), c.type);
        // The referral number after persianizeDigitsInString is what the alert is searched for.
        const std::string referral = USString::persianizeDigitsInString(stored->ReferralNumber());
        ASSERT_FALSE(referral.empty());
        EXPECT_NE(alertText()->find(referral), std::string::npos) << *alertText();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions" + where), std::to_string(std::stoi(before) + 1));
        // No pending row is left once the answer has come.
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM transactions WHERE outcome = " + std::to_string(TransactionOutcome::Pending)),
            "0");
        // The typed target is stored as a deposit exactly once.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposits WHERE number = '" + c.target + "'"), "1");
        // No transaction points to an id of -1 for its source or target.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions WHERE targetid = -1 OR sourceid = -1"), "0");
        // The success, then the question whether to keep a typed deposit: No.
        for (int alerts = 0; alerts < 2 && alertText(); ++alerts) pressAlertButton(alerts == 0 ? 0 : 1);
        EXPECT_FALSE(alertText().has_value());
        EXPECT_EQ(nav->viewControllers().size(), 1u);
        // The closed screen is freed only after its last alert.
        EXPECT_TRUE(screen.expired()) << "the closed screen is freed once the transfer is over";

        // Nothing more is stored later.
        kv::RunLoop::Current().advance(60);
        settle();
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions" + where), std::to_string(std::stoi(before) + 1));
        EXPECT_EQ(
            scalar("SELECT COUNT(*) FROM transactions WHERE outcome = " + std::to_string(TransactionOutcome::Pending)),
            "0");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM deposits WHERE number = '" + c.target + "'"), "1");
    }
}

// Each case runs in Persian and in English.
INSTANTIATE_TEST_SUITE_P(Languages, ClosedScreenTest, ::testing::Values("fa", "en"));

}  // namespace
