#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The table "billpayments": each confirmed bill payment, with the bill's ids,
// beside its history record (a transaction of type 8 with the same
// reference number).
class OMBillPaymentRepository : public OMRepositoryOf<OMBillPaymentRepository, OMBillPayment> {
public:
    // The first bill payment whose ReferralNumber equals the text exactly;
    // "" is compared like any other text.
    OMBillPaymentPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMBillPayment>(entityWithKey("ReferralNumber", text));
    }
    // The last bill payment of the list, or none.
    OMBillPaymentPtr lastItem() const {
        return items_.empty() ? nullptr : std::static_pointer_cast<OMBillPayment>(items_.back());
    }
};

using OMBillPaymentRepositoryPtr = std::shared_ptr<OMBillPaymentRepository>;
