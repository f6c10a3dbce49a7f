/*
 * Pairs a finished exchange's request with its answer; EXExchangeClient builds one only for a 2xx
 * status with a non-empty body.
 */
#pragma once

#include <memory>

#include "src/Core/Exchange/EXRequest.h"
#include "src/Core/Exchange/EXRespond.h"

// A finished exchange: the request and the answer text.
class EXExchangeCompletedEventArgs : public kv::Object {
public:
    // When that body was not valid UTF-8, the client hands EXRespond an empty optional rather than
    // the bytes.
    static std::shared_ptr<EXExchangeCompletedEventArgs> initWithRequest(EXRequestPtr request, EXRespondPtr respond) {
        auto args = std::make_shared<EXExchangeCompletedEventArgs>();
        args->_request = std::move(request);
        args->_respond = std::move(respond);
        return args;
    }
    const EXRequestPtr& Request() const { return _request; }
    const EXRespondPtr& Respond() const { return _respond; }

private:
    EXRequestPtr _request;
    EXRespondPtr _respond;
};
