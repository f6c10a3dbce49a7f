/*
 * Runs the process-wide server session. The sign-in goes straight out with the session itself as
 * handler; queued tasks go one at a time from a one-second timer, which peeks at the queue head
 * and starts a client whose Stamp carries that task. The head stays queued until its outcome
 * arrives, and each outcome is matched against the served task or the pending sign-in request, so
 * outcomes of shut or replaced exchanges are dropped. Answers are decrypted in place and decoded
 * to a DOGeneral, and the outcome reaches listeners through tell helpers that catch whatever they
 * throw. Only the singleton pointer is guarded by a lock; the session's own fields have none.
 */
#include "src/Core/Exchange/EXSession.h"

#include <cmath>
#include <mutex>

#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/INSerializer.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/Core/OMAuthenticationInfo.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"

namespace {

// Guards only the singleton pointer below, never the session's fields.
std::mutex classLock;
// Made by Current and dropped by resetCurrent.
std::shared_ptr<EXSession> current;

void logFatal(const kv::ExceptionPtr& error) { kv::logError("FATAL, " + error->description()); }

// A call out of the session: whatever the callee raises is logged, and the
// session goes on with its next step.
void deliver(const std::function<void()>& call) {
    // Every exception is caught, so a throwing handler or subscriber cannot unwind through the
    // session while its bookkeeping is half done, for example after the head was removed but
    // before the next step.
    try {
        call();
    } catch (...) {
        logFatal(kv::currentException());
    }
}

// A session id is one word of printable ASCII: it goes in clear before the
// cipher text of every request.
bool isUsableSessionId(const std::optional<std::string>& id) {
    // Absent and empty ids are both refused before the character scan.
    if (!id || id->empty()) return false;
    for (char c : *id) {
        auto u = static_cast<unsigned char>(c);
        // Rejects the space, control bytes, DEL and every byte above 0x7E; for example "ab cd"
        // fails at the space, 0x20.
        if (u <= 0x20 || u >= 0x7F) return false;
    }
    return true;
}

// What the queue lines show: only a verb the sender set itself, never the
// command text the request factory put there.
std::string shownVerb(const EXExchangeTaskPtr& task) {
    // Empty for a null task or request, or when the verb is still the command text, which may hold
    // secrets.
    if (!task || !task->Request() || !task->Request()->hasOwnVerb()) return "";
    return task->Request()->Verb();
}

}  // namespace

// The handler of one queued exchange: it carries the task it serves. The
// session holds it while the exchange is in flight; it reaches the session
// weakly.
class EXSession::Stamp : public EXExchangeClientEventHandler {
public:
    // The session is held weakly because it owns this stamp through _servedStamp; a strong pointer
    // would form a cycle.
    Stamp(std::weak_ptr<EXSession> session, EXExchangeTaskPtr task)
        : _session(std::move(session)), _task(std::move(task)) {}

    void onExchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) override {
        // If the session is gone the outcome is dropped; otherwise goRequestExchangeCompelted
        // still checks through isServing that this task is the one in flight.
        if (auto session = _session.lock()) session->goRequestExchangeCompelted(_task, args);
    }
    void onExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) override {
        if (auto session = _session.lock()) {
            // Logged here because this path skips EXSession::onExchangeException, which logs only
            // the outcomes that reach the session itself.
            kv::logError(args->Error() ? args->Error()->description() : "");
            session->goRequestExchangeException(_task, args);
        }
    }

private:
    std::weak_ptr<EXSession> _session;
    EXExchangeTaskPtr _task;
};

// Creates the session lazily under the lock and, on that first creation only, installs the
// provider through which the request factory reads the session id.
std::shared_ptr<EXSession> EXSession::Current() {
    std::lock_guard lock(classLock);
    if (!current) {
        current = std::make_shared<EXSession>();
        std::weak_ptr<EXSession> weak = current;
        // A weak capture, so the provider kept by the factory never keeps a reset session alive;
        // once the session is gone the provider answers no id.
        EXRequestFactory::setSessionIdProvider([weak]() -> std::optional<std::string> {
            auto session = weak.lock();
            return session ? session->SessionId() : std::nullopt;
        });
    }
    return current;
}

void EXSession::resetCurrent() {
    std::shared_ptr<EXSession> old;
    {
        std::lock_guard lock(classLock);
        old = std::move(current);
        current.reset();
    }
    // Shut runs after the lock is released: it calls subscribers, and one that called Current
    // would deadlock on the non-recursive mutex.
    if (old) old->shut();
    // From here the factory has no id source until the next Current installs a new provider.
    EXRequestFactory::setSessionIdProvider(nullptr);
}

void EXSession::openWithUrl(const std::string& url, const std::string& username, const std::string& password,
                            std::shared_ptr<EXSessionEventHandler> handler) {
    // When already open, a second open is ignored and its handler is not recorded.
    if (_isOpen) return;
    // One sign-in, one outcome.
    if (_signInClient) {
        kv::logDebug("Sign-in already in flight, open dropped");
        return;
    }
    // Address and handler are stored before the request is built, so a start that throws still
    // reports to this handler.
    _url = url;
    _sessionEventHandler = handler;
    auto self = std::static_pointer_cast<EXSession>(shared_from_this());
    try {
        OMAuthenticationInfo info(username, password, 1);
        auto request = EXRequestFactory::buildSignInRequestForAuthenticationInfo(info);
        // The session itself is the client's handler, so the sign-in outcome arrives in
        // onExchangeCompleted or onExchangeException, where routeOf matches it against
        // _signInRequest.
        auto client = EXExchangeClient::initWithUrl(_url, self);
        client->handleAsync(request);
        // Recorded only after handleAsync returns, so a start that throws leaves no sign-in in
        // flight and a later open may try again.
        _signInClient = client;
        _signInRequest = request;
    } catch (...) {
        // A sign-in that cannot start (an unusable address) fails like one
        // that got no answer, on a later turn, as every outcome comes.
        kv::ExceptionPtr error = kv::currentException();
        logFatal(error);
        std::weak_ptr<EXSession> weak = self;
        // The failure is posted, not called, so the handler hears of it on a later turn; the weak
        // capture drops it for a session already reset.
        kv::RunLoop::Current().post([weak, error] {
            if (auto session = weak.lock()) session->tellOpenFailure(error);
        });
    }
}

// Matches by exception name only: both server error codes and session expiry use
// kRefusedOnRequest, while transport and decoding failures do not.
bool EXSession::isRefusal(const kv::ExceptionPtr& error) { return error && error->name() == kRefusedOnRequest; }

void EXSession::shut() {
    // Tasks are drained first because pauseRunner keeps the timer while any task waits, and so
    // that subscribers are told only after every field is reset.
    std::vector<EXExchangeTaskPtr> dropped;
    if (_exchangeTasks) {
        while (auto task = _exchangeTasks->dequeue()) dropped.push_back(std::move(task));
    }
    pauseRunner();
    _runing = false;
    _isOpen = false;
    _sessionEventHandler.reset();
    // With the client cancelled, the stamp released and _servedTask cleared, any late outcome of
    // that exchange is dropped.
    if (_servedClient) _servedClient->cancelAsync();
    _servedClient.reset();
    _servedStamp.reset();
    _servedTask.reset();
    if (_signInClient) _signInClient->cancelAsync();
    _signInClient.reset();
    // With _signInRequest cleared, routeOf answers Nobody to a late sign-in outcome.
    _signInRequest.reset();
    // Their senders hear that no answer will come, and show nothing.
    for (auto& task : dropped) tellSubscriber(task, [&](EXExchangeSubscriber& s) { s.exchangeAbandoned(task); });
}

void EXSession::runAsyncExchangeTask(const EXExchangeTaskPtr& task) {
    // shownVerb handles a null task, so the log lines are written even for a null task that is
    // then refused below.
    const std::string verb = shownVerb(task);
    kv::logDebug("RUN ASYNCH => " + verb);
    kv::logDebug(verb + " In Queue!");
    if (!task) return;
    // The queue is created on the first task.
    if (!_exchangeTasks) _exchangeTasks = std::make_unique<EXExchangeTaskQueue>();
    _exchangeTasks->enqueue(task);
    // Harmless when the timer already runs: startRunner then does nothing.
    startRunner();
}

void EXSession::startRunner() {
    if (_runner) return;
    kv::logLine("Timer Starts");
    std::weak_ptr<EXSession> weak = std::static_pointer_cast<EXSession>(shared_from_this());
    // The weak capture lets the session be destroyed while the run loop still holds the timer;
    // ticks then do nothing.
    _runner = kv::RunLoop::Current().scheduleTimer(
        1.0,
        [weak] {
            if (auto session = weak.lock()) session->onTimerTick();
        },
        1.0);
}

void EXSession::pauseRunner() {
    // While tasks wait the timer is kept, so it stops only once the queue is empty or absent.
    if (!_runner || (_exchangeTasks && !_exchangeTasks->isEmpty())) return;
    kv::logLine("Timer Paused");
    kv::RunLoop::Current().cancelTimer(*_runner);
    _runner.reset();
}

void EXSession::onTimerTick() {
    kv::logDebug("Timer Tick, Queue Items => " + std::to_string(queueCount()));
    // One exchange at a time: while one is in flight a tick does nothing and the task stays at the
    // head.
    if (_runing) return;
    if (!_exchangeTasks || _exchangeTasks->isEmpty()) {
        pauseRunner();
        return;
    }
    kv::logLine("New Exchange Started...");
    // Peeked, not dequeued: the head stays queued through its exchange, and isServing and
    // removeHead both test that it is still the head.
    EXExchangeTaskPtr task = _exchangeTasks->peek();
    // A fresh stamp and client for each exchange, so every outcome carries the task it belongs to.
    auto stamp = std::make_shared<Stamp>(std::static_pointer_cast<EXSession>(shared_from_this()), task);
    auto client = EXExchangeClient::initWithUrl(_url, stamp);
    try {
        client->handleAsync(task->Request());
    } catch (...) {
        // A client that cannot start fails its task like a transport failure;
        // trying it again every second would never end.
        kv::ExceptionPtr error = kv::currentException();
        kv::logError(error->description());
        kv::logLine("SERVER-ERROR:" + error->description());
        // Removed only if still the head; _runing was never set, so the next tick moves on to the
        // following task.
        EXExchangeTaskPtr removed = removeHead(task);
        tellFailure(removed, task->Request(), error);
        return;
    }
    // Set only after a successful start, so a failed start never leaves the session blocked.
    _runing = true;
    _servedTask = task;
    _servedClient = client;
    _servedStamp = stamp;
}

bool EXSession::isServing(const EXExchangeTaskPtr& task) const {
    // Every test must hold: an outcome arriving after shut, or after its task left the head, fails
    // at least one.
    return task && _runing && _servedTask == task && _exchangeTasks && _exchangeTasks->peek() == task;
}

EXExchangeTaskPtr EXSession::removeHead(const EXExchangeTaskPtr& task) {
    // Removes nothing unless this exact task heads the queue, as after shut emptied it.
    if (!_exchangeTasks || _exchangeTasks->peek() != task) return nullptr;
    return _exchangeTasks->dequeue();
}

void EXSession::endExchange(const EXExchangeTaskPtr& task) {
    // A call for another task leaves the exchange in flight alone; with nothing served it just
    // clears the fields.
    if (_servedTask && _servedTask != task) return;  // another exchange is in flight
    _runing = false;
    _servedTask.reset();
    _servedClient.reset();
    _servedStamp.reset();
}

std::shared_ptr<DOGeneral> EXSession::decodeAnswer(std::string text, kv::ExceptionPtr& error) {
    try {
        // The text's own buffer takes the answer's bytes; it goes when this returns.
        IOCryptographer::Current()->decryptInPlace(text);
        auto general = std::dynamic_pointer_cast<DOGeneral>(
            INSerializer::decodeAnswer(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        // A decoded object of another type becomes an error, so every failure leaves through the
        // one catch below.
        if (!general) throw kv::Exception("ClassCastException", "The answer holds no DOGeneral");
        return general;
    } catch (...) {
        error = kv::currentException();
        logFatal(error);
        return nullptr;
    }
}

EXSession::Route EXSession::routeOf(const EXRequestPtr& request) {
    // OpCode 0 is a sign-in; only the request held as _signInRequest counts, and taking it clears
    // the sign-in state so another open can start.
    if (request && request->OpCode() == 0) {
        if (request != _signInRequest) return Route::Nobody;  // a sign-in given up by shut
        _signInClient.reset();
        _signInRequest.reset();
        return Route::SignIn;
    }
    // Any other outcome counts only when it carries the served task's own request; after shut
    // _servedTask is empty and it goes nowhere.
    return _servedTask && request == _servedTask->Request() ? Route::Served : Route::Nobody;
}

void EXSession::onExchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) {
    if (!args) return;
    const Route route = routeOf(args->Request());
    if (route == Route::SignIn) goSessionExchangeCompelted(args);
    // A copy of the task: the answer's handling ends the exchange in flight.
    if (route == Route::Served) goRequestExchangeCompelted(EXExchangeTaskPtr(_servedTask), args);
}

void EXSession::onExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) {
    if (!args) return;
    // Logged before routing, so even a dropped failure leaves a log line.
    kv::logError(args->Error() ? args->Error()->description() : "");
    const Route route = routeOf(args->Request());
    if (route == Route::SignIn) goSessionExchangeException(args);
    if (route == Route::Served) goRequestExchangeException(EXExchangeTaskPtr(_servedTask), args);
}

void EXSession::goSessionExchangeCompelted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) {
    // A missing respond gives empty text, which is then decoded like any other.
    std::string text = args->Respond() ? args->Respond()->takeText() : "";
    kv::logLine("Response: " + text);  // cipher text, or the expiry text
    // The expiry text comes in clear, so it is checked before any decryption.
    if (text == kExpiredAnswer) {
        tellOpenFailure(
            std::make_shared<kv::Exception>("SessionExpiredOnOpen", "Service is down or SignIn arguments not valid"));
        return;
    }
    kv::ExceptionPtr error;
    auto answer = decodeAnswer(std::move(text), error);
    // decodeAnswer has already set and logged the error.
    if (!answer) {
        tellOpenFailure(error);
        return;
    }
    // The server's error code becomes the reason, empty when none was sent.
    if (!answer->succeeded()) {
        tellOpenFailure(std::make_shared<kv::Exception>("SessionOpenFailure", answer->getErrorCode().value_or("")));
        return;
    }
    // An answer that is not a DOLogin yields no id and fails the check below, so login is non-null
    // after it.
    auto login = std::dynamic_pointer_cast<DOLogin>(answer);
    std::optional<std::string> sessionId = login ? login->sessionId() : std::nullopt;
    // A success without a session id that can travel in clear is no session.
    if (!isUsableSessionId(sessionId)) {
        tellOpenFailure(std::make_shared<kv::Exception>("SessionOpenFailure", "Invalid session id"));
        return;
    }
    _sessionId = sessionId;
    const auto last = login->lastLoginTime();
    // Fractions are cut off: a reported 12.75 seconds is kept as 12; no reported time gives time
    // 0.
    _lastLogin = kv::Date(last ? std::trunc(last->timeIntervalSince1970()) : 0.0);
    // Open is set before the handler is told, so a handler that queues requests at once finds the
    // session open.
    _isOpen = true;
    tellHandler([](EXSessionEventHandler& h) { h.onSessionOpenSuccess(); });
}

void EXSession::goSessionExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) {
    // The transport's error is passed on unchanged.
    tellOpenFailure(args->Error());
}

void EXSession::goRequestExchangeCompelted(const EXExchangeTaskPtr& task,
                                           const std::shared_ptr<EXExchangeCompletedEventArgs>& args) {
    // Stamps call this even after shut; outcomes for a task no longer served stop here.
    if (!isServing(task)) {
        kv::logDebug("Answer of an abandoned exchange dropped");
        return;
    }
    const EXRequestPtr request = args->Request();
    // Taken, not copied: a long answer's text is let go as soon as it is decoded.
    std::string text = args->Respond() ? args->Respond()->takeText() : "";
    kv::ExceptionPtr error;
    std::shared_ptr<DOGeneral> answer;
    if (text == kExpiredAnswer) {
        // The handler shuts the session inside this call, so the queue is
        // then empty and nobody else is told.
        tellExpired();
        error = std::make_shared<kv::Exception>(kRefusedOnRequest, "Session Expired", true);
    } else if ((answer = decodeAnswer(std::move(text), error)) && !answer->succeeded()) {
        const std::string code = answer->getErrorCode().value_or("");
        kv::logLine("SERVER-ERROR:" + code);
        error = std::make_shared<kv::Exception>(kRefusedOnRequest, code);
        // The server's own expiry code also tells the handler and marks the error ignorable.
        if (code == kExpireSessionCode) {
            tellExpired();
            error->setIgnorable(true);
        }
    }
    // Removal and ending come before telling, so a subscriber that queues new work finds the head
    // gone and nothing in flight; after an expiry that shut the session, removeHead answers none
    // and no subscriber is told.
    EXExchangeTaskPtr removed = removeHead(task);
    endExchange(task);
    // The subscriber hears exactly one outcome; success carries the decoded DOGeneral.
    if (error) {
        tellFailure(removed, request, error);
    } else {
        tellSuccess(removed, request, answer);
    }
    kv::logLine("Exchange Ended");
}

void EXSession::goRequestExchangeException(const EXExchangeTaskPtr& task,
                                           const std::shared_ptr<EXExchangeExceptionEventArgs>& args) {
    if (!isServing(task)) {
        kv::logDebug("Failure of an abandoned exchange dropped");
        return;
    }
    kv::logLine("Exchange Ended");
    // Here the exchange ends before removal, the reverse of the completed path, but both finish
    // before the subscriber is told.
    endExchange(task);
    const kv::ExceptionPtr error = args->Error();
    kv::logLine("SERVER-ERROR:" + (error ? error->description() : std::string()));
    EXExchangeTaskPtr removed = removeHead(task);
    // The transport's error goes out as is; its name is not kRefusedOnRequest, so isRefusal
    // answers false for it.
    tellFailure(removed, args->Request(), error);
}

void EXSession::tellHandler(const std::function<void(EXSessionEventHandler&)>& call) {
    // A handler already released by its owner means nobody is told.
    if (auto handler = _sessionEventHandler.lock()) deliver([&] { call(*handler); });
}

void EXSession::tellSubscriber(const EXExchangeTaskPtr& task, const std::function<void(EXExchangeSubscriber&)>& call) {
    // A null task, such as a head that was already removed, or one with no subscriber means nobody
    // is told.
    if (auto subscriber = task ? task->Subscriber() : nullptr) deliver([&] { call(*subscriber); });
}

void EXSession::tellOpenFailure(const kv::ExceptionPtr& error) {
    tellHandler([&](EXSessionEventHandler& h) { h.onSessionOpenFailure(error); });
}

void EXSession::tellExpired() {
    tellHandler([](EXSessionEventHandler& h) { h.onSessionExpired(); });
}

void EXSession::tellSuccess(const EXExchangeTaskPtr& task, const EXRequestPtr& request, const kv::ObjectPtr& answer) {
    tellSubscriber(task, [&](EXExchangeSubscriber& s) {
        s.exchangeAvecSuccess(
            EXExchangeTaskAvecSuccess::initWithRequest(request, EXRespond::initWithDataObject(answer)));
    });
}

void EXSession::tellFailure(const EXExchangeTaskPtr& task, const EXRequestPtr& request, const kv::ExceptionPtr& error) {
    tellSubscriber(task, [&](EXExchangeSubscriber& s) {
        s.exchangeAvecFailure(EXExchangeTaskAvecFailure::initWithRequest(request, error));
    });
}
