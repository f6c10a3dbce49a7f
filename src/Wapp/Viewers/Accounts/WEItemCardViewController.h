#pragma once

#include <functional>
#include <memory>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Wapp/Viewers/Shared/WEItemViewControllerOf.h"

class WEItemCardViewPageA;
class WEItemCardViewPageB;

// One card of the customer on two pages: A its details and balances, B its
// statement. The card's requests carry its secrets: those it holds, or, once
// the bank refused them, those the customer types again.
class WEItemCardViewController : public WEItemViewControllerOf<WEItemCardViewController, OMCard> {
public:
    const std::shared_ptr<WEItemCardViewPageA>& ViewPageA() const { return pageA_; }
    const std::shared_ptr<WEItemCardViewPageB>& ViewPageB() const { return pageB_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // Runs `send` with the card's secrets: at once while the card holds them;
    // after the card security dialog, completed, when it holds none.
    void withSecrets(std::function<void()> send);
    // After a failed request: secrets the bank never accepted are dropped, so
    // that the next request asks for them again instead of sending refused
    // ones (and meeting the same refusal) once more.
    void dropUnacceptedSecrets();

private:
    std::shared_ptr<WEItemCardViewPageA> pageA_;
    std::shared_ptr<WEItemCardViewPageB> pageB_;
};
