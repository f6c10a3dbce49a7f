#pragma once

#include "platform/ui/ProgressOverlay.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEFormScreen.h"

class WEIbanView;

// The IBAN lookup: a deposit number, its IBAN from the server on a detail screen.
class WEIbanViewController : public VWFormViewControllerOf<WEIbanView, WEFormScreen> {
public:
    WEIbanViewController() : VWFormViewControllerOf("WEIbanViewPage", "HT.IBAN") {}

    // The field's value (ASCII digits).
    std::string dposNumber() const;
    void setDposNumber(const std::string& number);

    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

private:
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
