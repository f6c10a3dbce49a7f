/*
 * Tests bill payment's two phases against the fixture's simulated bank. execute sends the bill
 * command "cbp" with the card. Only after the listener has seen commandCompleted does confirm send
 * "ar" with the payment's request tag. The listener records events in order, and each test waits
 * on their running count: 2 after the command, 4 after the confirmation. Calls made while an
 * exchange runs, or out of order, leave no events. Money moves and the card becomes accessible
 * only on a completed confirm, one biller is stored per billing id, and refusals leave the card
 * and balance as they were.
 */
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
#include "src/Core/ObjectModel/OMUtilityBillRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

class BillPaymentTest : public TwoPhaseFixture {
protected:
    void SetUp() override {
        TwoPhaseFixture::SetUp();
        // Loads the accounts so the sentinel card exists in the simulated bank and the
        // repositories.
        loadAccounts();
    }
    // The count is cumulative, so pass 2 to wait for the first phase and 4 to wait for both.
    bool waitForEvents(const std::shared_ptr<BillPaymentListener>& listener, size_t count) {
        return runUntil([&] { return listener->events.size() >= count; });
    }
    double cardBalance() {
        // Reads the balance from the simulated bank with the card's secrets, not from the OMCard,
        // so it shows what the bank holds.
        return bankCardBalance(Sentinels::CardNumber, Sentinels::CardPin, Sentinels::CardCvv, Sentinels::CardExpiry);
    }
    // Pays the bill through both phases; answers the listener.
    std::shared_ptr<BillPaymentListener> pay(const std::string& billingId, const std::string& paymentId,
                                             const OMCardPtr& card, std::shared_ptr<OMBillPayment>* out = nullptr) {
        auto listener = std::make_shared<BillPaymentListener>();
        auto payment = OMBillPayment::initWithBillingId(billingId, paymentId, listener);
        // The payment is handed out before execute, so a caller can inspect it even when a phase
        // fails.
        if (out) *out = payment;
        payment->execute(card);
        EXPECT_TRUE(waitForEvents(listener, 2));
        // A refused first phase ends the helper here, so confirm is called only after a completed
        // command.
        if (listener->events.back() != "commandCompleted") return listener;
        payment->confirm();
        EXPECT_TRUE(waitForEvents(listener, 4));
        return listener;
    }
};

TEST_F(BillPaymentTest, APaidBillMovesTheMoneyOnConfirmAndOpensTheCard) {
    auto card = sentinelCard();
    ASSERT_TRUE(card);
    // The card starts without accepted secrets; a completed confirm is what opens it.
    ASSERT_FALSE(card->IsAccessible());
    const double before = cardBalance();
    auto listener = std::make_shared<BillPaymentListener>();
    auto payment = OMBillPayment::initWithBillingId(kWaterBillingId, kWaterPaymentId, listener);
    ASSERT_TRUE(payment->UtilityBill());
    // The biller object exists at once, but it is stored only after the bank answers.
    EXPECT_FALSE(payment->UtilityBill()->isPersisted());
    EXPECT_EQ(payment->UtilityBill()->Code(), kWaterBillingId);

    payment->execute(card);
    payment->execute(card);  // dropped while the command runs
    payment->confirm();      // dropped too
    // The exchange is still running, which is why the two calls above leave no events and send one
    // cbp.
    EXPECT_TRUE(payment->isExchangeInProgress());
    ASSERT_TRUE(waitForEvents(listener, 2));
    ASSERT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    ASSERT_EQ(commandsWith("cbp").size(), 1u);
    // Words 7 and 8 of the cbp command carry the billing id and the payment id.
    EXPECT_EQ(commandsWith("cbp")[0].words[7], kWaterBillingId);
    EXPECT_EQ(commandsWith("cbp")[0].words[8], kWaterPaymentId);
    EXPECT_EQ(payment->Card(), card);
    EXPECT_EQ(payment->Amount().toString(), "185000");
    // The tag is above 4294967295, the largest 32-bit unsigned value, so it needs 64 bits.
    EXPECT_GT(std::stoll(payment->RequestTag()), INT64_C(4294967295));
    // The new biller is stored with the bill type the bank gave.
    ASSERT_TRUE(payment->UtilityBill()->isPersisted());
    // The bill type in the bank's answer, "1", becomes the new biller's name.
    EXPECT_EQ(payment->UtilityBill()->Name(), "1");
    EXPECT_EQ(OMUtilityBillRepository::Current()->count(), 1u);
    // Not paid yet, and the card's secrets not yet accepted.
    EXPECT_DOUBLE_EQ(cardBalance(), before);
    EXPECT_FALSE(card->IsAccessible());

    payment->confirm();
    ASSERT_TRUE(waitForEvents(listener, 4));
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmStarted", "confirmCompleted"}));
    // The listener was not called while the payment held its lock.
    EXPECT_FALSE(listener->lockHeldInCallback);
    ASSERT_EQ(commandsWith("ar").size(), 1u);
    // The confirmation names the first phase's request tag as its fourth word.
    EXPECT_EQ(commandsWith("ar")[0].words[3], payment->RequestTag());
    EXPECT_GT(std::stoll(payment->ReferralNumber()), INT64_C(4294967295));
    EXPECT_FALSE(DateExtender::isNull(payment->CommittedAt()));
    EXPECT_TRUE(card->IsAccessible());
    EXPECT_DOUBLE_EQ(cardBalance(), before - 185000);
    EXPECT_FALSE(payment->isExchangeInProgress());
    // The payment is stored with the bill's ids, found again by its reference number.
    EXPECT_TRUE(payment->isPersisted());
    EXPECT_EQ(OMBillPaymentRepository::Current()->getBySign(payment->ReferralNumber()), payment);
    // The billingid column holds the biller's row id, not the billing code.
    const auto rows = peek().rows("SELECT billingid, paymentid, referralnumber FROM billpayments");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{std::to_string(payment->UtilityBill()->Id()), kWaterPaymentId,
                                                 payment->ReferralNumber()}));
}

TEST_F(BillPaymentTest, OneBillerPerBillingIdKeepsItsFirstNameAcrossPaymentsAndRestarts) {
    auto card = sentinelCard();
    auto first = pay(kWaterBillingId, kWaterPaymentId, card);
    ASSERT_EQ(first->events.back(), "confirmCompleted");
    auto biller = OMUtilityBillRepository::Current()->getBySign(kWaterBillingId);
    ASSERT_TRUE(biller);
    // Renamed by hand; the next answer's bill type must not overwrite it.
    biller->setName("water");  // a later answer's type must not replace the stored name
    biller->saveChanges();

    std::shared_ptr<OMBillPayment> payment;
    auto second = pay(kWaterBillingId, kNextWaterPaymentId, card, &payment);
    ASSERT_EQ(second->events.back(), "confirmCompleted");
    // The repository hands back the same object, not a copy with equal values.
    EXPECT_EQ(payment->UtilityBill(), biller);
    EXPECT_EQ(OMUtilityBillRepository::Current()->count(), 1u);
    EXPECT_EQ(peek().rows("SELECT name, code FROM utilitybills"),
              (std::vector<std::vector<std::string>>{{"water", kWaterBillingId}}));

    // Two payments of a new billing id made before either is answered still store one biller.
    auto a = std::make_shared<BillPaymentListener>();
    auto b = std::make_shared<BillPaymentListener>();
    auto payA = OMBillPayment::initWithBillingId("2233445566223", "720000235", a);
    auto payB = OMBillPayment::initWithBillingId("2233445566223", "720000235", b);
    // Both payments are sent before either is answered, yet they end up sharing one new biller, so
    // the count becomes 2.
    payA->execute(card);
    payB->execute(card);
    ASSERT_TRUE(waitForEvents(a, 2) && waitForEvents(b, 2));
    EXPECT_EQ(a->events.back(), "commandCompleted");
    EXPECT_EQ(b->events.back(), "commandCompleted");
    EXPECT_EQ(payA->UtilityBill(), payB->UtilityBill());
    EXPECT_EQ(OMUtilityBillRepository::Current()->count(), 2u);

    // After a restart the billers load back and a known billing id finds its own.
    const int32_t id = biller->Id();
    // Dropping the repositories stands for a restart: the next Current() loads the billers back
    // from storage.
    OMRepository::freeCurrentRepositories();
    auto repository = OMUtilityBillRepository::Current();
    ASSERT_EQ(repository->count(), 2u);
    // A null listener is accepted when only the biller lookup matters.
    auto again = OMBillPayment::initWithBillingId(kWaterBillingId, "1", nullptr);
    ASSERT_TRUE(again->UtilityBill());
    EXPECT_EQ(again->UtilityBill()->Id(), id);
    EXPECT_EQ(again->UtilityBill()->Name(), "water");
    // By Code only: a billing id equal to a stored bill's type reaches no bill.
    EXPECT_EQ(repository->getBySign("2233445566223")->Name(), "2");
    // "2" is the second biller's stored name, not a code, so it finds nothing.
    EXPECT_EQ(repository->getBySign("2"), nullptr);
    EXPECT_EQ(repository->getBySign(""), nullptr);
}

TEST_F(BillPaymentTest, RefusalsReachTheirCallbacksAndLeaveTheCardAsItWas) {
    handler_->shutOnExpiry = false;
    struct Case {
        const char* what;
        std::function<void(sim::Dispatcher&)> script;
        const char* billingId;
        const char* paymentId;
        std::string failedEvent;
        std::string reason;
        bool ignorable;
    };
    const Case cases[] = {
        {"paid already", nullptr, "6677889900117", "64000161", "commandException", "", false},
        {"unknown bill", nullptr, "1111111111111", "1", "commandException", "", false},
        {"command expired",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("general_expireSession", "cbp")); },
         kWaterBillingId, kWaterPaymentId, "commandException", "general_expireSession", true},
        {"confirmation refused",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::serverError("bill_failed", "ar")); }, kWaterBillingId,
         kWaterPaymentId, "confirmException", "bill_failed", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Faults are cleared for each case, so one case's scripted refusal cannot reach the next.
        dispatcher_.clearFaults();
        if (c.script) c.script(dispatcher_);
        // Sets the card back to inaccessible before each case, wiping the secrets the earlier case
        // may have left accepted.
        OMCardRepository::Current()->getBySign(Sentinels::CardNumber)->setAccessible(false);  // wipes the secrets
        auto card = sentinelCard();
        const double before = cardBalance();
        std::shared_ptr<OMBillPayment> payment;
        auto listener = pay(c.billingId, c.paymentId, card, &payment);
        EXPECT_EQ(listener->events.back(), c.failedEvent);
        ASSERT_EQ(listener->errors.size(), 1u);
        // An empty reason means the case's refusal text is not checked, only its count and
        // ignorable flag.
        if (!c.reason.empty()) {
            EXPECT_EQ(listener->errors[0]->reason(), c.reason);
        }
        EXPECT_EQ(listener->errors[0]->Ignorable(), c.ignorable);
        EXPECT_FALSE(card->IsAccessible());
        EXPECT_FALSE(payment->isExchangeInProgress());
        EXPECT_DOUBLE_EQ(cardBalance(), before);
    }
}

TEST_F(BillPaymentTest, AConfirmBeforeAnAnsweredCommandIsRefusedWithoutSendingOrCalling) {
    log_.clear();
    auto listener = std::make_shared<BillPaymentListener>();
    auto payment = OMBillPayment::initWithBillingId(kWaterBillingId, kWaterPaymentId, listener);
    // Both calls are refused before anything is sent: confirm because no execute was answered,
    // execute because there is no card. Each writes one error to the log.
    payment->confirm();
    payment->execute(nullptr);  // no card to pay with
    EXPECT_FALSE(payment->isExchangeInProgress());
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(log_.count("ERROR: "), 2u);
    EXPECT_TRUE(log_.contains("ERROR: InvalidOperationException confirm before an answered execute"));
    // A refused command leaves no request id behind either.
    dispatcher_.scriptFault(sim::Fault::serverError("bill_failed", "cbp"));
    payment->execute(sentinelCard());
    ASSERT_TRUE(waitForEvents(listener, 2));
    // After a refused command, confirm still has no request id, so no ar is sent.
    payment->confirm();
    ASSERT_TRUE(settle());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandException"}));
    EXPECT_TRUE(commandsWith("ar").empty());
    EXPECT_FALSE(payment->isExchangeInProgress());
}

TEST_F(BillPaymentTest, AConfirmFromInsideTheCommandCallbackIsDropped) {
    auto listener = std::make_shared<BillPaymentListener>();
    auto payment = OMBillPayment::initWithBillingId(kWaterBillingId, kWaterPaymentId, listener);
    // This confirm runs while commandCompleted is being delivered. The test expects it to be
    // dropped: no ar is sent and no confirm events follow.
    listener->onEvent = [&](const std::string& event) {
        if (event == "commandCompleted") payment->confirm();
    };
    payment->execute(sentinelCard());
    ASSERT_TRUE(waitForEvents(listener, 2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    EXPECT_TRUE(commandsWith("ar").empty());
    EXPECT_FALSE(payment->isExchangeInProgress());
}

}  // namespace
}  // namespace kvtest
