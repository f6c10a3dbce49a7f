#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXSession.h"

namespace kvtest {

// Stands in for the application delegate as the session's event handler. On
// expiry it shuts the session inside the call, as the delegate does, unless a
// test turns that off.
class TestSessionEventHandler : public EXSessionEventHandler {
public:
    void onSessionOpenSuccess() override { events.push_back("success"); }
    void onSessionOpenFailure(const kv::ExceptionPtr& error) override {
        events.push_back("failure");
        failures.push_back(error);
    }
    void onSessionExpired() override {
        events.push_back("expired");
        if (shutOnExpiry) EXSession::Current()->shut();
    }

    bool shutOnExpiry = true;
    std::vector<std::string> events;
    std::vector<kv::ExceptionPtr> failures;
};

// A sender that records what it hears of its tasks.
class RecordingSubscriber : public EXExchangeSubscriber {
public:
    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override {
        successes.push_back(success);
        if (onOutcome) onOutcome();
    }
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override {
        failures.push_back(failure);
        if (onOutcome) onOutcome();
    }
    // The task's request only: the task holds this subscriber.
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override {
        abandoned.push_back(task->Request());
    }

    size_t outcomes() const { return successes.size() + failures.size(); }

    std::vector<std::shared_ptr<EXExchangeTaskAvecSuccess>> successes;
    std::vector<std::shared_ptr<EXExchangeTaskAvecFailure>> failures;
    std::vector<EXRequestPtr> abandoned;
    std::function<void()> onOutcome;
};

}  // namespace kvtest
