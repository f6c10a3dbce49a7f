#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of a transaction's detail ("Transaction" row file, and
// "BillPayment" for a paid bill): its accounts' numbers (or the kept target
// text), the amount with the source's currency, and a bill's type by its
// name and its billing and payment ids.
class WETransactionsViewPageValueProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
