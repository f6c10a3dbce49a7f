#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWFormViewController.h"

class DGCardSecurityViewPage;

// Asks for a card's second PIN, and, when the registry allows it, its CVV2
// and expiry month; puts them on the card in memory, closes, and hands the
// card to OnViewControllerClosed. Presented modally; back closes it with the
// card unchanged.
class DGCardSecurityViewController : public VWFormViewController {
public:
    explicit DGCardSecurityViewController(std::shared_ptr<OMCard> core);

    const std::shared_ptr<OMCard>& Core() const { return core_; }
    std::shared_ptr<DGCardSecurityViewPage> Page() const;
    // Whether the last dialog loaded asks for the CVV2 and expiry.
    static bool isGetCvvAndExpDateAvail();

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::shared_ptr<OMCard> core_;
};
