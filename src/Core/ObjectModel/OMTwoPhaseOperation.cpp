#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"

#include "halvik/Extenders/Extender.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/ObjectModel/OMBalanceMove.h"
#include "src/Core/ObjectModel/OMBusyLock.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {
const OMTwoPhaseOperation::Phase kCommand = OMTwoPhaseOperation::Phase::Command;
const OMTwoPhaseOperation::Phase kConfirm = OMTwoPhaseOperation::Phase::Confirm;
}  // namespace

OMTwoPhaseOperation::OMTwoPhaseOperation()
    : amount_(DecimalExtender::defaulValue()), committedAt_(DateExtender::defaultValue()) {}

void OMTwoPhaseOperation::setAmount(const kv::Decimal& amount) {
    if (!(amount == amount_)) amount_ = amount;
}

void OMTwoPhaseOperation::setCommittedAt(const kv::Date& date) {
    if (date.timeIntervalSince1970() != committedAt_.timeIntervalSince1970()) committedAt_ = date;
}

void OMTwoPhaseOperation::setReferralNumber(const std::string& number) {
    if (!Extender::equalsWith(referralNumber_, number)) referralNumber_ = number;
}

void OMTwoPhaseOperation::setRequestTag(const std::optional<int64_t>& requestId) {
    requestTag_ = requestId ? std::to_string(*requestId) : std::string();
}

bool OMTwoPhaseOperation::isNotStored(const kv::ExceptionPtr& error) { return error && error->name() == kNotStored; }

bool OMTwoPhaseOperation::isExchangeInProgress() const { return OMBusyLock::read(_isExchangeInProgress); }

void OMTwoPhaseOperation::startPhase(Phase phase, const std::function<EXRequestPtr()>& build) {
    if (!OMBusyLock::tryBegin(_isExchangeInProgress)) return;
    EXRequestPtr request;
    try {
        request = build();
    } catch (...) {
        OMWork::logCurrentError();
        OMBusyLock::end(_isExchangeInProgress);
        return;
    }
    request->setVerb(phase == Phase::Command ? OMVerbs::Execute : OMVerbs::Confirm);
    auto self = std::dynamic_pointer_cast<EXExchangeSubscriber>(shared_from_this());
    OMWork::queue(request, self);
    tellStarted(phase);
}

void OMTwoPhaseOperation::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) {
    auto keep = shared_from_this();
    const Phase* phase = phaseOf(success->Request());
    if (!phase) {
        OMBusyLock::end(_isExchangeInProgress);
        return;
    }
    try {
        if (*phase == Phase::Confirm) {
            try {
                storeConfirmed(*success);
            } catch (...) {
                forgetMovedBalances();
                throw;
            }
            forgetMovedBalances();
        } else {
            takeOver(*phase, *success);
        }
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
        throw kv::Exception(kNotStored, error->name() + " " + error->reason());
    }
}

void OMTwoPhaseOperation::storeRows(const std::function<void(const StoreRow&)>& record) {
    std::vector<std::pair<std::shared_ptr<OMRepository>, OMEntityPtr>> stored;
    OMWork::allOrNothing([&] {
        stored.clear();
        record([&](const std::shared_ptr<OMRepository>& repository, const OMEntityPtr& row) {
            if (!repository || !row || !repository->addEntity(row, true, false)) {
                throw kv::Exception("AddEntity", "repository insert failure");
            }
            stored.emplace_back(repository, row);
        });
    });
    // Told only once the rows are committed, as an add tells them.
    for (const auto& [repository, row] : stored) {
        try {
            auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeAdded);
            event->addChangedItem(row);
            repository->notifyChangeCompleted(event);
        } catch (...) {
            OMWork::logCurrentError();
        }
    }
}

void OMTwoPhaseOperation::recordUnknownOutcome() {
    try {
        storeRows([this](const StoreRow& store) { recordUnknown(store); });
    } catch (...) {
        OMWork::logCurrentError();
    }
}

void OMTwoPhaseOperation::forgetMovedBalances() {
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
        recordUnknownOutcome();
        forgetMovedBalances();
    }
    tellExceptionGuarded(*phase, failure->Error());
    finish(*phase);
    // It is never sent again: nothing more will be told.
    if (unknown) releaseListener();
}

void OMTwoPhaseOperation::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) {
    if (const Phase* phase = phaseOf(task ? task->Request() : nullptr)) endPhase(*phase);
    OMBusyLock::end(_isExchangeInProgress);
}

const OMTwoPhaseOperation::Phase* OMTwoPhaseOperation::phaseOf(const EXRequestPtr& request) {
    if (!request) return nullptr;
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
        endPhase(phase);
    } catch (...) {
        OMWork::logCurrentError();
    }
    OMBusyLock::end(_isExchangeInProgress);
}
