#pragma once

#include <memory>

#include "platform/foundation/Exception.h"

class OMPayment;

// The one listener of a service payment's two phases (the service payment
// screen), told in this order of events.
class OMPaymentEventHandler {
public:
    virtual ~OMPaymentEventHandler() = default;
    // The preview is queued.
    virtual void onCommandStarted() = 0;
    // The preview answer is taken in: Amount is set.
    virtual void onCommandCompleted(const std::shared_ptr<OMPayment>& payment) = 0;
    virtual void onCommandException(const std::shared_ptr<OMPayment>& payment, const kv::ExceptionPtr& error) = 0;
    // The payment is queued.
    virtual void onConfirmStarted() = 0;
    // The payment is made: the record, the receipt and its lines are stored
    // and the card is accessible.
    virtual void onConfirmCompleted(const std::shared_ptr<OMPayment>& payment) = 0;
    virtual void onConfirmException(const std::shared_ptr<OMPayment>& payment, const kv::ExceptionPtr& error) = 0;
};

using OMPaymentEventHandlerPtr = std::shared_ptr<OMPaymentEventHandler>;
