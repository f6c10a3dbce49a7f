/*
 * Runs a card bill payment through OMTwoPhaseOperationOf. execute sends the command and confirm
 * sends the confirmation; takeOver sends each answer to its own handler, which fills in the
 * biller, amount, request tag, referral number and time. One OMTransaction is made once and then
 * moved through pending, confirmed or unknown by the record hooks, so every stage updates the same
 * history row. The confirmed payment row is stored in the same pass. earlierUnknownOutcome looks
 * for a matching unresolved record before the command, using the same typed values that the record
 * carries.
 */
#include "src/Core/ObjectModel/OMBillPayment.h"

#include "halvik/Extenders/Extender.h"
#include "j2c/DataObjects/DOCardBillPayment.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMUtilityBillRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

const OMEntityTable& OMBillPayment::Table() {
    static const OMEntityTable table(
        DTTables::BillPayments,
        {
            OMColumns::id(),
            OMColumns::reference<&OMBillPayment::UtilityBill, &OMBillPayment::setUtilityBill>(
                "billingid", "UtilityBill", DTTables::UtilityBills),
            OMColumns::text<&OMBillPayment::PaymentId, &OMBillPayment::setPaymentId>("paymentid", "PaymentId"),
            OMColumns::amount<&OMBillPayment::Amount, &OMBillPayment::setAmount>("amount", "Amount"),
            OMColumns::date<&OMBillPayment::CommittedAt, &OMBillPayment::setCommittedAt>("committedat", "CommittedAt"),
            OMColumns::text<&OMBillPayment::ReferralNumber, &OMBillPayment::setReferralNumber>("referralnumber",
                                                                                               "ReferralNumber"),
            OMColumns::memory<&OMBillPayment::RequestTag>("RequestTag"),
            OMColumns::memory<&OMBillPayment::Card>("Card"),
        },
        [] { return OMBillPaymentRepository::Current(); });
    return table;
}

std::shared_ptr<OMBillPayment> OMBillPayment::initWithBillingId(const std::string& billingId,
                                                                const std::string& paymentId,
                                                                OMBillPaymentEventHandlerPtr handler) {
    auto payment = std::make_shared<OMBillPayment>();
    // The biller is looked up by billing id; when none is found, initWithCode makes an unstored
    // one, which afterExchangeCompletedOnExecute stores or replaces later.
    auto bill = OMUtilityBillRepository::Current()->getBySign(billingId);
    payment->utilityBill_ = bill ? bill : OMUtilityBill::initWithCode(billingId);
    payment->paymentId_ = paymentId;
    payment->handler_ = handler;
    return payment;
}

void OMBillPayment::setUtilityBill(const OMUtilityBillPtr& bill) {
    // A null bill is ignored, so a biller once set can be swapped for another one but never
    // cleared.
    if (bill && bill != utilityBill_) utilityBill_ = bill;
}

void OMBillPayment::setPaymentId(const std::string& paymentId) {
    // The id is assigned only when Extender::equalsWith finds the texts different.
    if (!Extender::equalsWith(paymentId_, paymentId)) paymentId_ = paymentId;
}

void OMBillPayment::execute(const std::shared_ptr<OMCard>& card) {
    startPhase(Phase::Command, [&] {
        // The card check runs inside the phase's request builder, so a null card surfaces as the
        // phase's failure and not as a plain throw from execute.
        if (!card) throw kv::Exception("ArgumentException", "a bill is paid with a card");
        // The card is kept before the request is built, because confirm, movedAccounts and the
        // history record all read card_ later.
        card_ = card;
        // Without a biller the billing id is sent as empty text.
        return EXRequestFactory::buildPaymentRequestForBillWithBillingId(utilityBill_ ? utilityBill_->Code() : "",
                                                                         paymentId_, card->cardArgs());
    });
}

void OMBillPayment::confirm() {
    startPhase(Phase::Confirm, [&] {
        // Both values come from an answered command: RequestTag from its answer and card_ from
        // execute. A confirm made before that raises inside the phase.
        if (RequestTag().empty() || !card_) {
            throw kv::Exception("InvalidOperationException", "confirm before an answered execute");
        }
        return EXRequestFactory::buildConfirmationRequestForTransferWithRequestId(RequestTag());
    });
}

void OMBillPayment::takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) {
    // Any phase other than Command is treated as the confirmation.
    if (phase == Phase::Command) {
        afterExchangeCompletedOnExecute(success);
    } else {
        afterExchangeCompletedOnConfirm(success);
    }
}

void OMBillPayment::afterExchangeCompletedOnExecute(const EXExchangeTaskAvecSuccess& success) {
    // Raises AnswerLacksElement when the answer carries no DOCardBillPayment, so nothing below
    // runs on an empty answer.
    const auto& answer = OMAnswer::dataObject<DOCardBillPayment>(success);
    if (utilityBill_ && !utilityBill_->isPersisted()) {
        auto repository = OMUtilityBillRepository::Current();
        // Another payment of the same billing id may have stored its biller
        // since this one was made: one biller per billing id.
        if (auto stored = repository->getBySign(utilityBill_->Code())) {
            utilityBill_ = stored;
        } else {
            utilityBill_->setName(answer.getType().value_or(""));
            // A failed insert leaves the payment without a biller.
            utilityBill_ = repository->add(utilityBill_);
        }
    }
    // An answer without an amount leaves the previous Amount untouched; the double is converted
    // through kv::Decimal::fromDouble.
    if (auto amount = answer.getAmount()) setAmount(kv::Decimal::fromDouble(*amount));
    // This request id is what confirm sends back and what historyRecord marks as pending.
    setRequestTag(answer.getRequestId());
}

void OMBillPayment::afterExchangeCompletedOnConfirm(const EXExchangeTaskAvecSuccess& success) {
    const auto& answer = OMAnswer::dataObject<DOCardBillPayment>(success);
    // A missing reference number is stored as empty text.
    setReferralNumber(answer.getReferenceNumber().value_or(""));
    setCommittedAt(DateExtender::now());
    // The server took the card's secrets: the screens need not ask for them again.
    card_->setAccessible(true);
}

// Only the paying card counts as moved; the biller is not an account.
std::vector<OMEntityPtr> OMBillPayment::movedAccounts() const { return {card_}; }

namespace {

// What the history keeps of a payment beside its bill: the payment id, which
// with the billing id fixes the amount.
OMTypedValues typedValuesOf(const std::string& paymentId) { return {{"PaymentId", paymentId}}; }

}  // namespace

std::shared_ptr<OMTransaction> OMBillPayment::historyRecord() {
    // The record is made once and cached, so recordConfirmed and recordUnknown change the same
    // object that recordPending stored.
    if (record_) return record_;
    // No target account: the biller's name (the bill type) stands for it; the
    // payment id is kept too, for the receipt of a payment of unknown outcome.
    auto record = std::make_shared<OMTransaction>();
    record->setType(TransactionType::PaymentBill);
    record->setSource(card_);
    // Without a biller, both the target name and the target code are empty text.
    record->setTargetTag(utilityBill_ ? utilityBill_->Name() : std::string());
    record->setTargetSign(utilityBill_ ? utilityBill_->Code() : std::string());
    record->setTypedValues(typedValuesOf(paymentId_));
    record->setAmount(Amount());
    // The pending mark carries the command's request tag, so the record can be tied back to the
    // bank's request.
    record->markOutcomePending(RequestTag());
    record_ = record;
    return record;
}

void OMBillPayment::recordPending(const StoreRow& store) { store(OMTransactionRepository::Current(), historyRecord()); }

void OMBillPayment::recordConfirmed(const StoreRow& store) {
    // The payment keeps the bill's ids for its receipt; the history's record
    // finds it again by the reference number.
    store(OMBillPaymentRepository::Current(), self());
    auto record = historyRecord();
    record->setOutcome(TransactionOutcome::Confirmed);
    // ReferralNumber and CommittedAt were set by the confirmation answer, so the record copies the
    // bank's values.
    record->setReferralNumber(ReferralNumber());
    record->setCommittedAt(CommittedAt());
    store(OMTransactionRepository::Current(), record);
}

void OMBillPayment::recordUnknown(const StoreRow& store) {
    // Only the outcome changes; the amount and ids stay as they were when the record was made
    // pending.
    auto record = historyRecord();
    record->setOutcome(TransactionOutcome::Unknown);
    store(OMTransactionRepository::Current(), record);
}

std::shared_ptr<OMTransaction> OMBillPayment::earlierUnknownOutcome() const {
    // This method is const and cannot call historyRecord, so it builds the same typed values
    // again.
    const OMTypedValues typed = typedValuesOf(paymentId_);
    return OMTransactionRepository::Current()->unknownOutcomeLike(
        TransactionType::PaymentBill, card_, utilityBill_ ? utilityBill_->Code() : std::string(), std::nullopt, &typed);
}
