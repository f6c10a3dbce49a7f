// Typing around the modals of the transfer screens: digits typed right after
// the source picker closed land in the field being edited before it opened,
// and on the confirmation the field the second-password check focuses takes
// the first tap and the digits after it.
#include <memory>
#include <string>

#include "halvik/Core/USString.h"
#include "platform/ui/Keyboard.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

using kv::ui::TestDriverInput;

class Listener : public OMTransactionEventHandler {
public:
    void onCommandStarted() override {}
    void onCommandCompleted(const OMTransactionPtr&) override { executed = true; }
    void onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr&) override { failed = true; }
    void onConfirmStarted() override {}
    void onConfirmCompleted(const OMTransactionPtr&) override {}
    void onConfirmException(const OMTransactionPtr&, const kv::ExceptionPtr&) override {}
    bool executed = false, failed = false;
};

class ModalFocusFlowTest : public transfertest::TransferScreenFixture,
                           public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        root = std::make_shared<kv::ui::ViewController>();
        startWithDeposits(GetParam(), root);
    }
    // The digits as the customer's keyboard types them in this language.
    static std::string digits(const std::string& ascii) { return USString::persianizeDigitsInString(ascii); }
    std::shared_ptr<kv::ui::ViewController> root;
};

}  // namespace

TEST_P(ModalFocusFlowTest, DigitsTypedRightAfterTheSourcePickerClosedLandInTheFieldBeingEdited) {
    auto screen = WETransferRTGViewController::initWithSource(nullptr);
    nav->pushViewController(screen, true);
    driver.settle();
    auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(screen->ViewPageA());
    ASSERT_TRUE(page);
    auto iban = page->txtTarget->TextField();
    // The gadget takes each digit in itself, so the driver's own answer says nothing here.
    driver.type(iban, "1609");
    ASSERT_EQ(page->txtTarget->IBAN(), "IR1609");

    // The source picker over the form takes the keyboard; a deposit is picked.
    ASSERT_TRUE(driver.tap(page->btnSource->btnButton()));
    driver.settle();
    auto chooser = std::dynamic_pointer_cast<VWListViewController>(modal());
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(iban->isFirstResponder());
    ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(0, 0)));
    EXPECT_EQ(modal(), nullptr);
    EXPECT_FALSE(page->btnSource->Value().value_or("").empty());

    // Right after, without a tap: the field has the focus and the keyboard again.
    EXPECT_TRUE(iban->isFirstResponder());
    EXPECT_TRUE(TestDriverInput::keyboardState().announced);
    driver.type("9000");
    EXPECT_TRUE(driver.tapKey(persian ? "۰" : "0"));
    EXPECT_EQ(page->txtTarget->IBAN(), "IR160990000");
    shoot("rtgs-typed-after-picker");
}

TEST_P(ModalFocusFlowTest, AfterTheSecondPasswordAlertTheFirstTapOnTheFieldTakesTheDigits) {
    auto listener = std::make_shared<Listener>();
    auto t = OMTransaction::initWithTransactionType(TransactionType::TransferNFT, listener);
    t->setSource(deposit("0201-4455667-1"));
    t->setTarget(deposit("0201-4455667-2"));
    t->setAmount(kv::Decimal(1500000));
    t->execute();
    ASSERT_TRUE(runUntil([&] { return listener->executed || listener->failed; }));
    ASSERT_TRUE(listener->executed);
    auto dialog = WEConfirmationViewController::initWithTransaction(t);
    root->presentModalViewController(dialog, true);
    driver.settle();
    auto field = dialog->page()->txtSecurityCodeA->TextCoeur();

    for (bool editedFirst : {false, true}) {
        SCOPED_TRACE(editedFirst ? "typed into first" : "confirmed at once");
        if (editedFirst) ASSERT_TRUE(driver.focus(field));
        ASSERT_TRUE(driver.tapText(text("Confirmation.Button.OK")));
        driver.settle();
        ASSERT_EQ(alertText(), text("Security.Code.A.Validation"));
        ASSERT_TRUE(pressAlertButton(0));
        EXPECT_FALSE(alertText());
        // The first tap, on the field where it shows now, keeps it edited
        // with the pad up, and what is typed after it lands.
        ASSERT_TRUE(driver.tap(field));
        EXPECT_TRUE(field->isFirstResponder());
        EXPECT_TRUE(TestDriverInput::keyboardState().announced);
        EXPECT_EQ(TestDriverInput::keyboardState().type, kv::ui::KeyboardType::NumberPad);
        EXPECT_TRUE(driver.tapKey(persian ? "۲" : "2"));
        driver.type(digits("468"));
        EXPECT_EQ(dialog->page()->txtSecurityCodeA->Value().value_or(""), "2468");
        if (!editedFirst) shoot("confirmation-typed-after-alert");
        field->setText("");
        ASSERT_TRUE(driver.resignFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ModalFocusFlowTest, ::testing::Values("fa", "en"));
