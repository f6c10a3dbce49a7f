/*
 * Builds the failure record a subscriber receives, moving the request and the error into a new
 * shared object; neither is checked for null.
 */
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"

std::shared_ptr<EXExchangeTaskAvecFailure> EXExchangeTaskAvecFailure::initWithRequest(EXRequestPtr request,
                                                                                      kv::ExceptionPtr error) {
    auto record = std::make_shared<EXExchangeTaskAvecFailure>();
    record->_request = std::move(request);
    record->_error = std::move(error);
    return record;
}
