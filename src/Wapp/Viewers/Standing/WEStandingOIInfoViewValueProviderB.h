#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of an incoming event's details: amounts without their
// sign in the home currency, and dates left empty when never filled.
class WEStandingOIInfoViewValueProviderB : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
