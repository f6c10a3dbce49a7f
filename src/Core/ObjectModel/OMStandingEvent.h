#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMExecution.h"

class DOAutoTransferDetail;
class OMStandingOrder;
using OMStandingOrderPtr = std::shared_ptr<OMStandingOrder>;

// One execution of a standing order (table "standingevents"), known by its
// order's Serial and its TransactionAt.
class OMStandingEvent : public OMExecution {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    static std::shared_ptr<OMStandingEvent> initWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object,
                                                                               const OMStandingOrderPtr& order);
    // Status, success, tries and transfer date of a later answer.
    void updateWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object, const OMStandingOrderPtr& order);

    OMStandingOrderPtr StandingOrder() const { return order_; }
    void setStandingOrder(const OMStandingOrderPtr& order) {
        if (order) order_ = order;
    }

private:
    OMStandingOrderPtr order_;
};

using OMStandingEventPtr = std::shared_ptr<OMStandingEvent>;
