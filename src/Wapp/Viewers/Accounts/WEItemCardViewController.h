#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Shared/WEItemViewControllerOf.h"

class WEItemCardViewPageA;
class WEItemCardViewPageB;

// One card of the customer on two pages: A its details and balances, B its
// statement. The card's requests carry its secrets, which it already holds.
class WEItemCardViewController : public WEItemViewControllerOf<WEItemCardViewController, OMCard> {
public:
    const std::shared_ptr<WEItemCardViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WEItemCardViewPageB>& ViewPageB() const { return pageB_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    std::shared_ptr<WEItemCardViewPageA> pageA_;
    std::shared_ptr<WEItemCardViewPageB> pageB_;
};
