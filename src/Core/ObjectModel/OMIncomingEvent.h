#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMExecution.h"

class DODestinationAutoTransferDetail;

// One execution of a standing order, registered by anyone, that paid into
// one of the customer's deposits (table "incomingevents"). Known by its
// OrderSerial and EventSerial; never changed once stored. Its Status is the
// answer's withdrawal type.
class OMIncomingEvent : public OMExecution {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A new, unstored event. Deposit numbers not stored yet are added as
    // transfer targets (ownership 1): the source is usually someone else's
    // account and must never count among the customer's own.
    static std::shared_ptr<OMIncomingEvent> initWithDataObject(const DODestinationAutoTransferDetail& object);

    OMDepositPtr Source() const { return source_; }
    void setSource(const OMDepositPtr& deposit) {
        if (deposit) source_ = deposit;
    }
    OMDepositPtr Target() const { return target_; }
    void setTarget(const OMDepositPtr& deposit) {
        if (deposit) target_ = deposit;
    }
    const std::string& OrderSerial() const { return orderSerial_; }
    void setOrderSerial(const std::string& serial) { orderSerial_ = serial; }
    const std::string& EventSerial() const { return eventSerial_; }
    void setEventSerial(const std::string& serial) { eventSerial_ = serial; }

private:
    OMDepositPtr source_;
    OMDepositPtr target_;
    std::string orderSerial_;
    std::string eventSerial_;
};

using OMIncomingEventPtr = std::shared_ptr<OMIncomingEvent>;
