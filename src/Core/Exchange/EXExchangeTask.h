#pragma once

#include <memory>

#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/Exchange/EXRequest.h"

// What the session queues: a request and who hears of its outcome. The
// subscriber is held strongly, so a sender lives at least until its task is served.
class EXExchangeTask : public kv::Object {
public:
    static std::shared_ptr<EXExchangeTask> initWithRequest(EXRequestPtr request, EXExchangeSubscriberPtr subscriber);

    const EXRequestPtr& Request() const { return _request; }
    void setRequest(EXRequestPtr request) { _request = std::move(request); }
    const EXExchangeSubscriberPtr& Subscriber() const { return _subscriber; }
    void setSubscriber(EXExchangeSubscriberPtr subscriber) { _subscriber = std::move(subscriber); }

private:
    EXRequestPtr _request;
    EXExchangeSubscriberPtr _subscriber;
};

using EXExchangeTaskPtr = std::shared_ptr<EXExchangeTask>;
