#pragma once

#include <memory>

#include "platform/foundation/Exception.h"

class OMLoanPayment;

// The one listener of a loan payment's two phases (the loan screen), told in
// this order of events.
class OMLoanPaymentEventHandler {
public:
    virtual ~OMLoanPaymentEventHandler() = default;
    // The command is queued.
    virtual void onCommandStarted() = 0;
    // The command answer is taken in: RequestTag and ConfirmationArgs are set.
    virtual void onCommandCompleted(const std::shared_ptr<OMLoanPayment>& payment) = 0;
    virtual void onCommandException(const std::shared_ptr<OMLoanPayment>& payment, const kv::ExceptionPtr& error) = 0;
    // The confirmation is queued.
    virtual void onConfirmStarted() = 0;
    // The instalment is paid: ReferralNumber and CommittedAt are set.
    virtual void onConfirmCompleted(const std::shared_ptr<OMLoanPayment>& payment) = 0;
    virtual void onConfirmException(const std::shared_ptr<OMLoanPayment>& payment, const kv::ExceptionPtr& error) = 0;
};

using OMLoanPaymentEventHandlerPtr = std::shared_ptr<OMLoanPaymentEventHandler>;
