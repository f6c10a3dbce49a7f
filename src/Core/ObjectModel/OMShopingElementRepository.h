#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMShopingElement.h"

// Every receipt line of the table "shopingelements".
class OMShopingElementRepository : public OMRepositoryOf<OMShopingElementRepository, OMShopingElement> {
public:
    // A line has no sign: always none.
    OMShopingElementPtr getBySign(const std::string&) const { return nullptr; }
};

using OMShopingElementRepositoryPtr = std::shared_ptr<OMShopingElementRepository>;
