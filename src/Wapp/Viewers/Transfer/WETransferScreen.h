#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/View/VWPanoViewController.h"

// The base of the deposit-transfer screens (deposit to deposit, standing
// order, RTGS, ACH): a paged screen of the form and its limit pages, with the
// one progress overlay the form makes and every page shows while the server
// works, and footer taps handed to the current page.
class WETransferScreen : public VWPanoViewController {
public:
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    void onFooterItemClicked(unsigned tag) override;

private:
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
