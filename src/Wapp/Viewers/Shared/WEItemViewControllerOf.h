#pragma once

#include <memory>

#include "src/View/VWInfoViewValueProvider.h"
#include "src/Wapp/Viewers/Shared/WEItemPanoViewController.h"

// An item screen over one entity of type Item, its Corn, given when the
// screen (of type Screen) is made.
template <class Screen, class Item>
class WEItemViewControllerOf : public WEItemPanoViewController {
public:
    static std::shared_ptr<Screen> initWithCorn(const std::shared_ptr<Item>& corn) {
        auto screen = std::make_shared<Screen>();
        static_cast<WEItemViewControllerOf&>(*screen).corn_ = corn;
        return screen;
    }

    const std::shared_ptr<Item>& Corn() const { return corn_; }

protected:
    std::shared_ptr<Item> corn_;
    // Page A's rows provider: pages hold their providers weakly, the screen keeps it.
    std::shared_ptr<VWInfoViewValueProvider> providerA_;
};
