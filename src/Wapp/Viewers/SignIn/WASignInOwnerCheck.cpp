/*
 * Runs a single list request to tell whether the signed-in customer is the one whose data is
 * stored. start picks the card list when an own card is stored, else the deposit list, and gives
 * the session a checker that remembers the choice. Whichever subscriber callback comes ends the
 * check through finish, which hands the outcome and any error to `done`.
 */
#include "src/Wapp/Viewers/SignIn/WASignInOwnerCheck.h"

#include "platform/foundation/Log.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"

void WASignInOwnerCheck::start(Done done) {
    // The choice is fixed before the request, so the reply is read as the same kind of list that
    // was asked for.
    const bool byCards = OMCardRepository::Current()->holdsOwnCard();
    auto check = std::make_shared<WASignInOwnerCheck>(std::move(done), byCards);
    EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(
        byCards ? EXRequestFactory::buildCardListRequest() : EXRequestFactory::buildDepositListRequest(), check));
}

void WASignInOwnerCheck::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) {
    bool same = false;
    // An unreadable list is Unknown, carrying a copy of the exception, rather than CannotTell.
    try {
        same = success && (byCards_ ? OMCardRepository::Current()->listsOwnCardIn(*success)
                                    : OMDepositRepository::Current()->listsExactlyOwnDepositsIn(*success));
    } catch (const kv::Exception& e) {
        kv::logError("List of the sign-in check unreadable: " + e.reason());
        finish(Outcome::Unknown, std::make_shared<kv::Exception>(e));
        return;
    }
    // A null success also ends as CannotTell.
    finish(same ? Outcome::StoredCustomer : Outcome::CannotTell, nullptr);
}

void WASignInOwnerCheck::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    finish(Outcome::Unknown, failure ? failure->Error() : nullptr);
}

void WASignInOwnerCheck::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>&) {
    finish(Outcome::Unknown, nullptr);
}

void WASignInOwnerCheck::finish(Outcome outcome, const kv::ExceptionPtr& error) {
    // Moving and clearing done_ first makes any later finish do nothing, so `done` runs at most
    // once.
    auto done = std::move(done_);
    done_ = nullptr;
    if (done) done(outcome, error);
}
