// The utility-bill form against the demo bank: the checks in order, the
// typing limits, the first phase, the confirmation, the paid bill and its
// record in the payment history's table.
#include <sqlite3.h>

#include "halvik/Core/USString.h"
#include "j2c/DataObjects/DOCardBillPayment.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMUtilityBillRepository.h"
#include "src/View/VWItemViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVShopingViewList.h"
#include "src/Wapp/Viewers/Payment/WVShopingsViewController.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/payment/PaymentFlowSupport.h"
#include "tests/support/StorageFaults.h"

namespace paymentflow {
namespace {

class BillFlow : public PaymentFlow {
protected:
    void SetUp() override {
        PaymentFlow::SetUp();
        if (HasFatalFailure()) return;
        screen = push<WVBillingsViewController>();
        page = screen->page();
        ASSERT_TRUE(page);
    }
    void typeInto(const std::shared_ptr<GTTextField>& field, const std::string& digits) {
        driver.focus(field->TextField());
        driver.type(digits);  // the gadget applies the edit itself
        driver.settle();
    }
    // Picks the card in the list-only chooser the card row opens.
    void pickCard() {
        driver.tap(page->btnSource);
        driver.settle();
        tapChooserRowOf<OMCard>(kCard);
        ASSERT_EQ(screen->Card(), card);
    }
    void fillIn(const std::string& billingId, const std::string& paymentId) {
        typeInto(page->txtBillingId, billingId);
        typeInto(page->txtPaymentId, paymentId);
        pickCard();
    }
    std::shared_ptr<WVConfirmsViewController> lookUp() {
        driver.tap(page->btnPayment);
        EXPECT_TRUE(runUntil([&] { return presented() != nullptr || alertText().has_value(); }));
        driver.settle();
        return std::dynamic_pointer_cast<WVConfirmsViewController>(presented());
    }

    std::shared_ptr<WVBillingsViewController> screen;
    std::shared_ptr<WVBillingsViewPage> page;
    kvtest::FullStorage storage_;
};

TEST_P(BillFlow, ChecksRunInOrderAndTheIdsStopAtTheirLengths) {
    look("bill-form");
    const std::vector<std::string> expected{"Billing.Validation.BillingId", "Billing.Validation.PaymentId",
                                            "Billing.Validation.Card"};
    for (size_t step = 0; step < expected.size(); ++step) {
        driver.tap(page->btnPayment);
        driver.settle();
        ASSERT_EQ(alertText(), text(expected[step])) << step;
        ASSERT_TRUE(pressAlertButton(0));
        if (step == 0) typeInto(page->txtBillingId, "12345678901234567");
        if (step == 1) typeInto(page->txtPaymentId, "12345678901234");
    }
    EXPECT_EQ(page->txtBillingId->Value(), "1234567890123456");  // the 17th digit refused
    EXPECT_EQ(page->txtPaymentId->Value(), "1234567890123");     // the 14th digit refused
    EXPECT_EQ(received("cbp"), 0u);
    // Separators and letters never reach the field.
    page->txtPaymentId->TextCoeur()->setText("");
    typeInto(page->txtPaymentId, "12 #:,a3");
    EXPECT_EQ(page->txtPaymentId->Value(), "123");
    EXPECT_FALSE(page->btnBarcode->isEnabled());
}

TEST_P(BillFlow, ALookedUpBillIsConfirmedPaidAndKeptForTheHistory) {
    giveSecrets();
    fillIn("1234567890113", "185000127");
    look("bill-form-filled");
    auto dialog = lookUp();
    ASSERT_TRUE(dialog) << alertText().value_or("no alert");
    EXPECT_EQ(received("cbp"), 1u);
    auto confirm = dialog->page();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->lblBillInfo->text(), WAHelper::translateFromBlock("BillType", "1"));
    EXPECT_NE(confirm->lblBillInfo->text(), "?");
    EXPECT_EQ(confirm->lblCardNumber->text(), USString::persianizeDigitsInString(kCard));
    EXPECT_EQ(confirm->lblAmount->text(), WAHelper::decorateAmount(kv::Decimal::fromDouble(185000), card->Currency()));
    look("bill-confirm");

    driver.tap(confirm->btnAccept);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(received("ar"), 1u);
    const auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->countByType(TransactionType::PaymentBill), 1u);
    auto record = history->getByType(TransactionType::PaymentBill, 0);
    EXPECT_EQ(record->Source(), card);
    EXPECT_EQ(record->TargetTag(), "1");
    EXPECT_EQ(record->Amount().toString(), "185000");
    ASSERT_FALSE(record->ReferralNumber().empty());
    EXPECT_EQ(alertText(),
              text("Payment.Msg.Success") + "\n" + USString::persianizeDigitsInString(record->ReferralNumber()));
    look("bill-paid");
    ASSERT_TRUE(pressAlertButton(0));
    ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));

    // Its receipt in the payment history names the bill's type, not its
    // code, and shows the bill's two ids; the ids are kept across a restart.
    OMBillPaymentRepository::freeCurrent();
    OMUtilityBillRepository::freeCurrent();
    OMTransactionRepository::freeCurrent();
    auto payments = push<WVShopingsViewController>();
    auto list = std::dynamic_pointer_cast<WVShopingViewList>(payments->ViewPage());
    ASSERT_TRUE(list);
    ASSERT_TRUE(driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(0, 0)));
    driver.settle();
    auto receipt = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(receipt && receipt->ViewPage());
    auto& rows = *receipt->ViewPage();
    const auto digits = [](const std::string& text) { return USString::persianizeDigitsInString(text); };
    EXPECT_EQ(flowtest::infoValue(rows, "BillType"), WAHelper::translateFromBlock("BillType", "1"));
    EXPECT_EQ(flowtest::infoValue(rows, "BillingId"), digits("1234567890113"));
    EXPECT_EQ(flowtest::infoValue(rows, "PaymentId"), digits("185000127"));
    EXPECT_EQ(flowtest::infoValue(rows, "Source"), digits(kCard));
    EXPECT_EQ(flowtest::infoValue(rows, "ReferralNumber"), digits(record->ReferralNumber()));
    EXPECT_EQ(flowtest::infoValue(rows, "Target"), std::nullopt) << "no account stands for a bill";
    for (const auto& row : flowtest::infoRows(rows)) {
        EXPECT_FALSE(row.title.empty()) << row.property;
        EXPECT_NE(row.value, digits("1")) << row.title << ": a bill type code is never shown";
    }
    look("bill-receipt");
}

// The customer leaves the form while the payment is on its way: the paid
// bill is kept once all the same, the closed form still says so, and is
// freed once the customer has read it.
TEST_P(BillFlow, AFormClosedBeforeTheAnswerStillKeepsThePaidBillOnce) {
    giveSecrets();
    fillIn("1234567890113", "185000127");
    auto dialog = lookUp();
    ASSERT_TRUE(dialog) << alertText().value_or("no alert");
    driver.tap(dialog->page()->btnAccept);
    dialog.reset();
    std::weak_ptr<WVBillingsViewController> closed = screen;
    page.reset();
    screen.reset();
    app->NavigationController()->popViewControllerAnimated(false);
    ASSERT_EQ(stack().size(), 2u);
    // Recorded before it went, pending until the answer.
    ASSERT_EQ(OMTransactionRepository::Current()->countByType(TransactionType::PaymentBill), 1u);
    EXPECT_TRUE(OMTransactionRepository::Current()->getByType(TransactionType::PaymentBill, 0)->isOutcomePending());

    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(received("ar"), 1u);
    const auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->countByType(TransactionType::PaymentBill), 1u);
    EXPECT_FALSE(history->getByType(TransactionType::PaymentBill, 0)->isOutcomeUnknown());
    EXPECT_EQ(alertText(), text("Payment.Msg.Success") + "\n" +
                               USString::persianizeDigitsInString(
                                   history->getByType(TransactionType::PaymentBill, 0)->ReferralNumber()));
    ASSERT_TRUE(pressAlertButton(0));
    EXPECT_EQ(stack().size(), 2u);
    EXPECT_TRUE(closed.expired());
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(history->countByType(TransactionType::PaymentBill), 1u);
}

// The phone cannot record the payment before it goes: nothing is sent, and
// the customer is told that nothing was paid, and why where the storage is
// the cause (a nearly full one takes the check before the first phase, and
// not the record). When it records it first but cannot store its
// confirmation, the bank pays, the customer is told that the bank did pay,
// and the record stays, of unknown outcome.
TEST_P(BillFlow, ABillThatCannotBeRecordedIsNotPaidAndOnePaidButNotStoredSaysSo) {
    giveSecrets();
    fillIn("1234567890113", "185000127");
    const auto run = [](const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
    };
    const auto refuse = [&](const std::string& write) {
        return [&, write] {
            run("CREATE TRIGGER refuse BEFORE " + write + " ON transactions BEGIN SELECT RAISE(ABORT, 'full'); END;");
        };
    };
    struct Case {
        const char* what;
        std::function<void()> fault, mend;
        const char* said;
        bool paid;
        const char* picture;
    };
    const Case cases[] = {
        {"its record refused", refuse("INSERT"), [&] { run("DROP TRIGGER refuse"); }, "Transaction.NotRecorded", false,
         "bill-not-recorded"},
        {"a storage with 12 KB left", [&] { storage_.fill(documents_, 12 * 1024); }, [&] { storage_.empty(); },
         "Transaction.NotRecorded.StorageFull", false, "bill-not-recorded-storage-full"},
        {"its confirmation's record refused", refuse("UPDATE"), [&] { run("DROP TRIGGER refuse"); },
         "Transaction.DoneNotStored", true, "bill-paid-not-stored"},
    };
    const auto history = OMTransactionRepository::Current();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = lookUp();
        ASSERT_TRUE(dialog) << alertText().value_or("no alert");
        const size_t paid = received("ar");
        const size_t recorded = history->countByType(TransactionType::PaymentBill);
        c.fault();
        driver.tap(dialog->page()->btnAccept);
        ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
        // The check before the first phase passes at this size: only the
        // record's failure says why.
        const bool checkPasses = DTDataContext::Current()->storage() == DTStorage::Writable;
        c.mend();
        EXPECT_TRUE(checkPasses);
        EXPECT_EQ(alertText(), text(c.said));
        EXPECT_NE(text(c.said), c.said);
        look(c.picture);
        EXPECT_EQ(received("ar"), paid + (c.paid ? 1 : 0));
        ASSERT_EQ(history->countByType(TransactionType::PaymentBill), recorded + (c.paid ? 1 : 0));
        if (c.paid) EXPECT_TRUE(history->getByType(TransactionType::PaymentBill, 0)->isOutcomeUnknown());
        ASSERT_TRUE(pressAlertButton(0));
        driver.settle();
    }
}

// The bank pays the bill and the answer is lost: the outcome is unknown, the
// confirmation is not sent again, and the bill is paid once (asking again is
// refused as paid).
TEST_P(BillFlow, ALostConfirmationAnswerIsAnUnknownOutcomeAndTheBillIsPaidOnce) {
    giveSecrets();
    fillIn("1234567890113", "185000127");
    dispatcher_.scriptFault(sim::Fault::dropConnection("ar").afterTheBankActs());
    auto dialog = lookUp();
    ASSERT_TRUE(dialog) << alertText().value_or("no alert");
    driver.tap(dialog->page()->btnAccept);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
    look("bill-unknown-outcome");
    ASSERT_TRUE(pressAlertButton(0));
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(received("ar"), 1u);
    // The form stands no longer ready: the payment id, which carries the amount, is cleared.
    EXPECT_EQ(page->txtPaymentId->Value().value_or(""), "");
    auto record = OMTransactionRepository::Current()->lastItem();
    ASSERT_TRUE(record && record->isOutcomeUnknown());
    EXPECT_EQ(record->Type(), TransactionType::PaymentBill);

    // Only the same bill again asks first, before anything goes: its billing
    // id with its payment id. The same billing id with another payment id
    // (the next period's bill) is another bill, whose first phase goes at
    // once; the bank knows no such bill here and says so.
    const struct {
        const char* paymentId;
        bool asks;
    } again[] = {{"92000125", false}, {"185000127", true}};
    for (const auto& c : again) {
        SCOPED_TRACE(c.paymentId);
        page->txtPaymentId->TextCoeur()->setText("");
        typeInto(page->txtPaymentId, c.paymentId);
        const size_t lookedUp = received("cbp");
        EXPECT_FALSE(lookUp());
        ASSERT_TRUE(alertText());
        if (c.asks) {
            EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
            EXPECT_EQ(received("cbp"), lookedUp);
        } else {
            EXPECT_NE(alertText()->find(text("Payment.Msg.Failure")), std::string::npos) << *alertText();
            EXPECT_EQ(received("cbp"), lookedUp + 1);
            ASSERT_TRUE(pressAlertButton(0));
        }
    }
    // Yes sends its command, which the bank refuses as paid.
    const size_t lookedUp = received("cbp");
    ASSERT_TRUE(pressAlertButton(0));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(received("cbp"), lookedUp + 1);
    EXPECT_FALSE(presented());
    EXPECT_EQ(received("ar"), 1u);
    ASSERT_TRUE(pressAlertButton(0));
    driver.settle();

    // Its receipt names the bill as a paid one's does: its type, both ids
    // and the card, with the outcome where the bank's reference would be.
    auto payments = push<WVShopingsViewController>();
    auto list = std::dynamic_pointer_cast<WVShopingViewList>(payments->ViewPage());
    ASSERT_TRUE(list);
    ASSERT_TRUE(driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(0, 0)));
    driver.settle();
    auto receipt = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(receipt && receipt->ViewPage());
    auto& rows = *receipt->ViewPage();
    const auto digits = [](const std::string& text) { return USString::persianizeDigitsInString(text); };
    EXPECT_EQ(flowtest::infoValue(rows, "BillType"), WAHelper::translateFromBlock("BillType", "1"));
    EXPECT_EQ(flowtest::infoValue(rows, "BillingId"), digits("1234567890113"));
    EXPECT_EQ(flowtest::infoValue(rows, "PaymentId"), digits("185000127"));
    EXPECT_EQ(flowtest::infoValue(rows, "Source"), digits(kCard));
    EXPECT_EQ(flowtest::infoValue(rows, "ReferralNumber"), text("Transaction.Outcome.Unknown"));
    look("bill-unknown-outcome-receipt");
}

TEST_P(BillFlow, RejectingTheConfirmationSendsNothingMoreAndKeepsTheForm) {
    giveSecrets();
    fillIn("1234567890113", "185000127");
    auto dialog = lookUp();
    ASSERT_TRUE(dialog);
    driver.tap(dialog->page()->btnReject);
    driver.settle();
    kv::RunLoop::Current().advance(5);
    driver.settle();
    EXPECT_FALSE(presented());
    EXPECT_EQ(received("ar"), 0u);
    EXPECT_EQ(OMTransactionRepository::Current()->countByType(TransactionType::PaymentBill), 0u);
    EXPECT_EQ(page->txtBillingId->Value(), "1234567890113");
    EXPECT_EQ(stack().back(), "WVBillingsViewController");
}

TEST_P(BillFlow, AnUnknownBillTypeShowsAQuestionMarkAndAFailureShowsTheMessage) {
    giveSecrets();
    dispatcher_.setAnswer("cbp", 6, [](sim::CommandContext&) {
        DOCardBillPayment answer;
        answer.setSuccess(true);
        answer.setId(77);
        answer.setType(kv::Value(std::string("99")));
        answer.setAmount(5000.0);
        return sim::Dispatcher::answerWith(answer);
    });
    fillIn("1234567890113", "185000127");
    auto dialog = lookUp();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->page()->lblBillInfo->text(), "?");
    driver.tap(dialog->page()->btnReject);
    driver.settle();

    dispatcher_.scriptFault(sim::Fault::serverError("BillNotFound", "cbp"));
    driver.tap(page->btnPayment);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_NE(alertText()->find(text("Payment.Msg.Failure")), std::string::npos);
    EXPECT_FALSE(presented());
}

TEST_P(BillFlow, ACardWithoutItsSecretsAsksForThemAndBackSendsNothing) {
    fillIn("1234567890113", "185000127");
    ASSERT_FALSE(card->IsAccessible());
    driver.tap(page->btnPayment);
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<DGCardSecurityViewController>(presented());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Core(), card);
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    kv::RunLoop::Current().advance(5);
    driver.settle();
    EXPECT_FALSE(presented());
    EXPECT_EQ(received("cbp"), 0u);
    EXPECT_FALSE(alertText().has_value());
}

INSTANTIATE_TEST_SUITE_P(Languages, BillFlow, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace paymentflow
