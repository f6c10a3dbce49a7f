#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The computed row of an order's details: its status in words.
class WEStandingOEInfoViewValueProviderA : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
