#pragma once

#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/View/VWInfoViewValueProvider.h"

// The computed row of an order's details: its status in words.
class WEStandingOEInfoViewValueProviderA : public VWInfoViewValueProviderOf<OMStandingOrder> {
public:
    std::string valueOf(const std::shared_ptr<OMStandingOrder>& order, const VWInfoViewItem& item) override;
};
