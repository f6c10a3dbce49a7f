#pragma once

#include <memory>

#include "platform/foundation/Exception.h"
#include "src/Core/Exchange/EXRequest.h"

// Handed to the subscriber when the server reported an error, the answer could
// not be decrypted or decoded, or the exchange failed; Error says which.
class EXExchangeTaskAvecFailure : public kv::Object {
public:
    static std::shared_ptr<EXExchangeTaskAvecFailure> initWithRequest(EXRequestPtr request, kv::ExceptionPtr error);

    const EXRequestPtr& Request() const { return _request; }
    void setRequest(EXRequestPtr request) { _request = std::move(request); }
    const kv::ExceptionPtr& Error() const { return _error; }
    void setError(kv::ExceptionPtr error) { _error = std::move(error); }

private:
    EXRequestPtr _request;
    kv::ExceptionPtr _error;
};
