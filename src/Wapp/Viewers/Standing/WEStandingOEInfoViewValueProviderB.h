#pragma once

#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of an execution's details: its order's target deposit
// and serial, its status in words, and its amounts without their sign.
class WEStandingOEInfoViewValueProviderB : public VWInfoViewValueProviderOf<OMStandingEvent> {
public:
    std::string valueOf(const std::shared_ptr<OMStandingEvent>& execution, const VWInfoViewItem& item) override;
};
