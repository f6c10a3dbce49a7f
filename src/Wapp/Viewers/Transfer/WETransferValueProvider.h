#pragma once

#include <string>

#include "src/View/VWInfoViewValueProvider.h"

// The values of the limit pages' amount rows: the amount with the home
// currency, or the needs-update text while the kind was never fetched.
class WETransferValueProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
