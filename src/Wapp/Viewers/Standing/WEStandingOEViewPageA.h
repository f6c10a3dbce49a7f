#pragma once

#include <memory>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWPageOf.h"

class OMStandingOrder;
class WEStandingOEViewController;

// The order's details; it asks for the order's executions ("detail") and
// updates both pages with the answer.
class WEStandingOEViewPageA : public VWInfoViewCornOf<OMStandingOrder, VWInfoViewOf<WEStandingOEViewController>>,
                              public DTChangeEventHandler {
public:
    void customize() override;
    void onViewWillAppear(bool animated) override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    // Indicator stopped, refresh enabled again; the handler leaves the order.
    void endRequest();
};
