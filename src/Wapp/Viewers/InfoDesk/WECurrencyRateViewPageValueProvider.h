#pragma once

#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/View/VWInfoViewValueProvider.h"

// The prices of a rate's details, in rials.
class WECurrencyRateViewPageValueProvider : public VWInfoViewValueProviderOf<OMCurrencyRate> {
public:
    std::string valueOf(const std::shared_ptr<OMCurrencyRate>& rate, const VWInfoViewItem& item) override;
};
