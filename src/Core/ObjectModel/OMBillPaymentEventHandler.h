#pragma once

#include <memory>

#include "platform/foundation/Exception.h"

class OMBillPayment;

// The one listener of a bill payment's two phases (the utility-bill screen).
class OMBillPaymentEventHandler {
public:
    virtual ~OMBillPaymentEventHandler() = default;
    // The command is queued.
    virtual void onCommandStarted() = 0;
    // The command answer is taken in: Amount, RequestTag and, for a new
    // billing id, the stored utility bill.
    virtual void onCommandCompleted(const std::shared_ptr<OMBillPayment>& payment) = 0;
    virtual void onCommandException(const std::shared_ptr<OMBillPayment>& payment, const kv::ExceptionPtr& error) = 0;
    // The confirmation is queued.
    virtual void onConfirmStarted() = 0;
    // The bill is paid: ReferralNumber and CommittedAt are set, the card is accessible.
    virtual void onConfirmCompleted(const std::shared_ptr<OMBillPayment>& payment) = 0;
    virtual void onConfirmException(const std::shared_ptr<OMBillPayment>& payment, const kv::ExceptionPtr& error) = 0;
};

using OMBillPaymentEventHandlerPtr = std::shared_ptr<OMBillPaymentEventHandler>;
