#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// An account's two balances in its currency, or the request to refresh
// them while they were never fetched (deposits; cards through the card's
// provider, which is the same).
class WEItemDposInfoViewValueProviderA : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};

class WEItemCardInfoViewValueProviderA : public WEItemDposInfoViewValueProviderA {};
