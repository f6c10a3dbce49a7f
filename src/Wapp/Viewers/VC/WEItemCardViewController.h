#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/Wapp/Viewers/VC/WEItemPanoViewController.h"

class WEItemCardViewPageA;
class WEItemCardViewPageB;

// One card of the customer on two pages: A its details and balances, B its
// statement. The card's requests carry its secrets, which it already holds.
class WEItemCardViewController : public WEItemPanoViewController {
public:
    static std::shared_ptr<WEItemCardViewController> initWithCorn(const OMCardPtr& card);

    const OMCardPtr& Corn() const { return corn_; }
    const std::shared_ptr<WEItemCardViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WEItemCardViewPageB>& ViewPageB() const { return pageB_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Any header button pops the screen; the opener is told nothing.
    void onHeaderItemClicked(unsigned tag) override;

private:
    OMCardPtr corn_;
    std::shared_ptr<VWInfoViewValueProvider> providerA_;
    std::shared_ptr<WEItemCardViewPageA> pageA_;
    std::shared_ptr<WEItemCardViewPageB> pageB_;
};
