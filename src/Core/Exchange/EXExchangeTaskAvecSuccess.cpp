/*
 * Builds the success record a subscriber receives, moving the request and the decoded answer into
 * a new shared object without checking either.
 */
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"

std::shared_ptr<EXExchangeTaskAvecSuccess> EXExchangeTaskAvecSuccess::initWithRequest(EXRequestPtr request,
                                                                                      EXRespondPtr respond) {
    auto record = std::make_shared<EXExchangeTaskAvecSuccess>();
    record->_request = std::move(request);
    record->_respond = std::move(respond);
    return record;
}
