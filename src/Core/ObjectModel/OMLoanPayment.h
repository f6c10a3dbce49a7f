#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMLoanPaymentEventHandler.h"
#include "src/Core/ObjectModel/OMTransactionConfirmationArgs.h"
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"

// An instalment of a loan paid from a deposit in two phases: the command
// sends the loan, the amount and the paying deposit and gets the request id
// and the codes the server demands; the confirmation sends the request id
// with the codes and gets the document number (ReferralNumber). The payment
// itself is not stored (its table "loanpayments" exists for the shared
// repository behaviour); a paid instalment is recorded as a transaction of
// type 7 for the payment history.
class OMTransaction;

class OMLoanPayment : public OMTwoPhaseOperationOf<OMLoanPayment, OMLoanPaymentEventHandler> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // The payment of the amount of the loan from the deposit (none: the
    // field travels empty), with its one listener.
    static std::shared_ptr<OMLoanPayment> initWithLoan(const OMLoanPtr& loan, const kv::Decimal& amount,
                                                       const OMDepositPtr& sourceDeposit,
                                                       OMLoanPaymentEventHandlerPtr handler);

    const OMLoanPtr& Loan() const { return loan_; }
    void setLoan(const OMLoanPtr& loan) { loan_ = loan; }
    // Filled by no operation.
    const std::string& Description() const { return description_; }
    void setDescription(const std::string& text) { description_ = text; }
    const OMDepositPtr& SourceDeposit() const { return sourceDeposit_; }
    void setSourceDeposit(const OMDepositPtr& deposit) { sourceDeposit_ = deposit; }
    // Made from the command answer; none before.
    const OMTransactionConfirmationArgsPtr& ConfirmationArgs() const { return confirmationArgs_; }

    // The command. Dropped while a phase runs; refused (logged, nothing sent,
    // no callback) without a loan.
    void execute();
    // The confirmation, with the codes held by ConfirmationArgs (an empty one
    // travels as "null"). Dropped while a phase runs; refused before an
    // answered command. The codes are wiped once it is answered.
    void confirm();

    std::string toString() const override { return ReferralNumber(); }

    // The newest record of unknown outcome made in the last 24 hours of a
    // payment of this amount to this loan from this deposit; none when there
    // is none.
    std::shared_ptr<OMTransaction> earlierUnknownOutcome() const;

protected:
    void takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) override;
    void endPhase(Phase phase) override;
    void recordPending(const StoreRow& store) override;
    void recordConfirmed(const StoreRow& store) override;
    void recordUnknown(const StoreRow& store) override;
    std::vector<OMEntityPtr> movedAccounts() const override;

private:
    // The deposit the instalment leaves: the chosen one, or else the loan's
    // automatic payment deposit when it is stored here; none otherwise.
    OMDepositPtr payingDeposit() const;
    // The history's record of the payment, made when the confirmation is
    // about to go, marked pending; the one recordPending stored after that.
    std::shared_ptr<OMTransaction> historyRecord();

    OMLoanPtr loan_;
    std::string description_;
    OMDepositPtr sourceDeposit_;
    OMTransactionConfirmationArgsPtr confirmationArgs_;
    std::shared_ptr<OMTransaction> record_;
};

using OMLoanPaymentPtr = std::shared_ptr<OMLoanPayment>;
