#pragma once

#include "src/Core/ObjectModel/OMExecution.h"
#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of an incoming event's details: amounts without their
// sign in the home currency, and dates left empty when never filled.
class WEStandingOIInfoViewValueProviderB : public VWInfoViewValueProviderOf<OMExecution> {
public:
    std::string valueOf(const std::shared_ptr<OMExecution>& event, const VWInfoViewItem& item) override;
};
