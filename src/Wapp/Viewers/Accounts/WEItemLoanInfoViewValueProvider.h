#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The loan's amounts in rials and its status in words; "?" for any other row
// that asks for a computed value.
class WEItemLoanInfoViewValueProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
