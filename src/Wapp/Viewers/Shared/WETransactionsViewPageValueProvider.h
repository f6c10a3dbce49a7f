#pragma once

#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/VWInfoViewValueProvider.h"

// The computed rows of a transaction's detail ("Transaction" row file, and
// "BillPayment" for a paid bill): its accounts' numbers (or the kept target
// text), the amount with the source's currency, and a bill's type by its
// name and its billing and payment ids.
class WETransactionsViewPageValueProvider : public VWInfoViewValueProviderOf<OMTransaction> {
public:
    std::string valueOf(const std::shared_ptr<OMTransaction>& transaction, const VWInfoViewItem& item) override;
};
