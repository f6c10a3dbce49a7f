#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWPageOf.h"

#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"

// Asks for a card's second PIN, and, when the registry allows it, its CVV2
// and expiry month; puts them on the card in memory, closes, and hands the
// card to OnViewControllerClosed. Presented modally; back closes it with the
// card unchanged.
class DGCardSecurityViewController : public VWFormViewControllerOf<DGCardSecurityViewPage> {
public:
    explicit DGCardSecurityViewController(std::shared_ptr<OMCard> core);

    const std::shared_ptr<OMCard>& Core() const { return core_; }
    // Whether the last dialog loaded asks for the CVV2 and expiry.
    static bool isGetCvvAndExpDateAvail();
    // Which card a card action is for: its name, when it has one, and its
    // number masked, as one left-to-right run in the interface's digits.
    static std::string cardCaption(const OMCard& card);

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void onHeaderItemClicked(unsigned tag) override;

private:
    std::shared_ptr<OMCard> core_;
};
