#pragma once

#include <string>

#include "src/Core/ObjectModel/OMTransferTransactionConstraints.h"
#include "src/View/VWInfoViewValueProvider.h"

// The values of the limit pages' amount rows: the amount with the home
// currency, or the needs-update text while the kind was never fetched.
class WETransferValueProvider : public VWInfoViewValueProviderOf<OMTransferTransactionConstraints> {
public:
    std::string valueOf(const std::shared_ptr<OMTransferTransactionConstraints>& record,
                        const VWInfoViewItem& item) override;
};
