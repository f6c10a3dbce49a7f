#pragma once

#include <memory>

#include "src/Wapp/Viewers/Standing/WEStandingPanoViewController.h"

class OMStandingOrder;
class WEStandingOEViewPageA;
class WEStandingOEViewPageB;
class WEStandingOEInfoViewValueProviderA;
class WEStandingOEInfoViewValueProviderB;

// One standing order: its details (page A) and its executions as stored
// (page B). Refresh on either page fetches the executions and updates both.
class WEStandingOEViewController : public WEStandingPanoViewController {
public:
    static std::shared_ptr<WEStandingOEViewController> initWithCorn(const std::shared_ptr<OMStandingOrder>& order);

    const std::shared_ptr<OMStandingOrder>& Corn() const { return corn_; }
    const std::shared_ptr<WEStandingOEViewPageA>& ViewPageA() const { return viewPageA_; }
    const std::shared_ptr<WEStandingOEViewPageB>& ViewPageB() const { return viewPageB_; }
    // The pages hold their providers weakly; the screen keeps them.
    const std::shared_ptr<WEStandingOEInfoViewValueProviderB>& ExecutionValueProvider() const { return providerB_; }

    void viewDidLoad() override;
    void onFooterItemClicked(unsigned tag) override;

private:
    std::shared_ptr<OMStandingOrder> corn_;
    std::shared_ptr<WEStandingOEViewPageA> viewPageA_;
    std::shared_ptr<WEStandingOEViewPageB> viewPageB_;
    std::shared_ptr<WEStandingOEInfoViewValueProviderA> providerA_;
    std::shared_ptr<WEStandingOEInfoViewValueProviderB> providerB_;
};
