/*
 * Runs the two phases that transfer and payment operations share, and keeps their stored record in
 * step with the bank. startPhase takes the busy flag, builds the request, for a confirmation
 * stores the pending record first, then queues under the phase's verb. The three exchange
 * callbacks map the verb back to a phase, settle the record (confirmed, dropped or of unknown
 * outcome), tell the listener guarded, and finish clears the flag last. Every write goes through
 * storeRows: one all-or-nothing transaction, with repositories told only after commit.
 * pendingRows_ carries what storePending added until an answer or abandonment settles it.
 */
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"

#include "halvik/Extenders/Extender.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMBalanceMove.h"
#include "src/Core/ObjectModel/OMBusyLock.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {
// Phases with static storage, so phaseOf can answer pointers to them and null for none.
const OMTwoPhaseOperation::Phase kCommand = OMTwoPhaseOperation::Phase::Command;
const OMTwoPhaseOperation::Phase kConfirm = OMTwoPhaseOperation::Phase::Confirm;
}  // namespace

OMTwoPhaseOperation::OMTwoPhaseOperation()
    : amount_(DecimalExtender::defaulValue()), committedAt_(DateExtender::defaultValue()) {}

void OMTwoPhaseOperation::setAmount(const kv::Decimal& amount) {
    if (!(amount == amount_)) amount_ = amount;
}

void OMTwoPhaseOperation::setCommittedAt(const kv::Date& date) {
    // Dates are compared by their seconds since 1970.
    if (date.timeIntervalSince1970() != committedAt_.timeIntervalSince1970()) committedAt_ = date;
}

void OMTwoPhaseOperation::setReferralNumber(const std::string& number) {
    if (!Extender::equalsWith(referralNumber_, number)) referralNumber_ = number;
}

void OMTwoPhaseOperation::setRequestTag(const std::optional<int64_t>& requestId) {
    // 42 gives "42"; none gives "", so RequestTag stays empty.
    requestTag_ = requestId ? std::to_string(*requestId) : std::string();
}

// A null error is neither kind.
bool OMTwoPhaseOperation::isNotStored(const kv::ExceptionPtr& error) { return error && error->name() == kNotStored; }

bool OMTwoPhaseOperation::isNotRecorded(const kv::ExceptionPtr& error) {
    return error && error->name() == kNotRecorded;
}

namespace {

// A record's failure reads as its cause's name, a blank, then its reason.
constexpr char kCauseEnd = ' ';

}  // namespace

DTStorage OMTwoPhaseOperation::storageThatRefusedRecord(const kv::ExceptionPtr& error) {
    // storePending's reason reads as "name reason", for instance "AddEntity repository insert
    // failure".
    if (!isNotRecorded(error)) return DTStorage::Writable;
    const std::string& reason = error->reason();
    // Takes the text up to the first blank, "AddEntity" in that example; with no blank, find gives
    // npos and the whole reason is taken.
    const std::string cause = reason.substr(0, reason.find(kCauseEnd));
    return DTDataContext::storageNamedBy(std::make_shared<kv::Exception>(cause, ""));
}

bool OMTwoPhaseOperation::isExchangeInProgress() const { return OMBusyLock::read(_isExchangeInProgress); }

void OMTwoPhaseOperation::startPhase(Phase phase, const std::function<EXRequestPtr()>& build) {
    // A start while a phase runs is dropped with no callback.
    if (!OMBusyLock::tryBegin(_isExchangeInProgress)) return;
    EXRequestPtr request;
    try {
        // A failed build is logged, the flag cleared, and nobody is told.
        request = build();
    } catch (...) {
        OMWork::logCurrentError();
        OMBusyLock::end(_isExchangeInProgress);
        return;
    }
    if (phase == Phase::Confirm) {
        try {
            // Stored before anything is queued, so a pending record exists whenever a confirmation
            // can be in flight.
            storePending();
        } catch (...) {
            // Nothing goes out unrecorded: the customer hears why it was not sent.
            auto keep = shared_from_this();
            tellExceptionGuarded(phase, OMWork::logCurrentError());
            finish(phase);
            return;
        }
    }
    // phaseOf reads this verb back in every exchange callback.
    request->setVerb(phase == Phase::Command ? OMVerbs::Execute : OMVerbs::Confirm);
    auto self = std::dynamic_pointer_cast<EXExchangeSubscriber>(shared_from_this());
    OMWork::queue(request, self);
    tellStarted(phase);
}

void OMTwoPhaseOperation::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) {
    // Keeps the operation alive through callbacks that may drop other references.
    auto keep = shared_from_this();
    const Phase* phase = phaseOf(success->Request());
    // A verb of no phase only clears the flag; nobody is told.
    if (!phase) {
        OMBusyLock::end(_isExchangeInProgress);
        return;
    }
    try {
        if (*phase == Phase::Confirm) {
            // Settled by the answer, stored or not: the bank carried it out.
            pendingRows_.clear();
            try {
                storeConfirmed(*success);
            } catch (...) {
                // The balances are forgotten on both paths: the money moved whether or not the
                // record was stored.
                forgetMovedBalances();
                throw;
            }
            forgetMovedBalances();
        } else {
            takeOver(*phase, *success);
        }
        // Inside the try, so an error raised by the listener becomes the phase's failure callback.
        tellCompleted(*phase);
    } catch (...) {
        tellExceptionGuarded(*phase, OMWork::logCurrentError());
    }
    finish(*phase);
    // The bank carried the operation out: nothing more will be told.
    if (*phase == Phase::Confirm) releaseListener();
}

void OMTwoPhaseOperation::storeConfirmed(const EXExchangeTaskAvecSuccess& success) {
    try {
        // The bank has carried the operation out, even when its answer
        // cannot be read: that is no failure of the operation.
        takeOver(Phase::Confirm, success);
        storeRows([this](const StoreRow& store) { recordConfirmed(store); });
    } catch (...) {
        const auto error = kv::currentException();
        // Any error, also one from takeOver, becomes kNotStored with reason "name reason".
        throw kv::Exception(kNotStored, error->name() + " " + error->reason());
    }
}

OMTwoPhaseOperation::StoredRows OMTwoPhaseOperation::storeRows(const std::function<void(const StoreRow&)>& record) {
    StoredRows added;
    StoredRows updated;
    // The lists are cleared at the start of the body so they hold only the rows of the run that
    // committed.
    OMWork::allOrNothing([&] {
        added.clear();
        updated.clear();
        record([&](const std::shared_ptr<OMRepository>& repository, const OMEntityPtr& row) {
            // A null repository or row fails the whole transaction.
            if (!repository || !row) throw kv::Exception("AddEntity", "repository insert failure");
            // A row already stored, such as a pending one, is updated in place, so a confirmation
            // adds no second history row.
            if (row->isPersisted()) {
                auto context = DTDataContext::Current();
                if (!context || !context->executeUpdateOnTable(repository->getTableName(), *row)) {
                    throw kv::Exception("UpdateEntity", "repository update failure");
                }
                updated.emplace_back(repository, row);
                return;
            }
            if (!repository->addEntity(row, true, false)) {
                throw kv::Exception("AddEntity", "repository insert failure");
            }
            added.emplace_back(repository, row);
        });
    });
    // Told only once the rows are committed, as an add or a save tells them.
    auto tell = [](const StoredRows& rows, DTChangeType type) {
        // A failed notification is only logged; the rows stay committed and the others are still
        // told.
        for (const auto& [repository, row] : rows) {
            try {
                auto event = DTChangeCompletedEventArgs::initWithChangeType(type);
                event->addChangedItem(row);
                repository->notifyChangeCompleted(event);
            } catch (...) {
                OMWork::logCurrentError();
            }
        }
    };
    tell(added, DTChangeTypeAdded);
    tell(updated, DTChangeTypeChanged);
    // Only the added rows are answered: those are what dropPending may remove, while updated rows
    // were stored before.
    return added;
}

void OMTwoPhaseOperation::storePending() {
    try {
        pendingRows_ = storeRows([this](const StoreRow& store) { recordPending(store); });
    } catch (...) {
        const auto error = kv::currentException();
        // The cause's name and reason are joined with the blank storageThatRefusedRecord splits
        // at.
        throw kv::Exception(kNotRecorded, error->name() + kCauseEnd + error->reason());
    }
}

void OMTwoPhaseOperation::dropPending() {
    StoredRows rows;
    // Swapped out first, so the rows are never dropped twice.
    rows.swap(pendingRows_);
    if (rows.empty()) return;
    try {
        OMWork::allOrNothing([&] {
            // A row that refers to another goes first.
            for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
                if (!it->first->removeEntity(it->second, true, false)) OMRepository::removeFailure();
            }
        });
    } catch (...) {
        // On failure the rows stay stored and nobody is told of a removal.
        OMWork::logCurrentError();
        return;
    }
    for (const auto& [repository, row] : rows) {
        // Stored afresh should the operation be confirmed again.
        row->setId(-1);
        try {
            auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeRemoved);
            event->addChangedItem(row);
            repository->notifyChangeCompleted(event);
        } catch (...) {
            OMWork::logCurrentError();
        }
    }
}

void OMTwoPhaseOperation::recordUnknownOutcome() {
    try {
        // The added rows are not kept; a failure is logged and the failure callback still follows.
        storeRows([this](const StoreRow& store) { recordUnknown(store); });
    } catch (...) {
        OMWork::logCurrentError();
    }
}

void OMTwoPhaseOperation::forgetMovedBalances() {
    // Each account on its own, so one failure does not stop the rest.
    for (const auto& account : movedAccounts()) {
        try {
            OMBalanceMove::forget(account);
        } catch (...) {
            OMWork::logCurrentError();
        }
    }
}

void OMTwoPhaseOperation::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    auto keep = shared_from_this();
    const Phase* phase = phaseOf(failure->Request());
    if (!phase) {
        OMBusyLock::end(_isExchangeInProgress);
        return;
    }
    // No answer came back to a confirmation: the bank may have acted, so the
    // balances the app shows for it no longer hold, as after a confirmed one.
    const bool unknown = *phase == Phase::Confirm && EXExchangeClient::isAnswerLost(failure->Error());
    if (unknown) {
        // Cleared so the rows are kept and recordUnknown can mark them, not removed.
        pendingRows_.clear();
        recordUnknownOutcome();
        forgetMovedBalances();
    } else if (*phase == Phase::Confirm) {
        // The bank answered that it did not carry it out.
        dropPending();
    }
    // The listener hears the failure after the record is settled.
    tellExceptionGuarded(*phase, failure->Error());
    finish(*phase);
    // It is never sent again: nothing more will be told.
    if (unknown) releaseListener();
}

void OMTwoPhaseOperation::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) {
    auto keep = shared_from_this();
    // A null task gives no phase.
    const Phase* phase = phaseOf(task ? task->Request() : nullptr);
    // The session was shut: a confirmation at the queue's head may have gone
    // out already, so its pending record stays (of unknown outcome).
    if (phase && *phase == Phase::Confirm) pendingRows_.clear();
    // Nobody is told and the listener is kept.
    if (phase) endPhase(*phase);
    // Cleared even when the request has no phase.
    OMBusyLock::end(_isExchangeInProgress);
}

const OMTwoPhaseOperation::Phase* OMTwoPhaseOperation::phaseOf(const EXRequestPtr& request) {
    if (!request) return nullptr;
    // Execute maps to the command phase and Confirm to the confirmation; any other verb gives
    // none.
    if (request->Verb() == OMVerbs::Execute) return &kCommand;
    if (request->Verb() == OMVerbs::Confirm) return &kConfirm;
    return nullptr;
}

void OMTwoPhaseOperation::tellExceptionGuarded(Phase phase, const kv::ExceptionPtr& error) {
    try {
        tellException(phase, error);
    } catch (...) {
        OMWork::logCurrentError();
    }
}

void OMTwoPhaseOperation::finish(Phase phase) {
    try {
        // An error from endPhase is logged, so the flag is cleared after every outcome.
        endPhase(phase);
    } catch (...) {
        OMWork::logCurrentError();
    }
    OMBusyLock::end(_isExchangeInProgress);
}
