#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Exception.h"
#include "src/Core/Data/DTStorage.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXRequest.h"
#include "src/Core/ObjectModel/OMEntity.h"

class OMRepository;

// The shape every two-phase operation shares (transfers, loan, bill and
// service payments): a command ("execute") that the server answers with what
// the customer must approve, then a confirmation ("confirm"). One flag covers
// both phases, so only one phase of an operation is ever in flight: a start
// while it is set is dropped without a callback. The flag is tested and set
// under the busy lock, which is released before the listener hears anything;
// an answer is taken over guarded (an error in it or in the listener's
// callback becomes the phase's failure callback) and the flag is cleared
// last, after the callbacks have returned.
//
// A confirmed operation records its outcome itself, whatever became of the
// screen that started it: right after the confirmation's answer is taken
// over, the rows it makes (a target the customer typed, the history record, a
// receipt and its lines) are stored in one transaction, before the listener
// hears of the confirmation. They are stored whole or not at all: when one
// cannot be stored, none is, the lists stay as the tables hold them, and the
// listener hears a failure named kNotStored: the bank did carry the
// operation out (an answer that cannot be read is reported the same way).
//
// Before a confirmation is sent the operation records itself as pending
// (recordPending: its history record and a target it refers to), whole or
// not at all; a confirmation whose record cannot be stored is not sent, and
// the listener hears a failure named kNotRecorded. The answer settles the
// record: a confirmed operation turns the same rows into its confirmed
// record (no second row), a refused one removes them. When the app or the
// session ends before the answer, the pending record stays: it reads as of
// unknown outcome, also at the next start.
//
// A confirmation that went out and whose answer never came back has an
// unknown outcome: the bank may have carried it out. The operation records
// it so, whatever became of the screen: the rows recordUnknown gives are
// stored whole or not at all before the listener hears of the failure, so
// that the history shows it and the same operation asks before it goes
// again. It is never sent again.
class OMTwoPhaseOperation : public OMEntity, public EXExchangeSubscriber {
public:
    enum class Phase { Command, Confirm };
    // The failure of a confirmed operation whose outcome could not be stored.
    static constexpr const char* kNotStored = "ConfirmedNotStored";
    static bool isNotStored(const kv::ExceptionPtr& error);
    // The failure of a confirmation that was not sent: its pending record
    // could not be stored.
    static constexpr const char* kNotRecorded = "PendingNotStored";
    static bool isNotRecorded(const kv::ExceptionPtr& error);
    // The storage that refused such a record (full, read-only), as its
    // failure named it; Writable for any other error or cause.
    static DTStorage storageThatRefusedRecord(const kv::ExceptionPtr& error);

    OMTwoPhaseOperation();

    // What every operation carries: the amount, and once confirmed the
    // server's reference and the time of the confirmation.
    const kv::Decimal& Amount() const { return amount_; }
    void setAmount(const kv::Decimal& amount);
    const kv::Date& CommittedAt() const { return committedAt_; }
    void setCommittedAt(const kv::Date& date);
    const std::string& ReferralNumber() const { return referralNumber_; }
    void setReferralNumber(const std::string& number);
    // The server's request id from the command answer, in decimal at full
    // width; "" until the command is answered.
    const std::string& RequestTag() const { return requestTag_; }

    bool isExchangeInProgress() const;

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    // The session was shut with the phase queued (at the queue's head it may
    // be in flight): no outcome will come, and nobody is told.
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;
    bool isWillingToExchangeEncore() override { return true; }

protected:
    // Starts a phase. Dropped silently while a phase runs. `build` answers
    // the phase's request; when it raises, the phase is refused: the error is
    // logged, nothing is sent, nobody is called back and the operation is
    // not left busy. A confirmation is recorded as pending first; when that
    // cannot be stored, nothing is sent and the listener hears kNotRecorded.
    // Otherwise the request goes out under the phase's verb and, after the
    // busy lock is released, the listener hears the start.
    void startPhase(Phase phase, const std::function<EXRequestPtr()>& build);

    // Takes the phase's answer into the operation; raising makes the phase fail.
    virtual void takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) = 0;
    // The listener's callbacks.
    virtual void tellStarted(Phase phase) = 0;
    virtual void tellCompleted(Phase phase) = 0;
    virtual void tellException(Phase phase, const kv::ExceptionPtr& error) = 0;
    // Runs after every outcome of a phase, before the flag is cleared.
    virtual void endPhase(Phase phase) {}

    // Adds a new row of the operation's record to its repository, or
    // updates a row already stored, inside the record's transaction; raises
    // when the row cannot be stored.
    using StoreRow = std::function<void(const std::shared_ptr<OMRepository>& repository, const OMEntityPtr& row)>;
    // The rows stored before the confirmation is sent, in the order given (a
    // row that refers to another comes after it): the history record marked
    // pending, with the request id and what the customer typed. The new ones
    // among them are removed again when the bank refuses. Nothing by default.
    virtual void recordPending(const StoreRow& store) {}
    // The rows the confirmed operation stores: its pending rows updated, and
    // what only the answer brings (a receipt and its lines). Nothing by default.
    virtual void recordConfirmed(const StoreRow& store) {}
    // The rows an operation of unknown outcome stores (its pending record
    // marked as such), as recordConfirmed. Nothing by default.
    virtual void recordUnknown(const StoreRow& store) {}
    // The customer's accounts whose balance the confirmed operation changed;
    // their stored balances no longer hold (OMBalanceMove). None by default.
    virtual std::vector<OMEntityPtr> movedAccounts() const { return {}; }
    // The listener is let go: the operation is over.
    virtual void releaseListener() = 0;

    // Keeps the command answer's request id; none leaves it "".
    void setRequestTag(const std::optional<int64_t>& requestId);
    // Keeps a reference the server gives as text.
    void setRequestTag(const std::string& tag) { requestTag_ = tag; }

private:
    // The phase a request was sent for; none for a verb of no phase.
    static const Phase* phaseOf(const EXRequestPtr& request);
    // Tells the failure; an error raised by the listener is logged, not passed on.
    void tellExceptionGuarded(Phase phase, const kv::ExceptionPtr& error);
    // Takes the confirmation's answer over and stores what recordConfirmed
    // gives, whole or not at all, then tells the repositories of their new
    // rows; raises kNotStored.
    void storeConfirmed(const EXExchangeTaskAvecSuccess& success);
    using StoredRows = std::vector<std::pair<std::shared_ptr<OMRepository>, OMEntityPtr>>;
    // Stores the rows `record` gives in one transaction, whole or not at all,
    // then tells their repositories; answers the rows it added; raises when
    // they cannot be stored.
    StoredRows storeRows(const std::function<void(const StoreRow&)>& record);
    // Stores what recordPending gives; raises kNotRecorded when it cannot.
    void storePending();
    // Removes the rows the pending record added, whole or not at all; a
    // failure is logged (the record then reads as of unknown outcome).
    void dropPending();
    // Stores what recordUnknown gives; a failure is logged, never raised.
    void recordUnknownOutcome();
    // The bank moved the money, whether or not its outcome could be stored.
    void forgetMovedBalances();
    void finish(Phase phase);

    kv::Decimal amount_;
    kv::Date committedAt_;
    std::string referralNumber_;
    std::string requestTag_;
    // The rows the pending record added, until the answer settles them.
    StoredRows pendingRows_;
};

// The listener side of an operation Self whose handler class has the six
// callbacks of every two-phase operation (onCommandStarted ...
// onConfirmException). The one listener is held strongly for the
// operation's whole life, so that the screen that started it hears its
// outcome even after it has left the navigation stack. The operation is held
// by its queued phase and, between the phases, by the confirmation the
// customer is shown; a listener therefore never keeps its operation, or
// neither would ever be freed. A confirmed operation lets its listener go once
// it has been told (a stored transfer lives on as a history record).
template <class Self, class Handler>
class OMTwoPhaseOperationOf : public OMTwoPhaseOperation {
protected:
    void tellStarted(Phase phase) override {
        auto handler = handler_;
        if (!handler) return;
        if (phase == Phase::Command) {
            handler->onCommandStarted();
        } else {
            handler->onConfirmStarted();
        }
    }
    void tellCompleted(Phase phase) override {
        auto handler = handler_;
        if (!handler) return;
        if (phase == Phase::Command) {
            handler->onCommandCompleted(self());
        } else {
            handler->onConfirmCompleted(self());
        }
    }
    void tellException(Phase phase, const kv::ExceptionPtr& error) override {
        auto handler = handler_;
        if (!handler) return;
        if (phase == Phase::Command) {
            handler->onCommandException(self(), error);
        } else {
            handler->onConfirmException(self(), error);
        }
    }

    void releaseListener() override { handler_.reset(); }

    std::shared_ptr<Self> self() { return std::static_pointer_cast<Self>(shared_from_this()); }

    std::shared_ptr<Handler> handler_;
};
