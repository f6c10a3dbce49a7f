#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXExchangeClientEventHandler.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskQueue.h"
#include "src/Core/Exchange/EXSessionEventHandler.h"

class DOGeneral;

// The one server session of the process. It signs in, keeps the session id
// that later requests carry, queues exchange tasks first in first out and
// sends them one at a time from a one-second runner on the main run loop,
// decrypts and decodes each answer and hands the outcome to the task's
// subscriber. Sign-in, sign-in failure and expiry go to the session event
// handler (the application delegate), which the session does not own: the
// caller keeps it alive for as long as it wants to be told.
//
// Every exchange is stamped with the task it serves: an answer whose task is
// no longer the head of the queue (the session was shut meanwhile) reaches
// nobody.
class EXSession : public kv::Object, public EXExchangeClientEventHandler {
public:
    static constexpr const char* kExpiredAnswer = "error=sessionExpire";
    static constexpr const char* kExpireSessionCode = "general_expireSession";
    // The name of every failure the bank answered to a queued request (its
    // error code the reason), expiry included.
    static constexpr const char* kRefusedOnRequest = "SessionExpiredOnRequest";

    // Whether the bank answered a queued request and refused it: it did not
    // act on it (a lost or unreadable answer may hide an action).
    static bool isRefusal(const kv::ExceptionPtr& error);

    // The process's session, made on first use.
    static std::shared_ptr<EXSession> Current();
    // For tests: shuts the process's session and forgets it; the next
    // Current makes a fresh one.
    static void resetCurrent();

    // Signs in: the sign-in request goes out at once, outside the queue. Does
    // nothing when the session is open or a sign-in is already in flight.
    // An exchange client that cannot start raises its error to the caller.
    // The handler is held weakly: once its owner lets it go, nobody is told.
    void openWithUrl(const std::string& url, const std::string& username, const std::string& password,
                     std::shared_ptr<EXSessionEventHandler> handler);
    // Empties the queue (each dropped task's subscriber gets exchangeAbandoned),
    // stops the runner, cancels the exchange in flight, closes the session and
    // drops the handler. Session id, last sign-in and address stay.
    void shut();
    // Queues the task and makes sure the runner runs. Does not check that the
    // session is open.
    void runAsyncExchangeTask(const EXExchangeTaskPtr& task);

    const std::string& Url() const { return _url; }
    const std::optional<std::string>& SessionId() const { return _sessionId; }
    // The previous sign-in reported by the last successful sign-in, in whole
    // seconds; time 0 when none was reported.
    kv::Date LastLogin() const { return _lastLogin; }

    bool isOpen() const { return _isOpen; }
    // An exchange of the queue is in flight.
    bool isRuning() const { return _runing; }
    bool isSigningIn() const { return _signInClient != nullptr; }
    bool isRunnerActive() const { return _runner.has_value(); }
    size_t queueCount() const { return _exchangeTasks ? _exchangeTasks->count() : 0; }

    // The runner.
    void startRunner();
    void pauseRunner();
    void onTimerTick();

    // The sign-in client reports here; ordinary exchanges report through
    // their stamp, and reach these only for the exchange now in flight.
    void onExchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) override;
    void onExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) override;

private:
    class Stamp;

    // Where an outcome that reached the session itself goes: to the sign-in,
    // to the queued exchange in flight, or nowhere (a sign-in given up by
    // shut). Taking the sign-in's outcome ends the sign-in.
    enum class Route { SignIn, Served, Nobody };
    Route routeOf(const EXRequestPtr& request);

    void goSessionExchangeCompelted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args);
    void goSessionExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args);
    void goRequestExchangeCompelted(const EXExchangeTaskPtr& task,
                                    const std::shared_ptr<EXExchangeCompletedEventArgs>& args);
    void goRequestExchangeException(const EXExchangeTaskPtr& task,
                                    const std::shared_ptr<EXExchangeExceptionEventArgs>& args);

    // Whether this task's exchange is the one in flight and the task still heads the queue.
    bool isServing(const EXExchangeTaskPtr& task) const;
    // Removes the head when it is this task; answers the removed task or none.
    EXExchangeTaskPtr removeHead(const EXExchangeTaskPtr& task);
    // The exchange of this task is over: nothing is in flight.
    void endExchange(const EXExchangeTaskPtr& task);
    // Decrypts and decodes an answer text into its top-level data object; on
    // failure logs it, sets `error` and answers none. The text is used up.
    static std::shared_ptr<DOGeneral> decodeAnswer(std::string text, kv::ExceptionPtr& error);

    // The one way out to the handler and the subscribers: what they raise is
    // logged and the session goes on.
    void tellHandler(const std::function<void(EXSessionEventHandler&)>& call);
    static void tellSubscriber(const EXExchangeTaskPtr& task, const std::function<void(EXExchangeSubscriber&)>& call);
    void tellOpenFailure(const kv::ExceptionPtr& error);
    void tellExpired();
    static void tellSuccess(const EXExchangeTaskPtr& task, const EXRequestPtr& request, const kv::ObjectPtr& answer);
    static void tellFailure(const EXExchangeTaskPtr& task, const EXRequestPtr& request, const kv::ExceptionPtr& error);

    std::weak_ptr<EXSessionEventHandler> _sessionEventHandler;
    bool _isOpen = false;
    std::unique_ptr<EXExchangeTaskQueue> _exchangeTasks;
    std::optional<kv::RunLoop::Id> _runner;
    bool _runing = false;
    std::string _url;
    std::optional<std::string> _sessionId;
    kv::Date _lastLogin;

    // The exchange in flight: its task, client and stamp (the client holds
    // its handler weakly), and the sign-in's client.
    EXExchangeTaskPtr _servedTask;
    std::shared_ptr<EXExchangeClient> _servedClient;
    std::shared_ptr<Stamp> _servedStamp;
    std::shared_ptr<EXExchangeClient> _signInClient;
    EXRequestPtr _signInRequest;
};
