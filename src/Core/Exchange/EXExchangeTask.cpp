/*
 * Builds a queued task from a request and its subscriber, moving both arguments into a new shared
 * task.
 */
#include "src/Core/Exchange/EXExchangeTask.h"

std::shared_ptr<EXExchangeTask> EXExchangeTask::initWithRequest(EXRequestPtr request,
                                                                EXExchangeSubscriberPtr subscriber) {
    auto task = std::make_shared<EXExchangeTask>();
    task->_request = std::move(request);
    task->_subscriber = std::move(subscriber);
    return task;
}
