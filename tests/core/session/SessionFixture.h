#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/core/session/TestSessionEventHandler.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

// The client's session against the simulator's bank on loopback, with the
// run loop on the virtual clock.
class SessionFixture : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        EXSession::resetCurrent();
        dispatcher_.attach(endpoint_);
        ASSERT_GT(endpoint_.start(), 0);
        EXExchangeClient::setTimeoutInterval(5.0);
        handler_ = std::make_shared<TestSessionEventHandler>();
    }
    void TearDown() override {
        EXSession::resetCurrent();
        endpoint_.stop();
        EXExchangeClient::setTimeoutInterval(30.0);
        AppTest::TearDown();
    }

    std::shared_ptr<EXSession> session() { return EXSession::Current(); }

    // Signs in and runs the loop until the handler has heard the outcome.
    void open(const std::string& username = "demo", const std::string& password = "demo1234") {
        const size_t before = handler_->events.size();
        session()->openWithUrl(endpoint_.url(), username, password, handler_);
        ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return handler_->events.size() > before; }, 10));
    }

    // A task with the sender's own verb.
    EXExchangeTaskPtr task(EXRequestPtr request, const std::shared_ptr<RecordingSubscriber>& subscriber,
                           const std::string& verb = "") {
        if (!verb.empty()) request->setVerb(verb);
        return EXExchangeTask::initWithRequest(std::move(request), subscriber);
    }

    // Runs the loop until `done`, moving the virtual clock as timers come due.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 10) {
        return kv::RunLoop::Current().runUntil(done, realSeconds);
    }

    // Commands the bank received after the sign-ins.
    std::vector<sim::ReceivedCommand> commands() const {
        std::vector<sim::ReceivedCommand> out;
        for (auto& c : dispatcher_.received()) {
            if (!c.isSignIn) out.push_back(c);
        }
        return out;
    }

    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    sim::HttpEndpoint endpoint_;
    std::shared_ptr<TestSessionEventHandler> handler_;
};

}  // namespace kvtest
