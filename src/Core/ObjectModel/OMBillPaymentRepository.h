#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMBillPayment.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The table "billpayments". No operation of the system adds to it; it is
// loaded, cleared and freed like every other table.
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
