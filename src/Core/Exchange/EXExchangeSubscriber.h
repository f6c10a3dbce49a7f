#pragma once

#include <memory>

class EXExchangeTaskAvecSuccess;
class EXExchangeTaskAvecFailure;
class EXExchangeTask;

// Every sender of requests. Exactly one of the two calls is made for each task
// that leaves the queue through an answer or a failure.
class EXExchangeSubscriber {
public:
    virtual ~EXExchangeSubscriber() = default;
    virtual void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) = 0;
    virtual void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) = 0;
    virtual bool isWillingToExchangeEncore() { return true; }
    // The session was shut while this task was queued or in flight: neither
    // call above will come. A silent notice (nothing for a screen to show),
    // so that the sender can clear its busy state.
    virtual void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) {}
};

using EXExchangeSubscriberPtr = std::shared_ptr<EXExchangeSubscriber>;
