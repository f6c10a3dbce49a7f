#pragma once

#include "src/Core/ObjectModel/OMAccount.h"
#include "src/View/VWInfoViewValueProvider.h"

// An account's two balances in its currency, or the request to refresh
// them while they were never fetched (deposits; cards through the card's
// provider, which is the same).
class WEItemDposInfoViewValueProviderA : public VWInfoViewValueProviderOf<OMAccount> {
public:
    std::string valueOf(const std::shared_ptr<OMAccount>& deposit, const VWInfoViewItem& item) override;
};

class WEItemCardInfoViewValueProviderA : public WEItemDposInfoViewValueProviderA {};
