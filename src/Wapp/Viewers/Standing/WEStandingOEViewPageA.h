#pragma once

#include <memory>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/View/VWInfoView.h"

class WEStandingOEViewController;

// The order's details; it asks for the order's executions ("detail") and
// updates both pages with the answer.
class WEStandingOEViewPageA : public VWInfoView, public DTChangeEventHandler {
public:
    void customize() override;
    void onViewWillAppear(bool animated) override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

private:
    std::shared_ptr<WEStandingOEViewController> screen() const;
    // Indicator stopped, refresh enabled again; the handler leaves the order.
    void endRequest(const kv::ObjectPtr& sender);
};
