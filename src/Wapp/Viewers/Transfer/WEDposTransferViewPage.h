#pragma once

#include <memory>

#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWPageOf.h"

class WEDposTransferViewController;

// The hub's page: one button per kind of transfer out of a deposit; the RTGS
// and ACH buttons only while their services are switched on.
class WEDposTransferViewPage : public VWFormViewOf<WEDposTransferViewController> {
public:
    std::shared_ptr<GTButton> btnTransferNFT;
    std::shared_ptr<GTButton> btnTransferSOT;
    std::shared_ptr<GTButton> btnTransferRTG;
    std::shared_ptr<GTButton> btnTransferACH;

    void ctor() override;
    const kv::ui::Connections& connections() const override;

private:
    void clicked(const std::shared_ptr<GTButton>& button);
};
