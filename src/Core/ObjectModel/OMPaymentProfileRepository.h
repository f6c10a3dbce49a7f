#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMRepository.h"

// Every profile of the table "paymentprofiles". Filled only by the catalogue
// download of OMPaymentServiceRepository.
class OMPaymentProfileRepository : public OMRepositoryOf<OMPaymentProfileRepository, OMPaymentProfile> {
public:
    // The first profile whose EnglishName, or else whose PersianName, equals
    // the text exactly; "" is looked up too.
    OMPaymentProfilePtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMPaymentProfile>(entityBySign(text, "EnglishName", "PersianName", false));
    }
};

using OMPaymentProfileRepositoryPtr = std::shared_ptr<OMPaymentProfileRepository>;
