/*
 * Runs a loan instalment through the two-phase operation base. execute sends the command, and
 * takeOver turns its answer into the request tag and the confirmation args. confirm then sends
 * those, and its answer gives the commit time and the document number, after which endPhase wipes
 * the codes. The history is a single OMTransaction built lazily by historyRecord and stored
 * through the StoreRow that the base passes to recordPending, recordConfirmed or recordUnknown.
 * The paying deposit, either the chosen one or the loan's automatic one, feeds both the history
 * and movedAccounts.
 */
#include "src/Core/ObjectModel/OMLoanPayment.h"

#include "j2c/DataObjects/DOPayLoan.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanPaymentRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"

const OMEntityTable& OMLoanPayment::Table() {
    // The loan is a reference column resolved in the loans table through the lookups the loan's
    // source provides. SourceDeposit and RequestTag are held in memory only.
    static const OMEntityTable table(
        DTTables::LoanPayments,
        {
            OMColumns::id(),
            OMColumns::reference<&OMLoanPayment::Loan, &OMLoanPayment::setLoan>("loanid", "Loan", DTTables::Loans),
            OMColumns::text<&OMLoanPayment::ReferralNumber, &OMLoanPayment::setReferralNumber>("referralnumber",
                                                                                               "ReferralNumber"),
            OMColumns::amount<&OMLoanPayment::Amount, &OMLoanPayment::setAmount>("amount", "Amount"),
            OMColumns::text<&OMLoanPayment::Description, &OMLoanPayment::setDescription>("description", "Description"),
            OMColumns::date<&OMLoanPayment::CommittedAt, &OMLoanPayment::setCommittedAt>("committedat", "CommittedAt"),
            OMColumns::memory<&OMLoanPayment::SourceDeposit>("SourceDeposit"),
            OMColumns::memory<&OMLoanPayment::RequestTag>("RequestTag"),
        },
        [] { return OMLoanPaymentRepository::Current(); });
    return table;
}

std::shared_ptr<OMLoanPayment> OMLoanPayment::initWithLoan(const OMLoanPtr& loan, const kv::Decimal& amount,
                                                           const OMDepositPtr& sourceDeposit,
                                                           OMLoanPaymentEventHandlerPtr handler) {
    // Loan, deposit and handler are set on the fields directly, and the deposit may be none.
    auto payment = std::make_shared<OMLoanPayment>();
    payment->loan_ = loan;
    payment->setAmount(amount);
    payment->sourceDeposit_ = sourceDeposit;
    payment->handler_ = handler;
    return payment;
}

void OMLoanPayment::execute() {
    // The loan check sits inside the builder handed to startPhase; without a source deposit, the
    // deposit travels as nullopt.
    startPhase(Phase::Command, [&] {
        if (!loan_) throw kv::Exception("ArgumentException", "a loan payment needs its loan");
        return EXRequestFactory::buildPaymentRequestForLoan(
            loan_->Number(), Amount(),
            sourceDeposit_ ? std::optional<std::string>(sourceDeposit_->Number()) : std::nullopt);
    });
}

void OMLoanPayment::confirm() {
    startPhase(Phase::Confirm, [&] {
        // Both the tag and the args come from the command answer, so if either is missing, no
        // command was answered.
        if (RequestTag().empty() || !confirmationArgs_) {
            throw kv::Exception("InvalidOperationException", "confirm before an answered execute");
        }
        return EXRequestFactory::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket(
            RequestTag(), confirmationArgs_->PIN(), confirmationArgs_->OTP(), confirmationArgs_->Ticket());
    });
}

void OMLoanPayment::takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) {
    const auto& answer = OMAnswer::dataObject<DOPayLoan>(success);
    if (phase == Phase::Command) {
        // An answer without a request id gives "0".
        setRequestTag(answer.getRequestId().value_or(0));
        confirmationArgs_ = OMTransactionConfirmationArgs::initWithDataObject(&answer, nullptr);
    } else {
        // The commit time is the local time when the answer is taken over, and a missing document
        // number leaves the referral empty.
        setCommittedAt(DateExtender::now());
        setReferralNumber(answer.getDocumentNumber().value_or(""));
    }
}

void OMLoanPayment::endPhase(Phase phase) {
    // The typed codes served their one confirmation.
    if (phase == Phase::Confirm && confirmationArgs_) confirmationArgs_->wipeCodes();
}

OMDepositPtr OMLoanPayment::payingDeposit() const {
    // The chosen deposit wins; only when there is none is the loan's automatic payment deposit
    // looked up by its number.
    if (sourceDeposit_) return sourceDeposit_;
    if (!loan_ || loan_->AutomaticPaymentDepositNumber().empty()) return nullptr;
    return OMDepositRepository::Current()->getBySign(loan_->AutomaticPaymentDepositNumber());
}

std::vector<OMEntityPtr> OMLoanPayment::movedAccounts() const {
    // One entry for the paying deposit, or an empty list when none is known.
    auto deposit = payingDeposit();
    if (!deposit) return {};
    return {deposit};
}

std::shared_ptr<OMTransaction> OMLoanPayment::historyRecord() {
    // Cached, so the pending, confirmed and unknown outcomes all update the same record object.
    if (record_) return record_;
    // The loan's number stands for the target; the source is the deposit the
    // instalment leaves (its number kept too, for a deposit not stored here).
    auto record = std::make_shared<OMTransaction>();
    record->setType(TransactionType::PaymentLoan);
    record->setTargetTag(loan_ ? loan_->Number() : std::string());
    record->setTargetSign(record->TargetTag());
    if (auto deposit = payingDeposit()) record->setSource(deposit);
    // The chosen deposit's number, else the loan's automatic payment number (which may be empty),
    // else empty.
    record->setSourceTag(sourceDeposit_ ? sourceDeposit_->Number()
                         : loan_        ? loan_->AutomaticPaymentDepositNumber()
                                        : std::string());
    record->setAmount(Amount());
    record->markOutcomePending(RequestTag());
    record_ = record;
    return record;
}

// Stores the pending record in the transaction repository through the base's callback.
void OMLoanPayment::recordPending(const StoreRow& store) { store(OMTransactionRepository::Current(), historyRecord()); }

void OMLoanPayment::recordConfirmed(const StoreRow& store) {
    // The commit time and referral are copied from this payment, so they hold what takeOver took
    // from the confirmation answer.
    auto record = historyRecord();
    record->setOutcome(TransactionOutcome::Confirmed);
    record->setCommittedAt(CommittedAt());
    record->setReferralNumber(ReferralNumber());
    store(OMTransactionRepository::Current(), record);
}

void OMLoanPayment::recordUnknown(const StoreRow& store) {
    auto record = historyRecord();
    record->setOutcome(TransactionOutcome::Unknown);
    store(OMTransactionRepository::Current(), record);
}

// Matched on payment type, paying deposit, loan number and amount; a payment without a loan
// matches on an empty number.
std::shared_ptr<OMTransaction> OMLoanPayment::earlierUnknownOutcome() const {
    return OMTransactionRepository::Current()->unknownOutcomeLike(TransactionType::PaymentLoan, payingDeposit(),
                                                                  loan_ ? loan_->Number() : std::string(), Amount());
}
