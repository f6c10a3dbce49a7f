#pragma once

#include "src/Core/ObjectModel/OMExecution.h"
#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of an incoming event's details: whether it paid,
// amounts without their sign in the home currency, and dates left empty when
// never filled (the paid date also when nothing was paid).
class WEStandingOIInfoViewValueProviderB : public VWInfoViewValueProviderOf<OMExecution> {
public:
    std::string valueOf(const std::shared_ptr<OMExecution>& event, const VWInfoViewItem& item) override;

private:
    static std::string shownDate(kv::Date date);
};
