/*
 * Implements the untyped steps of OMChangable: the unknown-verb error, queuing on the current
 * session, and committing work when a data context exists (running it directly when none does). It
 * also holds the store-or-show fallback for answers and the error logging.
 */
#include "src/Core/ObjectModel/OMChangable.h"

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"

namespace OMWork {

// Always throws.
void unknownVerb() { throw kv::Exception("ArgumentException", "Unknown Verb"); }

void queue(const EXRequestPtr& request, const EXExchangeSubscriberPtr& subscriber) {
    EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, subscriber));
}

void inOneCommit(const std::function<void()>& work) {
    if (auto context = DTDataContext::Current()) {
        context->runInOneCommit(work);
    } else {
        // No data context, so there is no commit and no rollback.
        work();
    }
}

void allOrNothing(const std::function<void()>& work) {
    if (auto context = DTDataContext::Current()) {
        context->runAllOrNothing(work);
    } else {
        work();
    }
}

namespace {

std::function<void(DTStorage)>& notStoredListener() {
    // Stays empty until setNotStoredListener is called; storeOrShow calls it only when it is set.
    static std::function<void(DTStorage)> listener;
    return listener;
}

}  // namespace

void setNotStoredListener(std::function<void(DTStorage)> listener) { notStoredListener() = std::move(listener); }

void storeOrShow(DTChangeCompletedEventArgsPtr& event, const std::function<void(DTChangeCompletedEventArgs&)>& merge) {
    auto context = DTDataContext::Current();
    if (!context) {
        merge(*event);
        return;
    }
    // Writable means the context can store right now; any other value is the reason it cannot.
    DTStorage why = context->heldUnstored();
    if (why == DTStorage::Writable) {
        try {
            context->runInOneCommit([&] { merge(*event); });
            return;
        } catch (...) {
            const auto error = kv::currentException();
            why = DTDataContext::storageNamedBy(error);
            // An error that names no storage reason is not a storage failure, so it goes on to the
            // caller.
            if (why == DTStorage::Writable) throw;
            kv::logWarning("the answer is shown but not stored: " + error->name());
        }
        // The failed save may have listed items in the event already.
        event = DTChangeCompletedEventArgs::initWithChangeType(event->ChangeType(), event->Verb());
    }
    // The same merge is applied to the in-memory lists alone.
    context->runUnstored(why, [&] { merge(*event); });
    event->setNotStored(why);
    if (notStoredListener()) notStoredListener()(why);
}

kv::ExceptionPtr logCurrentError() {
    // The same exception is handed back, for tellFailure to forward.
    auto error = kv::currentException();
    kv::logError(error->name() + " " + error->reason());
    return error;
}

}  // namespace OMWork
