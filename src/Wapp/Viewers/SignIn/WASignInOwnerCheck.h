#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"

// After a sign-in under the new name of a user-name change whose outcome is
// unknown: whether the customer the bank let in is the one whose data this
// phone holds. Another customer may hold that name (the bank refused the
// change and its answer was lost), and may share a deposit with this one. A
// card is one person's: where the phone stores cards the bank listed as the
// customer's, the session's card list must hold one of them; where it stores
// none, the session's deposit list must be exactly the deposits stored as the
// customer's own. What the bank lists is read here, never stored.
class WASignInOwnerCheck : public EXExchangeSubscriber {
public:
    enum class Outcome {
        StoredCustomer,  // the list shows the customer whose data is stored
        CannotTell,      // it does not: maybe another customer, maybe not
        Unknown,         // no list came (the failure says why; none when the session was shut)
    };
    using Done = std::function<void(Outcome, const kv::ExceptionPtr&)>;

    // Queues the list request; `done` is called once, on a later turn.
    static void start(Done done);

    WASignInOwnerCheck(Done done, bool byCards) : done_(std::move(done)), byCards_(byCards) {}

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;
    void exchangeAbandoned(const std::shared_ptr<EXExchangeTask>& task) override;

private:
    void finish(Outcome outcome, const kv::ExceptionPtr& error);

    Done done_;
    // Told by the card list (else by the deposit list).
    bool byCards_;
};
