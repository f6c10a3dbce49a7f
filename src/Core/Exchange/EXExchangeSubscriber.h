#pragma once

#include <memory>

class EXExchangeTaskAvecSuccess;
class EXExchangeTaskAvecFailure;

// Every sender of requests. Exactly one of the two calls is made for each task
// that leaves the queue through an answer or a failure.
class EXExchangeSubscriber {
public:
    virtual ~EXExchangeSubscriber() = default;
    virtual void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) = 0;
    virtual void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) = 0;
    virtual bool isWillingToExchangeEncore() { return true; }
};

using EXExchangeSubscriberPtr = std::shared_ptr<EXExchangeSubscriber>;
