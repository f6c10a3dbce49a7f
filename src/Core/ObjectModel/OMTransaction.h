#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Value.h"
#include "src/Core/ObjectModel/OMTransactionConfirmationArgs.h"
#include "src/Core/ObjectModel/OMTransactionEventHandler.h"
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"

class OMAccount;

// The kinds of transactions (the value stored in Type). 1 to 6 are
// transfers, executed and confirmed; 7 to 9 are records of payments only.
struct TransactionType {
    enum : int32_t {
        TransferACH = 1,  // deposit to an IBAN, by ACH
        TransferRTG = 2,  // deposit to an IBAN, by RTGS
        TransferNFT = 3,  // deposit to deposit
        TransferSOT = 4,  // standing order, deposit to deposit
        TransferCCT = 5,  // card to card
        TransferCDT = 6,  // card to deposit
        PaymentLoan = 7,  // record of a loan payment
        PaymentBill = 8,  // record of a utility-bill payment
        PaymentShop = 9,  // record of a service payment
    };
    static bool isTransfer(int32_t type) { return type >= TransferACH && type <= TransferCDT; }
};

// What became of a recorded operation (the value stored in Outcome).
struct TransactionOutcome {
    enum : int32_t {
        Confirmed = 0,  // the bank answered that it carried it out (every older record)
        Unknown = 1,    // its confirmation went out and no answer came back
        Pending = 2,    // stored before its confirmation was sent; no answer taken yet
    };
};

// What the customer typed for an operation, by name (a transfer's
// arguments, a bill's payment id, a service's inputs), never a secret.
using OMTypedValues = std::vector<std::pair<std::string, std::string>>;

// A transfer run in two phases for the transfer screens, and the stored
// record (table "transactions") of every completed transfer and payment.
// A confirmed transfer stores itself, after its target when that is an
// account the customer typed (not stored yet), in one transaction.
class OMTransaction : public OMTwoPhaseOperationOf<OMTransaction, OMTransactionEventHandler> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A record is made with std::make_shared<OMTransaction>() (init: no type,
    // no handler, every field at its default), then setType.
    // A transfer of the type, with its one listener (held until the transfer
    // is confirmed).
    static std::shared_ptr<OMTransaction> initWithTransactionType(int32_t type, OMTransactionEventHandlerPtr handler);

    // The account the money leaves: a deposit (types 1 to 4) or a card
    // (types 5, 6, 8, 9). A null account is ignored, as by every reference setter.
    const OMEntityPtr& Source() const { return source_; }
    void setSource(const OMEntityPtr& source);
    const std::string& SourceTag() const { return sourceTag_; }
    void setSourceTag(const std::string& tag);
    // The account the money goes to: a deposit (types 1 to 4, 6; for ACH and
    // RTGS the deposit whose Number is the IBAN) or a card (type 5).
    const OMEntityPtr& Target() const { return target_; }
    void setTarget(const OMEntityPtr& target);
    // The label of records without a target account (the loan's number, the biller's name).
    const std::string& TargetTag() const { return targetTag_; }
    void setTargetTag(const std::string& tag);
    // Source and target as the accounts they are; none when unset.
    std::shared_ptr<OMAccount> SourceAccount() const;
    std::shared_ptr<OMAccount> TargetAccount() const;
    int32_t Type() const { return type_; }
    void setType(int32_t type) { type_ = type; }
    // Made from the execute answer; none before.
    const OMTransactionConfirmationArgsPtr& ConfirmationArgs() const { return confirmationArgs_; }
    // Confirmed, unknown for an operation whose confirmation got no answer,
    // or pending while its confirmation awaits its answer.
    int32_t Outcome() const { return outcome_; }
    void setOutcome(int32_t outcome) { outcome_ = outcome; }
    // Unknown, or pending: a pending record read at a start is one whose app
    // ended before the answer came, and one still awaiting its answer may
    // yet be carried out.
    bool isOutcomeUnknown() const {
        return outcome_ == TransactionOutcome::Unknown || outcome_ == TransactionOutcome::Pending;
    }
    bool isOutcomePending() const { return outcome_ == TransactionOutcome::Pending; }
    // What the customer typed for the operation, in the order typed; none on
    // older records.
    const OMTypedValues& TypedValues() const { return typedValues_; }
    void setTypedValues(const OMTypedValues& values) { typedValues_ = values; }
    // The typed value of the name; "" when there is none.
    std::string typedValue(const std::string& name) const;
    // The target as the customer gave it, for telling one operation from
    // another: the target account's number (the IBAN for ACH and RTGS), the
    // loan's number, the billing id, the service's id. "" on older records.
    const std::string& TargetSign() const { return targetSign_; }
    void setTargetSign(const std::string& sign);
    // A record of the operation whose confirmation is about to go: marked
    // pending, made now, with the bank's request id.
    void markOutcomePending(const std::string& requestTag);

    // The newest record of unknown outcome made in the last 24 hours for this
    // transfer's type, source, target and amount (as set before execute);
    // none when there is none.
    std::shared_ptr<OMTransaction> earlierUnknownOutcome() const;

    // The name of the target's owner, as the confirmation shows it: the name
    // typed for an ACH transfer, the first name, a blank and the last name
    // for RTGS (both set when the first phase starts); the name the execute
    // answer gives for the other kinds. "" before.
    const std::string& OwnerName() const { return ownerName_; }

    // First phase: the caller has set Type, Source, Target and Amount; `args`
    // holds the extra arguments of the kind, under the keys of OMTransferArgs
    // (ACH Name, IBAN; RTGS NameFrst, NameLast, IBAN; standing order
    // TermSize, Count, StartsAt, TermType). The telephone every RTGS request
    // carries is the deployment's, from the configuration. Dropped while a
    // phase runs; refused (logged, nothing sent, no callback) for a type that
    // is no transfer.
    void execute(const kv::Dictionary& args = {});
    // Second phase, with the codes the customer typed into ConfirmationArgs.
    // Dropped while a phase runs; refused before an answered execute. The
    // typed codes are wiped once the confirmation is answered.
    void confirm();

    // The type, as "%d".
    std::string toString() const override;

protected:
    void didReadRow() override;
    void takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) override;
    void endPhase(Phase phase) override;
    void recordPending(const StoreRow& store) override;
    void recordConfirmed(const StoreRow& store) override;
    void recordUnknown(const StoreRow& store) override;
    std::vector<OMEntityPtr> movedAccounts() const override;

private:
    // Stores the record (its outcome set) after a typed target it refers to.
    void storeRecord(const StoreRow& store);
    // The target's number, "" for none.
    std::string targetNumber() const;
    EXRequestPtr buildExecuteRequest(const kv::Dictionary& args) const;
    EXRequestPtr buildConfirmRequest() const;
    void takeOverExecute(const EXExchangeTaskAvecSuccess& success);
    void takeOverConfirm(const EXExchangeTaskAvecSuccess& success);

    OMEntityPtr source_;
    std::string sourceTag_;
    OMEntityPtr target_;
    std::string targetTag_;
    std::string ownerName_;
    int32_t type_ = 0;
    int32_t outcome_ = TransactionOutcome::Confirmed;
    std::string targetSign_;
    OMTypedValues typedValues_;
    OMTransactionConfirmationArgsPtr confirmationArgs_;
    // The account ids of a row being read, resolved by type once the row is in.
    int32_t storedSourceId_ = 0;
    int32_t storedTargetId_ = 0;
};

using OMTransactionPtr = std::shared_ptr<OMTransaction>;
