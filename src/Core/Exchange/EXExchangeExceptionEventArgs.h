/*
 * Pairs a failed exchange's request with its exception, whose name EXExchangeClient::isAnswerLost
 * reads to tell whether the bank may have acted.
 */
#pragma once

#include <memory>

#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXRequest.h"

// A failed exchange: the request and what went wrong.
class EXExchangeExceptionEventArgs : public kv::Object {
public:
    // The error is the request's own build error, or one the client raises for a failed
    // connection, an HTTP error status or an empty body.
    static std::shared_ptr<EXExchangeExceptionEventArgs> initWithRequest(EXRequestPtr request, kv::ExceptionPtr error) {
        auto args = std::make_shared<EXExchangeExceptionEventArgs>();
        args->_request = std::move(request);
        args->_error = std::move(error);
        return args;
    }
    const EXRequestPtr& Request() const { return _request; }
    const kv::ExceptionPtr& Error() const { return _error; }

private:
    EXRequestPtr _request;
    kv::ExceptionPtr _error;
};
