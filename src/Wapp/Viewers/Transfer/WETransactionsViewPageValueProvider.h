#pragma once

#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of a transaction's detail ("Transaction" row file):
// its accounts' numbers (or the kept target text) and the amount with the
// source's currency.
class WETransactionsViewPageValueProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override;
};
