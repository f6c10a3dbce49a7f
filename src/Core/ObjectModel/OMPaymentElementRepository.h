#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMRepository.h"

// Every element of the table "paymentelements". Filled only by the catalogue
// download of OMPaymentServiceRepository.
class OMPaymentElementRepository : public OMRepositoryOf<OMPaymentElementRepository, OMPaymentElement> {
public:
    // The first element whose EnglishName, or else whose PersianName, equals
    // the text exactly; "" is looked up too.
    OMPaymentElementPtr getBySign(const std::string& text) const {
        return std::static_pointer_cast<OMPaymentElement>(entityBySign(text, "EnglishName", "PersianName", false));
    }
};

using OMPaymentElementRepositoryPtr = std::shared_ptr<OMPaymentElementRepository>;
