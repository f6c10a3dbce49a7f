#pragma once

#include <memory>

#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWFormView.h"

// The hub's page: one button per kind of transfer out of a deposit; the RTGS
// and ACH buttons only while their services are switched on.
class WEDposTransferViewPage : public VWFormView {
public:
    std::shared_ptr<GTButton> btnTransferNFT;
    std::shared_ptr<GTButton> btnTransferSOT;
    std::shared_ptr<GTButton> btnTransferRTG;
    std::shared_ptr<GTButton> btnTransferACH;

    void ctor() override;
    bool setOutlet(const std::string& name, const kv::ObjectPtr& object) override;

private:
    void clicked(const std::shared_ptr<GTButton>& button);
};
