#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Wapp/Viewers/Standing/WEStandingPanoViewController.h"

class WEStandingOIViewPageA;
class WEStandingOIViewPageB;

// The standing-order report: the customer's orders (page A) and the
// incoming events (page B), each listed as stored until refreshed or
// filtered.
class WEStandingOIViewController : public WEStandingPanoViewController {
public:
    const std::shared_ptr<WEStandingOIViewPageA>& ViewPageA() const { return viewPageA_; }
    const std::shared_ptr<WEStandingOIViewPageB>& ViewPageB() const { return viewPageB_; }
    // The overlay shown while an order is being cancelled.
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }

    void viewDidLoad() override;
    void onFooterItemClicked(unsigned tag) override;

private:
    std::shared_ptr<WEStandingOIViewPageA> viewPageA_;
    std::shared_ptr<WEStandingOIViewPageB> viewPageB_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
