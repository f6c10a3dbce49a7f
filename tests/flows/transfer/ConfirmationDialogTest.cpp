// The transfer confirmation dialog over a transaction whose first phase the
// demo bank answered: only the demanded code fields, secret digits only, the
// codes handed to the transaction on OK and nowhere else.
#include <memory>
#include <string>

#include "j2c/DataObjects/DODepositTransfer.h"
#include "sim/bank/AnswerKit.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

using transfertest::TransferScreenFixture;

// Hears the two phases, as a transfer screen does: it keeps no hold on the
// transaction, which holds it.
class Listener : public OMTransactionEventHandler {
public:
    // Both started callbacks are no-ops; only the outcome callbacks below record anything.
    void onCommandStarted() override {}
    // Sets the flag that executedTransfer polls to learn that the first phase was answered.
    void onCommandCompleted(const OMTransactionPtr&) override { executed = true; }
    // Both exception callbacks write this same field, so the field alone does not say which phase
    // failed; either write ends the polling loops.
    void onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr& e) override { error = e; }
    void onConfirmStarted() override {}
    void onConfirmCompleted(const OMTransactionPtr&) override { confirmed = true; }
    void onConfirmException(const OMTransactionPtr&, const kv::ExceptionPtr& e) override { error = e; }
    // Both flags start false and are never reset, so executedTransfer makes a new Listener for
    // each transaction instead of reusing one.
    bool executed = false, confirmed = false;
    kv::ExceptionPtr error;
};

// Each TEST_P runs once per language code given at the end of the file; GetParam() yields that
// code.
class ConfirmationDialogTest : public TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The fixture's SetUp runs first, and root must exist before it is handed to startWithDeposits
    // with the language code.
    void SetUp() override {
        TransferScreenFixture::SetUp();
        root = std::make_shared<kv::ui::ViewController>();
        startWithDeposits(GetParam(), root);
    }

    // A deposit-to-deposit transfer whose first phase is answered.
    OMTransactionPtr executedTransfer(int64_t amount = 1500000) {
        // Replaces any earlier listener, so the flags polled below belong to this transaction
        // only.
        listener = std::make_shared<Listener>();
        auto t = OMTransaction::initWithTransactionType(TransactionType::TransferNFT, listener);
        t->setSource(deposit("0201-4455667-1"));
        t->setTarget(deposit("0201-4455667-2"));
        // The default 1500000 is what the first test expects to see shown as 1,500,000 in its
        // grouped form.
        t->setAmount(kv::Decimal(amount));
        // Sends the first phase; runUntil keeps the loop running until a reply sets a flag. If it
        // gives up, the EXPECT records a failure, but the function still returns.
        t->execute();
        EXPECT_TRUE(runUntil([&] { return listener->executed || listener->error; }));
        // Returns null when the first phase failed, which is why every caller asserts on the
        // result before presenting.
        return listener->executed ? t : nullptr;
    }

    // Presents the dialog as the transfer screens do; records the closure's calls.
    std::shared_ptr<WEConfirmationViewController> present(const OMTransactionPtr& t) {
        // The dialog is built over the executed transaction, so it can read which codes the first
        // phase demanded.
        auto dialog = WEConfirmationViewController::initWithTransaction(t);
        // The closure keeps the last sender and appends each result, so results.size() counts how
        // often the dialog reported closing.
        dialog->setOnViewControllerClosed([this](const kv::ObjectPtr& sender, const kv::Value& result) {
            closedSender = sender;
            results.push_back(result);
        });
        root->presentModalViewController(dialog, true);
        // Lets the animated presentation finish; without this, dialogShown could still read false.
        driver.settle();
        EXPECT_TRUE(dialogShown());
        return dialog;
    }

    // True while nav has a controller presented; tests use it after Cancel, back or OK to see that
    // the dialog went away.
    bool dialogShown() const { return nav->presentedViewController() != nullptr; }

    std::shared_ptr<kv::ui::ViewController> root;
    std::shared_ptr<Listener> listener;
    kv::ObjectPtr closedSender;
    std::vector<kv::Value> results;
};

TEST_P(ConfirmationDialogTest, ShowsTheTransferAndOnlyTheDemandedCodeAsSecretDigits) {
    auto t = executedTransfer();
    ASSERT_TRUE(t);
    auto dialog = present(t);
    auto page = dialog->page();
    ASSERT_TRUE(page);

    // The header key for an NFT transfer, which is the same key titleKeyForType(3) gives in the
    // last test.
    EXPECT_EQ(dialog->MyHeaderText()->text(), text("HT.Confirmation.NFT"));
    // On the Persian run the account number is expected with Persian-shaped digits and its dashes
    // kept.
    const std::string source = persian ? "۰۲۰۱-۴۴۵۵۶۶۷-۱" : "0201-4455667-1";
    EXPECT_EQ(page->lblSourceNumber->text(), source);
    EXPECT_FALSE(page->lblTargetName->text().empty());  // the owner the bank named
    EXPECT_EQ(page->lblTargetName->text(), t->Target()->Tag().asText());
    // Only checks that the grouped amount appears somewhere in the label, not that the label is
    // exactly that text.
    EXPECT_NE(page->lblAmount->text().find(persian ? "۱,۵۰۰,۰۰۰" : "1,500,000"), std::string::npos);

    // The demo bank demands the second password for a deposit transfer.
    EXPECT_FALSE(page->txtSecurityCodeA->isHidden());
    // Fields B and C stay hidden because the default first-phase answer demands only the second
    // password.
    EXPECT_TRUE(page->txtSecurityCodeB->isHidden());
    EXPECT_TRUE(page->txtSecurityCodeC->isHidden());
    for (auto& field : {page->txtSecurityCodeA, page->txtSecurityCodeB, page->txtSecurityCodeC})
        EXPECT_TRUE(field->TextCoeur()->isSecureTextEntry());
    // The second password, the one-time password and the ticket are digits on the number pad.
    EXPECT_EQ(page->txtSecurityCodeA->TextCoeur()->keyboardType(), kv::ui::KeyboardType::NumberPad);
    // The hidden fields are also set up as number pads, so revealing them later does not change
    // their keyboard.
    EXPECT_EQ(page->txtSecurityCodeB->TextCoeur()->keyboardType(), kv::ui::KeyboardType::NumberPad);
    EXPECT_EQ(page->txtSecurityCodeC->TextCoeur()->keyboardType(), kv::ui::KeyboardType::NumberPad);
    EXPECT_EQ(page->txtSecurityCodeA->TextCoeur()->placeholder(), text("Confirmation.Security.Code.A"));

    // Typed on the drawn pad, as a finger would; the pad has no letters, and
    // letters from the desktop's keyboard are refused.
    driver.focus(page->txtSecurityCodeA->TextCoeur());
    // The pad has no letter key, so tapping one fails and nothing is entered.
    EXPECT_FALSE(driver.tapKey("P"));
    for (const char* key : persian ? std::vector<const char*>{"۲", "۴"} : std::vector<const char*>{"2", "4"})
        EXPECT_TRUE(driver.tapKey(key)) << key;
    // Typing from the desktop keyboard is refused for non-digits, and the value stays "24".
    EXPECT_FALSE(driver.type(page->txtSecurityCodeA->TextCoeur(), "w("));
    EXPECT_EQ(page->txtSecurityCodeA->Value().value_or(""), "24");
    shoot("confirmation-one-code");
}

TEST_P(ConfirmationDialogTest, ASecondPasswordThatCannotBeSentIsRefusedNamingItsField) {
    auto t = executedTransfer();
    ASSERT_TRUE(t);
    auto dialog = present(t);
    auto page = dialog->page();
    // The expected refusal is built from the field's placeholder key, so the alert names the field
    // it refuses.
    const std::string refusal = refusalOf("Confirmation.Security.Code.A");
    // Each string holds a space, a '#', a ':', a comma or a Unicode right-to-left override
    // character.
    for (const char* bad : {"ab 12", "ab#1", "ab:1", "ab,1", "12\u202e34"}) {
        // setText bypasses the keyboard filtering seen in the first test, so only the check made
        // on OK can refuse these.
        page->txtSecurityCodeA->TextCoeur()->setText(bad);
        // Asserted because the later checks mean nothing if the OK button was never found and
        // tapped.
        ASSERT_TRUE(driver.tapText(text("Confirmation.Button.OK")));
        driver.settle();
        EXPECT_EQ(alertText(), refusal) << bad;
        pressAlertButton(0);
        EXPECT_TRUE(dialogShown());
        // After each refusal the transaction still holds an empty PIN: a rejected code is never
        // handed over.
        EXPECT_EQ(t->ConfirmationArgs()->PIN(), "");
    }
    // Across all five refusals, the close closure was never called.
    EXPECT_TRUE(results.empty());
}

TEST_P(ConfirmationDialogTest, OkChecksOnlyTheDemandedCodeThenHandsTheCodesOverAndTheTransferIsConfirmed) {
    auto t = executedTransfer();
    ASSERT_TRUE(t);
    auto dialog = present(t);
    auto page = dialog->page();

    // With every field empty, OK checks only field A, since B and C are not demanded, and it
    // alerts with A's validation text.
    ASSERT_TRUE(driver.tapText(text("Confirmation.Button.OK")));
    driver.settle();
    EXPECT_EQ(alertText(), text("Security.Code.A.Validation"));
    EXPECT_TRUE(dialogShown());
    pressAlertButton(0);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(results.empty());

    driver.type(page->txtSecurityCodeA->TextCoeur(), "2468");
    driver.resignFocus();
    ASSERT_TRUE(driver.tapText(text("Confirmation.Button.OK")));
    driver.settle();
    EXPECT_FALSE(dialogShown());
    ASSERT_EQ(results.size(), 1u);
    // A confirming close reports a dictionary whose only entry is Confirmed set to true.
    EXPECT_EQ(results[0], kv::Value(kv::Dictionary{{"Confirmed", kv::Value(true)}}));
    // The close is reported with the page as sender, not with the dialog controller.
    EXPECT_EQ(closedSender, page);
    EXPECT_EQ(t->ConfirmationArgs()->PIN(), "2468");
    // The codes that were not demanded are handed over as empty strings.
    EXPECT_EQ(t->ConfirmationArgs()->OTP(), "");
    EXPECT_EQ(t->ConfirmationArgs()->Ticket(), "");
    // The typed code is wiped from the field once it has been handed to the transaction.
    EXPECT_TRUE(page->txtSecurityCodeA->TextCoeur()->text().empty());

    // The dialog only stores the codes; this test starts the second phase itself, as a transfer
    // screen would.
    t->confirm();
    ASSERT_TRUE(runUntil([&] { return listener->confirmed || listener->error; }));
    EXPECT_TRUE(listener->confirmed);
    auto tar = commandsWith("tar");
    ASSERT_EQ(tar.size(), 1u);
    EXPECT_EQ(tar[0].words.at(4), "2468");  // tar <request id> <second password> ...
    // The typed code reaches the bank command but never the captured log.
    EXPECT_FALSE(log_.contains("2468"));
}

TEST_P(ConfirmationDialogTest, CancelAndBackWriteNothingAndTellNobody) {
    auto t = executedTransfer();
    ASSERT_TRUE(t);
    // Both ways of leaving are tried on the same transaction, so results and PIN must stay
    // untouched across both rounds.
    for (bool viaCancel : {true, false}) {
        auto dialog = present(t);
        auto page = dialog->page();
        driver.type(page->txtSecurityCodeA->TextCoeur(), "9999");
        driver.resignFocus();
        if (viaCancel) driver.tapText(text("Confirmation.Button.Cancel"));
        else driver.tap(dialog->MyHeaderItemA());
        driver.settle();
        EXPECT_FALSE(dialogShown());
        EXPECT_TRUE(results.empty());
        // Although 9999 was typed, leaving without OK hands nothing to the transaction.
        EXPECT_EQ(t->ConfirmationArgs()->PIN(), "");
    }
    // Because nothing was confirmed, no second-phase command was ever sent.
    EXPECT_TRUE(commandsWith("tar").empty());
}

TEST_P(ConfirmationDialogTest, WithTheKeyboardUpCancelAndOkStayAtHandAndATapBesideTheFieldsPutsItAway) {
    // Replaces the demo bank's answer to the first phase so that the second password and the
    // one-time password are demanded; this reveals field B.
    dispatcher_.setAnswer("at", 3, [](sim::CommandContext&) {
        auto answer = sim::bank::successful<DODepositTransfer>();
        answer->setSecondPasswordConstraint(true);
        answer->setOtpConstraint(true);
        answer->setDestinationDepositOwner("Sara Ahmadi");
        answer->setRequestId(78);
        return sim::bank::reply(*answer);
    });
    auto t = executedTransfer();
    ASSERT_TRUE(t);
    // The keyboard top is read again on each call because the keyboard frame changes as fields
    // gain focus.
    const auto keyboardTop = [] { return kv::ui::TestDriverInput::keyboardState().frame.minY(); };
    // Passing nullptr converts the view's bounds out of its own coordinates, so the different
    // views can be compared against the keyboard frame.
    const auto windowFrame = [](const kv::ui::ViewPtr& v) { return v->convertRectToView(v->bounds(), nullptr); };
    // The letters (second password) and the number pad (one-time password).
    for (const bool letters : {true, false}) {
        SCOPED_TRACE(letters ? "letters" : "number pad");
        // Cancel, then OK, each tapped while the keyboard is up.
        for (const bool ok : {false, true}) {
            // The same executed transaction is presented again in each round, with a new dialog
            // each time.
            auto dialog = present(t);
            auto page = dialog->page();
            auto field = (letters ? page->txtSecurityCodeA : page->txtSecurityCodeB)->TextCoeur();
            ASSERT_TRUE(driver.focus(field));
            driver.settle();
            ASSERT_TRUE(kv::ui::TestDriverInput::keyboardState().announced);
            auto okButton = driver.viewWithText(text("Confirmation.Button.OK"));
            auto cancel = driver.viewWithText(text("Confirmation.Button.Cancel"));
            ASSERT_TRUE(okButton && cancel);
            // The field and both buttons lie above the keyboard.
            for (const auto& v : {kv::ui::ViewPtr(field), okButton, cancel})
                EXPECT_LE(windowFrame(v).maxY(), keyboardTop()) << v->toString();
            // The Cancel round leaves at once; the continue skips the typing and confirming that
            // the OK round does.
            if (!ok) {
                if (letters) shoot("confirmation-keyboard-up");
                EXPECT_TRUE(driver.tapText(text("Confirmation.Button.Cancel")));
                driver.settle();
                EXPECT_FALSE(dialogShown());
                EXPECT_TRUE(results.empty());
                continue;
            }
            driver.type(page->txtSecurityCodeA->TextCoeur(), "2468");
            driver.type(page->txtSecurityCodeB->TextCoeur(), "135790");
            // Focus is put back on the field under test so the keyboard is up when OK is tapped.
            driver.focus(field);
            ASSERT_TRUE(kv::ui::TestDriverInput::keyboardState().visible);
            EXPECT_TRUE(driver.tapText(text("Confirmation.Button.OK")));
            driver.settle();
            EXPECT_FALSE(dialogShown());
            ASSERT_EQ(results.size(), 1u);
            // Cleared so that the next round's size check counts only its own close.
            results.clear();
        }
    }
    // The last OK round handed over the one-time password typed in field B.
    EXPECT_EQ(t->ConfirmationArgs()->OTP(), "135790");

    // A tap on the page beside the fields puts the keyboard away, and the
    // page gets back its height.
    auto dialog = present(t);
    auto page = dialog->page();
    // Height taken before any field has focus, as the baseline the page must return to.
    const double height = page->MyScroller()->frame().height();
    driver.focus(page->txtSecurityCodeA->TextCoeur());
    driver.settle();
    // With the keyboard up, the scroller is shorter than the baseline.
    EXPECT_LT(page->MyScroller()->frame().height(), height);
    // The amount label is a tap beside the fields, not on any field or button.
    EXPECT_TRUE(driver.tap(page->lblAmount));
    driver.settle();
    EXPECT_FALSE(kv::ui::TestDriverInput::keyboardState().visible);
    EXPECT_FALSE(kv::ui::TestDriverInput::keyboardState().announced);
    EXPECT_EQ(page->MyScroller()->frame().height(), height);
    EXPECT_TRUE(dialogShown()) << "the tap only put the keyboard away";
}

TEST_P(ConfirmationDialogTest, AllThreeCodesDemandedAreAllShownAndCheckedInOrder) {
    // Demands all three codes, so fields A, B and C are all shown.
    dispatcher_.setAnswer("at", 3, [](sim::CommandContext&) {
        auto answer = sim::bank::successful<DODepositTransfer>();
        answer->setSecondPasswordConstraint(true);
        answer->setOtpConstraint(true);
        answer->setTicketConstraint(true);
        answer->setDestinationDepositOwner("Sara Ahmadi");
        answer->setRequestId(77);
        return sim::bank::reply(*answer);
    });
    // A different amount from the default, so this transfer is executed on its own terms.
    auto t = executedTransfer(250000);
    ASSERT_TRUE(t);
    auto dialog = present(t);
    auto page = dialog->page();
    for (auto& field : {page->txtSecurityCodeA, page->txtSecurityCodeB, page->txtSecurityCodeC})
        EXPECT_FALSE(field->isHidden());
    EXPECT_EQ(page->lblTargetName->text(), "Sara Ahmadi");

    driver.type(page->txtSecurityCodeA->TextCoeur(), "2468");
    // Calls the OK handler directly instead of tapping. Each call alerts with the text of the
    // first demanded field still empty, in the order A, B, C.
    page->btnOK_Clicked(nullptr);
    driver.settle();
    EXPECT_EQ(alertText(), text("Security.Code.B.Validation"));
    pressAlertButton(0);
    driver.type(page->txtSecurityCodeB->TextCoeur(), "135790");
    page->btnOK_Clicked(nullptr);
    driver.settle();
    EXPECT_EQ(alertText(), text("Security.Code.C.Validation"));
    pressAlertButton(0);
    driver.type(page->txtSecurityCodeC->TextCoeur(), "4411");
    driver.resignFocus();
    shoot("confirmation-three-codes");
    page->btnOK_Clicked(nullptr);
    driver.settle();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(t->ConfirmationArgs()->OTP(), "135790");
    EXPECT_EQ(t->ConfirmationArgs()->Ticket(), "4411");
}

// Not parameterised by language. Types 5 and 6 share one title key.
TEST(ConfirmationDialogTitles, ByType) {
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(1), "HT.Confirmation.ACH");
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(2), "HT.Confirmation.RTG");
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(3), "HT.Confirmation.NFT");
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(4), "HT.Confirmation.SOT");
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(5), "HT.Confirmation.CFT");
    EXPECT_STREQ(WEConfirmationViewController::titleKeyForType(6), "HT.Confirmation.CFT");
}

// The language codes each TEST_P runs with; the tests' persian branches expect Persian-shaped
// digits on one of the two runs.
INSTANTIATE_TEST_SUITE_P(Languages, ConfirmationDialogTest, ::testing::Values("fa", "en"));

}  // namespace
