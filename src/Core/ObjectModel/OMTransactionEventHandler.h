#pragma once

#include <memory>

#include "platform/foundation/Exception.h"

class OMTransaction;

// The one listener of a transfer's two phases (the transfer screens), told
// in this order of events. No callback arrives inside the call that started
// the phase's exchange, nor while the busy lock is held.
class OMTransactionEventHandler {
public:
    virtual ~OMTransactionEventHandler() = default;
    // The execute request is queued.
    virtual void onCommandStarted() = 0;
    // The execute answer is taken over: RequestTag, ConfirmationArgs and, for
    // transfers to a deposit or card, the target's Tag are set.
    virtual void onCommandCompleted(const std::shared_ptr<OMTransaction>& transaction) = 0;
    virtual void onCommandException(const std::shared_ptr<OMTransaction>& transaction,
                                    const kv::ExceptionPtr& error) = 0;
    // The confirm request is queued.
    virtual void onConfirmStarted() = 0;
    // The transfer is done: ReferralNumber and CommittedAt are set.
    virtual void onConfirmCompleted(const std::shared_ptr<OMTransaction>& transaction) = 0;
    virtual void onConfirmException(const std::shared_ptr<OMTransaction>& transaction,
                                    const kv::ExceptionPtr& error) = 0;
};

using OMTransactionEventHandlerPtr = std::shared_ptr<OMTransactionEventHandler>;
