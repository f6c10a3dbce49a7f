/*
 * Drives the client session against the simulated bank through the fixture, checking sign-in
 * outcomes, the one-at-a-time exchange queue and the log lines both produce. Each test opens the
 * session with `open()` (or calls `openWithUrl` directly), queues tasks with
 * `runAsyncExchangeTask`, then steps the run loop's virtual clock with `runUntil`, `advance` or
 * `runUntilIdle` until the expected callbacks have arrived. The dispatcher is scripted with
 * faults, held answers or custom answers before the call they should affect, and its record of
 * received commands shows what actually went out. `handler_` collects session-level events, and
 * `RecordingSubscriber` instances collect per-task successes, failures and abandonments.
 */
#include <gtest/gtest.h>

#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "tests/core/session/SessionFixture.h"

namespace {

using kvtest::RecordingSubscriber;

// An empty subclass so the tests are reported under the SessionTest name while using the fixture's
// setup and helpers.
class SessionTest : public kvtest::SessionFixture {};

TEST_F(SessionTest, SignInOpensTheSessionWithItsIdAndThePreviousSignIn) {
    open();
    EXPECT_EQ(handler_->events, (std::vector<std::string>{"success"}));
    EXPECT_TRUE(session()->isOpen());
    ASSERT_TRUE(session()->SessionId());
    EXPECT_EQ(*session()->SessionId(), dispatcher_.lastSessionId());
    EXPECT_EQ(session()->LastLogin().timeIntervalSince1970(), 1710837000.0);  // from the demo data file
    EXPECT_EQ(session()->Url(), endpoint_.url());
    EXPECT_FALSE(session()->isRunnerActive());  // the sign-in does not use the queue

    // Opening an open session does nothing and calls nothing back.
    session()->openWithUrl(endpoint_.url(), "demo", "demo1234", handler_);
    // Two virtual seconds give any deferred or timed work a chance to run, so a stray callback or
    // a second sign-in would show up in the counts below.
    kv::RunLoop::Current().advance(2);
    EXPECT_EQ(handler_->events.size(), 1u);
    // The single command received is the first sign-in, so the repeat open sent nothing.
    EXPECT_EQ(dispatcher_.received().size(), 1u);
}

// Each case starts from a fresh session and clean dispatcher faults, then expects exactly one
// failure with the given error name. The reason is checked only when the case gives one.
TEST_F(SessionTest, FailedSignInsReportTheirErrorAndLeaveTheSessionClosed) {
    struct Case {
        const char* what;
        std::function<void(sim::Dispatcher&)> script;
        std::string password;
        std::string name;
        std::string reason;  // "" when any
    };
    // Six cases. Only the password with a space is refused before sending, so five sign-ins reach
    // the bank, which the count after the loop relies on.
    const Case cases[] = {
        {"wrong password", nullptr, "wrong", "SessionOpenFailure", sim::Dispatcher::kInvalidCredentials},
        {"expired", [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::expired("login")); }, "demo1234",
         "SessionExpiredOnOpen", "Service is down or SignIn arguments not valid"},
        {"undecryptable", [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::malformed("garbage!", "login")); },
         "demo1234", "IOCryptographerDecryption", ""},
        {"success without a session id",
         [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::wrongClass("DOGeneral", "login")); }, "demo1234",
         "SessionOpenFailure", "Invalid session id"},
        {"dropped", [](sim::Dispatcher& d) { d.scriptFault(sim::Fault::dropConnection("login")); }, "demo1234",
         "ExchangeClientAnswerLost", ""},
        {"separator in the password", nullptr, "demo 1234", "InvalidRequestParameter",
         "Password holds a separator or control character"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset, a session left over from the previous case would carry its state into
        // this one.
        EXSession::resetCurrent();
        handler_->events.clear();
        handler_->failures.clear();
        // A fault scripted by an earlier case must not fire here, since each case scripts at most
        // its own.
        dispatcher_.clearFaults();
        if (c.script) c.script(dispatcher_);
        open("demo", c.password);
        ASSERT_EQ(handler_->events, (std::vector<std::string>{"failure"}));
        EXPECT_EQ(handler_->failures[0]->name(), c.name);
        if (!c.reason.empty()) {
            EXPECT_EQ(handler_->failures[0]->reason(), c.reason);
        }
        EXPECT_FALSE(session()->isOpen());
        EXPECT_FALSE(session()->isSigningIn());
    }
    // The refused sign-in never reached the bank.
    for (auto& r : dispatcher_.received()) EXPECT_NE(r.command.find("login demo "), std::string::npos);
    // Six cases minus the one refused locally gives five.
    EXPECT_EQ(dispatcher_.received().size(), 5u);
}

// Each address is unusable in a different way. The failure must arrive on a later run-loop turn,
// never from inside `openWithUrl`, so a caller can finish setting up before it is told.
TEST_F(SessionTest, AnAddressThatCannotBeUsedFailsTheSignInOnALaterTurn) {
    for (std::string url : {"", "ftp://127.0.0.1/", "not an address", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        EXSession::resetCurrent();
        handler_->events.clear();
        handler_->failures.clear();
        EXPECT_NO_THROW(session()->openWithUrl(url, "demo", "demo1234", handler_));
        EXPECT_TRUE(handler_->events.empty());  // never inside the call
        // Uses the fixture's `runUntil`, because `open()` would also run the loop but could not
        // check first that no event arrived during the call.
        ASSERT_TRUE(runUntil([&] { return !handler_->events.empty(); }));
        EXPECT_EQ(handler_->events, (std::vector<std::string>{"failure"}));
        EXPECT_FALSE(session()->isOpen());
        EXPECT_FALSE(session()->isSigningIn());
    }
    // None of the bad addresses produced traffic, and the password never appears in the log.
    EXPECT_TRUE(dispatcher_.received().empty());
    EXPECT_FALSE(log_.contains("demo1234"));
    // The next sign-in with a good address goes through.
    EXSession::resetCurrent();
    // Proves the earlier failures left nothing behind that blocks a good sign-in.
    open();
    EXPECT_TRUE(session()->isOpen());
}

TEST_F(SessionTest, ASessionIdThatCannotTravelInClearIsNoSession) {
    // Each id is either empty or contains a space, a tab or bytes outside plain ASCII. The custom
    // login answer reports success with that id, and the session must still treat the sign-in as
    // failed and keep no id.
    for (std::string id : {"", "A B", "ABC\xC3\xA9", "A\tB"}) {
        EXSession::resetCurrent();
        handler_->failures.clear();
        dispatcher_.setAnswer("login", [id](sim::CommandContext&) {
            DOLogin answer;
            answer.setSuccess(true);
            answer.setSessionId(kv::Value(id));
            return sim::Dispatcher::answerWith(answer);
        });
        open();
        // The id is streamed on failure because SCOPED_TRACE is not used in this loop.
        ASSERT_EQ(handler_->failures.size(), 1u) << id;
        EXPECT_EQ(handler_->failures[0]->name(), "SessionOpenFailure");
        EXPECT_FALSE(session()->isOpen());
        EXPECT_FALSE(session()->SessionId());
    }
}

TEST_F(SessionTest, TheLastSignInIsKeptInWholeSecondsTruncated) {
    // The expected value uses C++ integer division, which truncates toward zero: 1999 gives 1,
    // -1999 gives -1 (not -2), and 0 gives 0.
    for (int64_t millis : {int64_t{1999}, int64_t{-1999}, int64_t{0}}) {
        EXSession::resetCurrent();
        dispatcher_.setAnswer("login", [millis](sim::CommandContext&) {
            DOLogin answer;
            answer.setSuccess(true);
            answer.setSessionId(kv::Value("S1"));
            answer.setLastLoginTime(kv::Date::fromMilliseconds(millis));
            return sim::Dispatcher::answerWith(answer);
        });
        open();
        ASSERT_TRUE(session()->isOpen());
        EXPECT_EQ(session()->LastLogin().timeIntervalSince1970(), static_cast<double>(millis / 1000)) << millis;
    }
}

// Only a weak reference stays here. If the session held the handler strongly, `held` would not
// expire after the local `shared_ptr` is reset.
TEST_F(SessionTest, TheSessionDoesNotKeepItsHandlerAlive) {
    auto handler = std::make_shared<kvtest::TestSessionEventHandler>();
    std::weak_ptr<kvtest::TestSessionEventHandler> held = handler;
    session()->openWithUrl(endpoint_.url(), "demo", "demo1234", handler);
    handler.reset();
    EXPECT_TRUE(held.expired());
    // The sign-in goes on and opens the session; nobody is left to tell.
    ASSERT_TRUE(runUntil([&] { return !session()->isSigningIn(); }));
    EXPECT_TRUE(session()->isOpen());
}

// The held login answer keeps the first sign-in in flight while the second open is attempted, so
// the second one meets an active sign-in.
TEST_F(SessionTest, ASecondOpenWhileTheSignInIsInFlightIsDropped) {
    dispatcher_.scriptFault(sim::Fault::hold("login"));
    session()->openWithUrl(endpoint_.url(), "demo", "demo1234", handler_);
    auto other = std::make_shared<kvtest::TestSessionEventHandler>();
    session()->openWithUrl(endpoint_.url(), "demo", "demo1234", other);
    EXPECT_TRUE(session()->isSigningIn());
    EXPECT_TRUE(log_.contains("DEBUG: Sign-in already in flight, open dropped"));
    // The bank holds the first sign-in's answer back until it is let go.
    ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 1; }));
    dispatcher_.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return !handler_->events.empty(); }));
    // Flushes remaining work so any late callback to `other` would be seen before the checks.
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(handler_->events, (std::vector<std::string>{"success"}));
    EXPECT_TRUE(other->events.empty());
    EXPECT_EQ(dispatcher_.received().size(), 1u);
}

// Three tasks are queued at once. The runner's timer sends at most one per tick, and only after
// the previous answer has arrived. The subscriber callback records when each answer came and how
// many commands the bank had seen by then.
TEST_F(SessionTest, QueuedTasksGoOutInOrderOnePerTickNeverTwoInFlight) {
    open();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    std::vector<double> answeredAt;
    std::vector<size_t> receivedWhenAnswered;
    subscriber->onOutcome = [&] {
        answeredAt.push_back(kv::RunLoop::Current().now());
        receivedWhenAnswered.push_back(commands().size());
        // The test expects the exchange to be marked finished before the subscriber is told of its
        // outcome.
        EXPECT_FALSE(session()->isRuning());
    };
    // When each exchange leaves, on the loop's clock (the session logs it as it starts one).
    std::vector<double> startedAt;
    // Captures the virtual time at which each exchange starts by watching for the session's start
    // line. The sink id is kept so it can be removed below.
    int sink = kv::addLogSink([&](const std::string& line) {
        if (line.find("New Exchange Started...") != std::string::npos) {
            startedAt.push_back(kv::RunLoop::Current().now());
        }
    });
    const double start = kv::RunLoop::Current().now();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), subscriber, "deposits"));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), subscriber, "loans"));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildCardListRequest(), subscriber, "cards"));
    EXPECT_TRUE(session()->isRunnerActive());
    EXPECT_EQ(session()->queueCount(), 3u);

    // Nothing leaves before the first tick.
    kv::RunLoop::Current().runUntilIdle();
    // Queueing alone sends nothing, and idle processing does not fire the first tick.
    EXPECT_TRUE(commands().empty());

    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == 3; }));
    ASSERT_EQ(subscriber->successes.size(), 3u);
    EXPECT_EQ(subscriber->successes[0]->Request()->Verb(), "deposits");
    EXPECT_EQ(subscriber->successes[1]->Request()->Verb(), "loans");
    EXPECT_EQ(subscriber->successes[2]->Request()->Verb(), "cards");
    // The command words come from the requests themselves, while the verbs are only the labels
    // this test set on them.
    auto sent = commands();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].word(), "acc");
    EXPECT_EQ(sent[1].word(), "li");
    EXPECT_EQ(sent[2].word(), "lc");
    kv::removeLogSink(sink);
    // Each request left only after the previous answer, at ticks a second apart at best.
    // (Virtual times are sums of doubles: allow for rounding in the last bits.)
    EXPECT_EQ(receivedWhenAnswered, (std::vector<size_t>{1, 2, 3}));
    ASSERT_EQ(answeredAt.size(), 3u);
    ASSERT_EQ(startedAt.size(), 3u);
    // One second less a small margin, because virtual times are sums of doubles: for example, a
    // gap of 0.9999999999 must still count as a full tick.
    const double oneTick = 1.0 - 1e-9;
    EXPECT_GE(startedAt[0] - start, oneTick);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_GE(answeredAt[i], startedAt[i]) << i;
        if (i + 1 < 3) {
            EXPECT_GE(startedAt[i + 1] - startedAt[i], oneTick) << i;
            EXPECT_GE(startedAt[i + 1], answeredAt[i]) << i;
        }
    }
    auto answer = subscriber->successes[0]->Respond()->getDataObjectAs<DOGeneral>();
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->succeeded());

    // The runner stops at the first tick that finds nothing to do.
    kv::RunLoop::Current().advance(1.0);
    EXPECT_FALSE(session()->isRunnerActive());
    EXPECT_TRUE(log_.contains("Timer Paused"));
    EXPECT_EQ(log_.count("Timer Starts"), 1u);
    EXPECT_EQ(log_.count("New Exchange Started..."), 3u);
    EXPECT_EQ(log_.count("Exchange Ended"), 3u);
}

// A null task is logged with an empty verb, which is why "RUN ASYNCH => " ends in a space and " In
// Queue!" starts with one, but nothing is queued and the runner stays off.
TEST_F(SessionTest, QueueingNoneLogsAndChangesNothing) {
    session()->runAsyncExchangeTask(nullptr);
    EXPECT_TRUE(log_.contains("DEBUG: RUN ASYNCH => "));
    EXPECT_TRUE(log_.contains("DEBUG:  In Queue!"));
    EXPECT_EQ(session()->queueCount(), 0u);
    EXPECT_FALSE(session()->isRunnerActive());
}

// The handler's default `shutOnExpiry` shuts the session inside the expiry callback. The deposits
// task then gets no outcome, and the queued loans task is abandoned with it.
TEST_F(SessionTest, TheExpiryAnswerTellsTheHandlerFirstAndNobodyElse) {
    open();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), subscriber, "deposits"));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), subscriber, "loans"));
    // Every session the bank knows is invalidated, so the first request sent after this is
    // answered as expired.
    dispatcher_.expireAllSessions();
    ASSERT_TRUE(runUntil([&] { return handler_->events.size() == 2; }));
    kv::RunLoop::Current().runUntilIdle();

    EXPECT_EQ(handler_->events, (std::vector<std::string>{"success", "expired"}));
    EXPECT_EQ(subscriber->outcomes(), 0u);
    // Both tasks were dropped by the shut, silently.
    EXPECT_EQ(subscriber->abandoned.size(), 2u);
    EXPECT_EQ(session()->queueCount(), 0u);
    EXPECT_FALSE(session()->isRuning());
    EXPECT_FALSE(session()->isRunnerActive());
    EXPECT_FALSE(session()->isOpen());
    EXPECT_TRUE(log_.contains("Exchange Ended"));
    kv::RunLoop::Current().advance(3);
    // Only the deposits request went out. The extra three seconds show that nothing is sent after
    // the shut.
    EXPECT_EQ(commands().size(), 1u);
}

// Turning off `shutOnExpiry` keeps the session open across cases, so each case can queue a fresh
// task. An expiry still reaches the handler but does not close anything.
TEST_F(SessionTest, ServerErrorsReachTheSubscriberAndTheExpiryCodeIsIgnorable) {
    handler_->shutOnExpiry = false;
    open();
    struct Case {
        std::function<void()> script;
        std::string name;
        std::string reason;
        bool ignorable;
        bool expired;
    };
    // Only the two expiry codes are ignorable and raise the handler's expired event. Other server
    // errors, undecodable answers, HTTP statuses and dropped connections reach only the
    // subscriber.
    const Case cases[] = {
        {[&] { dispatcher_.scriptFault(sim::Fault::serverError("deposit_notFound")); }, "SessionExpiredOnRequest",
         "deposit_notFound", false, false},
        {[&] { dispatcher_.scriptFault(sim::Fault::serverError("general_expireSession")); }, "SessionExpiredOnRequest",
         "general_expireSession", true, true},
        {[&] { dispatcher_.scriptFault(sim::Fault::expired()); }, "SessionExpiredOnRequest", "Session Expired", true,
         true},
        {[&] { dispatcher_.scriptFault(sim::Fault::malformed("%%%")); }, "IOCryptographerDecryption", "", false, false},
        {[&] { dispatcher_.scriptFault(sim::Fault::httpStatus(500, "Internal error")); }, "ExchangeClientHttpStatus",
         "The server answered with HTTP status 500.", false, false},
        {[&] { dispatcher_.scriptFault(sim::Fault::dropConnection()); }, "ExchangeClientAnswerLost", "", false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name + " " + c.reason);
        // Clears the handler's events so each case's expected list covers only its own exchange.
        handler_->events.clear();
        c.script();
        auto subscriber = std::make_shared<RecordingSubscriber>();
        session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), subscriber, "deposits"));
        ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == 1; }));
        ASSERT_EQ(subscriber->failures.size(), 1u);
        const auto& error = subscriber->failures[0]->Error();
        EXPECT_EQ(error->name(), c.name);
        if (!c.reason.empty()) {
            EXPECT_EQ(error->reason(), c.reason);
        }
        EXPECT_EQ(error->Ignorable(), c.ignorable);
        EXPECT_EQ(subscriber->failures[0]->Request()->Verb(), "deposits");
        // The handler's list holds "expired" only for the expiry cases and is empty otherwise.
        EXPECT_EQ(handler_->events, c.expired ? std::vector<std::string>{"expired"} : std::vector<std::string>{});
        EXPECT_FALSE(session()->isRuning());
        EXPECT_EQ(session()->queueCount(), 0u);
    }
}

TEST_F(SessionTest, AnUndecodableAnswerFailsItsTaskAndTheNextGoesOut) {
    open();
    // The fault targets the deposit request's command word, so only the first task gets an
    // undecodable answer.
    dispatcher_.scriptFault(sim::Fault::malformed("bm90IGFuIGFuc3dlcg==", "acc"));
    auto subscriber = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), subscriber, "deposits"));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), subscriber, "loans"));
    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == 2; }));
    ASSERT_EQ(subscriber->failures.size(), 1u);
    EXPECT_EQ(subscriber->failures[0]->Request()->Verb(), "deposits");
    ASSERT_EQ(subscriber->successes.size(), 1u);
    EXPECT_EQ(subscriber->successes[0]->Request()->Verb(), "loans");
    // Decoding failures are logged with the "FATAL" prefix.
    EXPECT_TRUE(log_.contains("ERROR: FATAL, "));
    // The failed request is not sent again.
    kv::RunLoop::Current().advance(3);
    // Two commands in total: the failed request was not sent again.
    EXPECT_EQ(commands().size(), 2u);
}

// The first exchange is shut mid-flight with its answer held at the bank. The test then starts a
// new sign-in and a second exchange, and releases the stale answer while the second is in flight.
TEST_F(SessionTest, ShutWhileAnExchangeIsInFlightLetsItsAnswerReachNobody) {
    open();
    dispatcher_.scriptFault(sim::Fault::hold("acc"));
    auto first = std::make_shared<RecordingSubscriber>();
    auto firstTask = task(EXRequestFactory::buildDepositListRequest(), first, "deposits");
    session()->runAsyncExchangeTask(firstTask);
    ASSERT_TRUE(runUntil([&] { return session()->isRuning(); }));
    // Let the request reach the bank, which now holds its answer back.
    ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 1; }));

    // The shut empties the queue, stops the runner and reports the in-flight task as abandoned,
    // not failed.
    session()->shut();
    EXPECT_EQ(session()->queueCount(), 0u);
    EXPECT_FALSE(session()->isRuning());
    EXPECT_FALSE(session()->isRunnerActive());
    ASSERT_EQ(first->abandoned.size(), 1u);
    EXPECT_EQ(first->abandoned[0], firstTask->Request());

    // A new sign-in and a new task, in flight when the late answer comes:
    // that answer must not be taken for its.
    open();
    dispatcher_.scriptFault(sim::Fault::hold("li"));
    auto second = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), second, "loans"));
    // Two answers are now held: the stale one for the first task and the one for the loans task.
    ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 2; }));
    // The count of "connection finished loading" lines rises as an answer is read, which tells the
    // test when the released answer has arrived.
    const size_t loaded = log_.count("connection finished loading");
    dispatcher_.releaseHeld();  // the late answer, with the new exchange in flight
    ASSERT_TRUE(runUntil([&] { return log_.count("connection finished loading") == loaded + 1; }));
    // The client has read the stale answer, yet the second exchange is still running and no
    // subscriber has heard anything.
    EXPECT_TRUE(session()->isRuning());
    EXPECT_EQ(first->outcomes() + second->outcomes(), 0u);
    dispatcher_.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return second->outcomes() == 1; }));
    // Extra time and idle processing give any late or repeated delivery a chance before the final
    // counts.
    kv::RunLoop::Current().advance(2);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(first->outcomes(), 0u);
    ASSERT_EQ(second->successes.size(), 1u);
    EXPECT_EQ(second->successes[0]->Request()->Verb(), "loans");
    EXPECT_EQ(second->outcomes(), 1u);
}

// A task with a null request cannot start its client. It fails once with a connection-init error,
// sends nothing, and the loans task after it still runs.
TEST_F(SessionTest, ATaskWhoseClientCannotStartFailsOnceAndTheQueueGoesOn) {
    open();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(nullptr, subscriber));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), subscriber, "loans"));
    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == 2; }));
    ASSERT_EQ(subscriber->failures.size(), 1u);
    EXPECT_EQ(subscriber->failures[0]->Error()->name(), "ExchangeClientConnectionInit");
    ASSERT_EQ(subscriber->successes.size(), 1u);
    kv::RunLoop::Current().advance(3);
    EXPECT_EQ(subscriber->outcomes(), 2u);
    // Only the loans request reached the bank.
    EXPECT_EQ(commands().size(), 1u);
}

// The subscriber records its success and then throws. The exception must be caught and logged in
// "name: reason" form, and must not stop the queue.
TEST_F(SessionTest, AnErrorInsideASubscriberIsLoggedAndTheQueueGoesOn) {
    open();
    struct Throwing : RecordingSubscriber {
        void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& s) override {
            RecordingSubscriber::exchangeAvecSuccess(s);
            throw kv::Exception("Boom", "in the subscriber");
        }
    };
    auto throwing = std::make_shared<Throwing>();
    auto next = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), throwing, "deposits"));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), next, "loans"));
    ASSERT_TRUE(runUntil([&] { return next->outcomes() == 1; }));
    EXPECT_EQ(throwing->outcomes(), 1u);
    EXPECT_TRUE(log_.contains("ERROR: FATAL, Boom: in the subscriber"));
}

// The first task has no verb set. Its log lines then show an empty verb rather than the request's
// command word, so no queue line may contain "acc".
TEST_F(SessionTest, QueueLinesShowOnlyAVerbTheSenderSet) {
    open();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildDepositListRequest(), subscriber));
    session()->runAsyncExchangeTask(task(EXRequestFactory::buildLoanListRequest(), subscriber, "loans"));
    EXPECT_TRUE(log_.contains("DEBUG: RUN ASYNCH => loans"));
    EXPECT_TRUE(log_.contains("DEBUG: loans In Queue!"));
    EXPECT_EQ(log_.count("DEBUG: RUN ASYNCH => "), 2u);
    for (auto& line : log_.lines()) {
        if (line.find("ASYNCH") != std::string::npos || line.find("In Queue") != std::string::npos) {
            EXPECT_EQ(line.find("acc"), std::string::npos) << line;
        }
    }
}

}  // namespace

namespace {

// Whether `expected` occur among `lines` in this order (other lines may come between).
bool inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    // Greedy in-order match: each line can advance `at` by at most one. For lines {a, x, b},
    // expected {a, b} reaches at = 2 and passes, while expected {b, a} stops at 1 and fails.
    size_t at = 0;
    for (auto& line : lines) {
        if (at < expected.size() && line == expected[at]) ++at;
    }
    return at == expected.size();
}

// Follows one expiry code and one dropped connection through the queue. It checks that the handler
// hears of the expiry before the subscriber hears of either failure, and that the log lines come
// in the order listed.
TEST_F(SessionTest, LogLinesOfTheQueueAndTheAnswerRoadsComeInTheirOrder) {
    handler_->shutOnExpiry = false;
    log_.clear();
    open();
    bool sawResponse = false;
    // `rfind` from position 0 is a starts-with test: the sign-in's answer must be logged.
    for (auto& line : log_.lines()) sawResponse = sawResponse || line.rfind("Response: ", 0) == 0;
    EXPECT_TRUE(sawResponse);

    auto deposits = EXRequestFactory::buildDepositListRequest();
    auto plans = EXRequestFactory::buildLoanPlanRequest();
    log_.clear();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    std::vector<size_t> handlerEventsWhenTold;
    subscriber->onOutcome = [&] { handlerEventsWhenTold.push_back(handler_->events.size()); };
    // Each fault is tied to one command word, so the deposit request gets the expiry code and the
    // plan request's command gets the dropped connection.
    dispatcher_.scriptFault(sim::Fault::serverError("general_expireSession", "acc"));
    dispatcher_.scriptFault(sim::Fault::dropConnection("lo"));
    session()->runAsyncExchangeTask(task(deposits, subscriber, "deposits"));
    session()->runAsyncExchangeTask(task(plans, subscriber, "plans"));
    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == 2; }));
    // One more tick lets the runner find the queue empty and log that it paused.
    kv::RunLoop::Current().advance(1.0);

    // The expiry code reaches the handler before the sender hears of its failure.
    EXPECT_EQ(handler_->events, (std::vector<std::string>{"success", "expired"}));
    // When either outcome was delivered, the handler already had two events (the sign-in success
    // and the expiry), and no further expiry was added by the second failure.
    EXPECT_EQ(handlerEventsWhenTold, (std::vector<size_t>{2, 2}));
    ASSERT_EQ(subscriber->failures.size(), 2u);
    // The dropped connection's description is read back so the expected lines can include it
    // without hard-coding the text.
    const std::string dropped = subscriber->failures[1]->Error()->description();
    EXPECT_EQ(subscriber->failures[1]->Error()->name(), "ExchangeClientAnswerLost");

    const std::vector<std::string> expected = {
        "DEBUG: RUN ASYNCH => deposits",
        "DEBUG: deposits In Queue!",
        "Timer Starts",
        "DEBUG: RUN ASYNCH => plans",
        "DEBUG: plans In Queue!",
        "DEBUG: Timer Tick, Queue Items => 2",
        "New Exchange Started...",
        // A server error: its code, then the end of the exchange.
        "SERVER-ERROR:general_expireSession",
        "Exchange Ended",
        "DEBUG: Timer Tick, Queue Items => 1",
        "New Exchange Started...",
        // A transport failure: the error, the end of the exchange, then the error again.
        "ERROR: " + dropped,
        "Exchange Ended",
        "SERVER-ERROR:" + dropped,
        "DEBUG: Timer Tick, Queue Items => 0",
        "Timer Paused",
    };
    const auto lines = log_.lines();
    // Other lines may come between the expected ones. On failure, every captured line is printed.
    EXPECT_TRUE(inOrder(lines, expected)) << ::testing::PrintToString(lines);
    EXPECT_EQ(log_.count("Timer Starts"), 1u);
    // One timer start serves both tasks, and each exchange ends exactly once.
    EXPECT_EQ(log_.count("Exchange Ended"), 2u);
}

// Building the request is enough to log its filled command template. In the expected line, the two
// spaces after the loan id mark the empty slot where std::nullopt was passed.
TEST_F(SessionTest, TheLoanPaymentLogsItsFilledTemplate) {
    EXRequestFactory::buildPaymentRequestForLoan("L-77", kv::Decimal(250000), std::nullopt);
    EXPECT_TRUE(log_.contains("command: [SequenceId CIF LP 250000 L-77  L=Language]"));
}

}  // namespace
