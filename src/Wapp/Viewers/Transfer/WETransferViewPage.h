#pragma once

#include <memory>

#include "src/View/Gadgets/GTButton.h"
#include "src/View/VWFormView.h"

// The transfer menu's page: transfers from a deposit, from a card, and the
// standing-order report.
class WETransferViewPage : public VWFormView {
public:
    std::shared_ptr<GTButton> btnDposTransfer;
    std::shared_ptr<GTButton> btnCardTransfer;
    std::shared_ptr<GTButton> btnTConstraints;

    void ctor() override;
    const kv::ui::Connections& connections() const override;

private:
    void clicked(const std::shared_ptr<GTButton>& button);
};
