#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"

// After a sign-in under the new name of a user-name change whose outcome is
// unknown: whether the customer the bank let in is the one whose data this
// phone holds. Another customer may hold that name (the bank refused the
// change and its answer was lost). The bank's deposit list for the session
// shows it; it is read here, never stored.
class WASignInOwnerCheck : public EXExchangeSubscriber {
public:
    enum class Outcome {
        StoredCustomer,  // the list holds a deposit stored as the customer's own
        Other,           // it holds none
        Unknown,         // no list came (the failure says why; none when the session was shut)
    };
    using Done = std::function<void(Outcome, const kv::ExceptionPtr&)>;

    // Queues the deposit-list request; `done` is called once, on a later turn.
    static void start(Done done);

    explicit WASignInOwnerCheck(Done done) : done_(std::move(done)) {}

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;

private:
    void finish(Outcome outcome, const kv::ExceptionPtr& error);

    Done done_;
};
