#pragma once

#include "platform/foundation/Exception.h"

// Told of sign-in, sign-in failure and session expiry (the application delegate).
class EXSessionEventHandler {
public:
    virtual ~EXSessionEventHandler() = default;
    virtual void onSessionOpenSuccess() = 0;
    virtual void onSessionOpenFailure(const kv::ExceptionPtr& error) = 0;
    virtual void onSessionExpired() = 0;
};
