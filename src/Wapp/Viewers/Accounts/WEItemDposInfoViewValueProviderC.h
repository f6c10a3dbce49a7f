#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// One cheque: its status in words and its amount in the deposit's currency
// (whatever the status). The outgoing (C) and incoming (D) pages use the same.
class WEItemDposInfoViewValueProviderC : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};

class WEItemDposInfoViewValueProviderD : public WEItemDposInfoViewValueProviderC {};
