/*
 * Receives an exchange's outcome from EXExchangeClient, which holds the handler weakly: a handler
 * that has gone, or a client silenced by cancelAsync, hears nothing.
 */
#pragma once

#include <memory>

class EXExchangeCompletedEventArgs;
class EXExchangeExceptionEventArgs;

// Told the outcome of one exchange (the session).
class EXExchangeClientEventHandler {
public:
    virtual ~EXExchangeClientEventHandler() = default;
    virtual void onExchangeCompleted(const std::shared_ptr<EXExchangeCompletedEventArgs>& args) = 0;
    virtual void onExchangeException(const std::shared_ptr<EXExchangeExceptionEventArgs>& args) = 0;
};
