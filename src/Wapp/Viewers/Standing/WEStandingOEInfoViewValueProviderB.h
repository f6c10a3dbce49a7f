#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of an execution's details: its order's target deposit
// and serial, its status in words, and its amounts without their sign.
class WEStandingOEInfoViewValueProviderB : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
