#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The prices of a rate's details, in rials.
class WECurrencyRateViewPageValueProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
