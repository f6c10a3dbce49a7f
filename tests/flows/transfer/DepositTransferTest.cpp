// The deposit-to-deposit screen against the demo bank: the checks in their
// order, a typed target, the two phases with the confirmation between them,
// the success with the referral number, the keep-target question and what it
// stores, cancel and refusals that keep the form.
#include <memory>
#include <string>

#include "halvik/Core/USString.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// Parameterised by language code, like the confirmation dialog tests; each TEST_P runs once per
// value at the end of the file.
class DepositTransferTest : public transfertest::TransferScreenFixture,
                            public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        // hub must exist before startWithDeposits receives it along with the language code.
        hub = std::make_shared<kv::ui::ViewController>();
        startWithDeposits(GetParam(), hub);
    }
    // Pushes the screen onto nav and lets the push settle; source may be null, leaving the source
    // for the user to pick.
    std::shared_ptr<WETransferNFTViewController> open(const OMDepositPtr& source) {
        auto screen = WETransferNFTViewController::initWithSource(source);
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    std::shared_ptr<kv::ui::ViewController> modal() const { return nav->presentedViewController(); }
    // Types into the target chooser's entry and presses Done.
    void typeTarget(WETransferNFTViewController& screen, const std::string& number) {
        // The chooser is opened only when nothing is presented, so a retry after a pattern refusal
        // types into the chooser that is still open.
        if (!modal()) driver.tap(screen.ViewPageA()->btnTarget->btnButton());
        driver.settle();
        // A failed cast stops the helper through ASSERT_TRUE, which returns from this void
        // function.
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(modal());
        ASSERT_TRUE(chooser);
        // Cleared first so a retried number replaces the earlier one instead of being appended to
        // it.
        driver.clear(chooser->txtItem()->TextCoeur());
        driver.type(chooser->txtItem()->TextCoeur(), number);
        // HeaderItemB acts as Done and submits the typed number to the screen.
        driver.tap(chooser->HeaderItemB());
        driver.settle();
    }
    void typeAmount(WETransferNFTViewController& screen, const std::string& digits) {
        driver.clear(screen.ViewPageA()->txtAmount->TextField());
        driver.type(screen.ViewPageA()->txtAmount->TextField(), digits);
        // Focus is given up so the amount is read with no keyboard in the way before Transfer is
        // pressed.
        driver.resignFocus();
        driver.settle();
    }
    void pressTransfer(WETransferNFTViewController& screen) {
        driver.tap(screen.ViewPageA()->btnTransfer);
        driver.settle();
    }
    // The deposit's balance as the bank tells it now.
    kv::Decimal balanceAtTheBank(const OMDepositPtr& d) {
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        // Asks the deposit for its balance; the recording handler is what waitFor watches for the
        // reply.
        d->changeWithVerb("balance", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        // If the wait fails, the EXPECT records it and whatever Withdrawable holds is still
        // returned.
        return d->Withdrawable();
    }
    std::shared_ptr<kv::ui::ViewController> hub;
};

TEST_P(DepositTransferTest, ATypedTargetIsCheckedTransferredToInTwoPhasesAndKeptOnYes) {
    // Read at the bank before the transfer, so the end of the test can compare against it.
    const kv::Decimal before = balanceAtTheBank(deposit("0201-4455667-1"));
    auto screen = open(deposit("0201-4455667-1"));
    auto page = screen->ViewPageA();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->btnSource->Value().value_or(""), "0201-4455667-1");  // the preset passes its check
    shoot("transfer-form");

    pressTransfer(*screen);
    // With no target chosen, the target check fails before the amount is looked at.
    EXPECT_EQ(alertText(), text("Transfer.Validation.Target.Dpos"));
    pressAlertButton(0);

    // The target chooser: refused by the pattern, then a number the phone does not know.
    driver.tap(page->btnTarget->btnButton());
    driver.settle();
    shoot("transfer-target-chooser");
    // A number too short for the deposit pattern is refused, and the chooser stays open.
    typeTarget(*screen, "0301-112");
    EXPECT_EQ(alertText(), text("VA.DposNumberRegEx"));
    pressAlertButton(0);
    ASSERT_TRUE(modal());
    typeTarget(*screen, "0301-1122334-1");
    EXPECT_FALSE(modal());
    ASSERT_TRUE(screen->Target());
    // A number the phone did not know becomes the target without being stored yet.
    EXPECT_FALSE(screen->Target()->isPersisted());

    pressTransfer(*screen);
    EXPECT_EQ(alertText(), text("Transfer.Validation.Amount"));
    pressAlertButton(0);
    // "0" counts as an amount being present, so it passes the presence check but is refused as
    // invalid.
    typeAmount(*screen, "0");
    pressTransfer(*screen);
    EXPECT_EQ(alertText(), text("Transfer.Amount.Invalid"));
    pressAlertButton(0);
    // While any check fails, no first-phase command reaches the bank.
    EXPECT_TRUE(commandsWith("at").empty());

    typeAmount(*screen, "250000");
    pressTransfer(*screen);
    // The first phase runs asynchronously; the confirmation dialog appears only after the bank
    // answers.
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }));
    driver.settle();
    const auto at = commandsWith("at");
    ASSERT_EQ(at.size(), 1u);
    // The command's words, by position: 3 is the amount, 4 the target and 5 the source.
    EXPECT_EQ(at[0].words.at(3), "250000");
    EXPECT_EQ(at[0].words.at(4), "0301-1122334-1");
    EXPECT_EQ(at[0].words.at(5), "0201-4455667-1");
    auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    EXPECT_FALSE(dialog->page()->txtSecurityCodeA->isHidden());
    EXPECT_TRUE(dialog->page()->txtSecurityCodeB->isHidden());
    driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
    driver.resignFocus();
    driver.tapText(text("Confirmation.Button.OK"));
    // The screen runs the second phase itself after OK; its result shows up as an alert.
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    driver.settle();
    const auto tar = commandsWith("tar");
    ASSERT_EQ(tar.size(), 1u);
    EXPECT_EQ(tar[0].words.at(4), "2468");

    auto stored = OMTransactionRepository::Current()->items();
    ASSERT_EQ(stored.size(), 1u);
    const std::string referral = stored[0]->ReferralNumber();
    ASSERT_FALSE(referral.empty());
    // The Persian run shows the referral number with Persian-shaped digits after the success line.
    const std::string shown = persian ? USString::persianizeDigitsInString(referral) : referral;
    EXPECT_EQ(alertText(), text("Transfer.Msg.Success") + "\n" + shown);
    shoot("transfer-success");
    auto target = OMDepositRepository::Current()->getBySign("0301-1122334-1");
    ASSERT_TRUE(target && target->isPersisted());
    // A successful transfer stores the typed target as AccountOwnershipTarget before any question
    // is asked.
    EXPECT_EQ(target->Ownership(), AccountOwnershipTarget);

    pressAlertButton(0);
    EXPECT_EQ(alertText(), text("Transfer.Msg.Success.DposNew"));
    // The first button answers Yes to keeping the target, which changes its ownership.
    pressAlertButton(0);  // Yes
    EXPECT_EQ(target->Ownership(), AccountOwnershipOtherAdded);
    // Freeing the repositories and reading the target again shows that the Yes answer was written
    // to storage, not only kept in memory.
    OMRepository::freeCurrentRepositories();
    auto reloaded = OMDepositRepository::Current()->getBySign("0301-1122334-1");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Ownership(), AccountOwnershipOtherAdded);
    EXPECT_EQ(nav->viewControllers().size(), 1u);  // popped back
    EXPECT_FALSE(log_.contains("2468"));
    EXPECT_EQ(balanceAtTheBank(OMDepositRepository::Current()->getBySign("0201-4455667-1")),
              before - kv::Decimal(250000));
}

TEST_P(DepositTransferTest, TheSourceBalanceTheTransferChangedIsFetchedAgain) {
    auto source = deposit("0201-4455667-1");
    const kv::Decimal before = balanceAtTheBank(source);
    ASSERT_FALSE(DecimalExtender::isNull(before));
    auto screen = open(source);
    typeTarget(*screen, "0301-1122334-1");
    typeAmount(*screen, "250000");
    pressTransfer(*screen);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }));
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
    driver.resignFocus();
    // The number of balance fetches is taken before OK, so exactly one fetch after the transfer
    // can be counted.
    const auto fetched = commandsWith("bo").size();
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    // Until the new balance is in, the old one is not shown as current.
    EXPECT_TRUE(source->isChangeInProgress() || source->Withdrawable() == before - kv::Decimal(250000))
        << DecimalExtender::asString(source->Withdrawable());
    // The pre-transfer balance is never left showing as current.
    EXPECT_NE(source->Withdrawable(), before);
    ASSERT_TRUE(runUntil([&] { return !source->isChangeInProgress(); }));
    EXPECT_EQ(commandsWith("bo").size(), fetched + 1);
    EXPECT_EQ(source->Withdrawable(), before - kv::Decimal(250000));
    // And as stored.
    OMRepository::freeCurrentRepositories();
    EXPECT_EQ(deposit("0201-4455667-1")->Withdrawable(), before - kv::Decimal(250000));
}

TEST_P(DepositTransferTest, TheSourceIsPickedFromTheListAndARefusedSecondPhaseKeepsTheForm) {
    auto screen = open(nullptr);
    driver.tap(screen->ViewPageA()->btnSource->btnButton());
    driver.settle();
    auto list = std::dynamic_pointer_cast<VWListViewController>(modal());
    ASSERT_TRUE(list);
    // The source list has no Done button, since a source is only picked from the list.
    EXPECT_TRUE(list->HeaderItemB()->isHidden());  // picked only, never typed
    shoot("transfer-source-chooser");
    // Picks the first row of the first section, whichever deposit that is.
    ASSERT_TRUE(driver.tapRow(list->TableView(), kv::ui::IndexPath::forRow(0, 0)));
    driver.settle();
    ASSERT_TRUE(screen->Source());
    // The amount field takes on the currency of the picked source.
    EXPECT_EQ(screen->ViewPageA()->txtAmount->Currency(), screen->Source()->Currency());

    // The target is whichever of the two known deposits was not picked, so source and target
    // always differ.
    typeTarget(*screen, screen->Source()->Number() == "0201-4455667-2" ? "0201-4455667-1" : "0201-4455667-2");
    typeAmount(*screen, "20000");
    pressTransfer(*screen);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }));
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "1111");  // not the customer's
    driver.resignFocus();
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    // rfind with position 0 returning 0 means the alert starts with the failure line plus a
    // newline.
    EXPECT_EQ(alertText()->rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u) << *alertText();
    pressAlertButton(0);
    // A refused second phase stores no transaction, leaves the screen on the stack and hides the
    // progress bar.
    EXPECT_TRUE(OMTransactionRepository::Current()->items().empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_FALSE(screen->hudProgressBar()->isShowing());
}

TEST_P(DepositTransferTest, EqualNumbersAreRefusedCancelSendsNothingAndARefusalKeepsTheForm) {
    auto screen = open(deposit("0201-4455667-1"));
    // The target is typed equal to the preset source, which the screen refuses only when Transfer
    // is pressed.
    typeTarget(*screen, "0201-4455667-1");  // the source itself, typed
    typeAmount(*screen, "20000");
    pressTransfer(*screen);
    EXPECT_EQ(alertText(), text("Transfer.Dpos.Error.EqualSourceTarget"));
    pressAlertButton(0);

    // Only the target is changed; the amount 20000 typed earlier is still in the form.
    typeTarget(*screen, "0201-4455667-2");
    pressTransfer(*screen);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }));
    driver.settle();
    driver.tapText(text("Confirmation.Button.Cancel"));
    driver.settle();
    // The fixture's settle runs after the driver's, so any pending work finishes before the checks
    // below.
    settle();
    EXPECT_FALSE(modal());
    EXPECT_TRUE(commandsWith("tar").empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    // Cancelling the dialog leaves the typed amount in the form.
    EXPECT_EQ(screen->ViewPageA()->txtAmount->Amount(), kv::Decimal(20000));

    // A refusal of the first phase: the builder's text behind the failure line; the form stays.
    dispatcher_.scriptFault(sim::Fault::serverError("1007", "at"));
    pressTransfer(*screen);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText()->rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u) << *alertText();
    // The progress bar is already hidden when the failure alert shows.
    EXPECT_FALSE(screen->hudProgressBar()->isShowing());
    pressAlertButton(0);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// Each DepositTransferTest runs once with "fa" and once with "en".
INSTANTIATE_TEST_SUITE_P(Languages, DepositTransferTest, ::testing::Values("fa", "en"));

}  // namespace
