#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/VWFormViewController.h"

// The deposit-transfer hub: opens the chosen transfer screen with the hub's
// deposit (none from the transfer menu) as its preset source.
class WEDposTransferViewController : public VWFormViewController {
public:
    static std::shared_ptr<WEDposTransferViewController> initWithDeposit(OMDepositPtr deposit);

    const OMDepositPtr& Deposit() const { return deposit_; }
    void setDeposit(OMDepositPtr deposit) { deposit_ = std::move(deposit); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;
    void onFooterItemClicked(unsigned tag) override;

private:
    OMDepositPtr deposit_;
};
