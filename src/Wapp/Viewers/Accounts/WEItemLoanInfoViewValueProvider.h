#pragma once

#include "src/Core/ObjectModel/OMLoan.h"
#include "src/View/VWInfoViewValueProvider.h"

// The loan's amounts in rials and its status in words; "?" for any other row
// that asks for a computed value.
class WEItemLoanInfoViewValueProvider : public VWInfoViewValueProviderOf<OMLoan> {
public:
    std::string valueOf(const std::shared_ptr<OMLoan>& loan, const VWInfoViewItem& item) override;
};
