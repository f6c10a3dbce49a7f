#pragma once

#include <memory>
#include <string>

#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMShopingProfile.h"

// Every receipt of the table "shopingprofiles", in the order of storing.
class OMShopingProfileRepository : public OMRepositoryOf<OMShopingProfileRepository, OMShopingProfile> {
public:
    // The first receipt whose item's EnglishName, or else whose PersianName,
    // equals the text exactly; "" is looked up too.
    OMShopingProfilePtr getBySign(const std::string& text) const;
};

using OMShopingProfileRepositoryPtr = std::shared_ptr<OMShopingProfileRepository>;
