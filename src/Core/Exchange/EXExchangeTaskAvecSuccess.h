#pragma once

#include <memory>

#include "src/Core/Exchange/EXRequest.h"
#include "src/Core/Exchange/EXRespond.h"

// Handed to the subscriber when the answer's success flag was true; Respond
// holds the decoded data object.
class EXExchangeTaskAvecSuccess : public kv::Object {
public:
    static std::shared_ptr<EXExchangeTaskAvecSuccess> initWithRequest(EXRequestPtr request, EXRespondPtr respond);

    const EXRequestPtr& Request() const { return _request; }
    void setRequest(EXRequestPtr request) { _request = std::move(request); }
    const EXRespondPtr& Respond() const { return _respond; }
    void setRespond(EXRespondPtr respond) { _respond = std::move(respond); }

private:
    EXRequestPtr _request;
    EXRespondPtr _respond;
};
