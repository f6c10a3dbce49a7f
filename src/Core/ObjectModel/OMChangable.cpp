#include "src/Core/ObjectModel/OMChangable.h"

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXSession.h"

namespace OMWork {

void unknownVerb() { throw kv::Exception("ArgumentException", "Unknown Verb"); }

void queue(const EXRequestPtr& request, const EXExchangeSubscriberPtr& subscriber) {
    EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, subscriber));
}

void inOneCommit(const std::function<void()>& work) {
    if (auto context = DTDataContext::Current()) {
        context->runInOneCommit(work);
    } else {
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

kv::ExceptionPtr logCurrentError() {
    auto error = kv::currentException();
    kv::logError(error->name() + " " + error->reason());
    return error;
}

}  // namespace OMWork
