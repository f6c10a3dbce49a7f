#pragma once

#include <memory>

#include "platform/ui/ProgressOverlay.h"
#include "src/Core/Exchange/EXExchangeSubscriber.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/View/VWFormViewController.h"

// Asks the server to start a periodic report for one deposit and stores the
// report when the server accepts it. Its closing closure runs only after a
// success (the deposit page then shows its reports again).
class WEPeriodicViewController : public VWFormViewController, public EXExchangeSubscriber {
public:
    static std::shared_ptr<WEPeriodicViewController> initWithDeposit(const OMDepositPtr& deposit);

    const OMDepositPtr& Deposit() const { return deposit_; }
    const std::shared_ptr<OMPeriodic>& Corn() const { return corn_; }
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }

    void proceedWithPeriodic(const std::shared_ptr<OMPeriodic>& periodic);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) override;
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) override;

private:
    OMDepositPtr deposit_;
    std::shared_ptr<OMPeriodic> corn_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
};
