#pragma once

#include "src/Core/ObjectModel/OMCheque.h"
#include "src/View/VWInfoViewValueProvider.h"

// One cheque: its status in words and its amount in the deposit's currency
// (whatever the status). The outgoing (C) and incoming (D) pages use the same.
class WEItemDposInfoViewValueProviderC : public VWInfoViewValueProviderOf<OMCheque> {
public:
    std::string valueOf(const std::shared_ptr<OMCheque>& cheque, const VWInfoViewItem& item) override;
};

class WEItemDposInfoViewValueProviderD : public WEItemDposInfoViewValueProviderC {};
