#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMUtilityBill.h"

// The customer's billers, one per billing id. No server work.
class OMUtilityBillRepository : public OMRepositoryOf<OMUtilityBillRepository, OMUtilityBill> {
public:
    // The first biller whose Code (the billing id) equals the text exactly;
    // "" is compared like any other text. A typed billing id never reaches a
    // biller through its Name (the bill type).
    OMUtilityBillPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMUtilityBill>(entityBySign(text, "Code", "", false));
    }
    // The last biller of the list, or none.
    OMUtilityBillPtr lastItem() const {
        return items_.empty() ? nullptr : std::static_pointer_cast<OMUtilityBill>(items_.back());
    }
};

using OMUtilityBillRepositoryPtr = std::shared_ptr<OMUtilityBillRepository>;
