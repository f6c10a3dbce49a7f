#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMRepository.h"

// The table "loanpayments". No operation of the program stores a loan
// payment; the repository takes part in emptying and freeing like the others.
class OMLoanPaymentRepository : public OMRepositoryOf<OMLoanPaymentRepository, OMLoanPayment> {
public:
    // The first payment whose ReferralNumber equals the text exactly.
    OMLoanPaymentPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMLoanPayment>(entityWithKey("ReferralNumber", text));
    }
};

using OMLoanPaymentRepositoryPtr = std::shared_ptr<OMLoanPaymentRepository>;
