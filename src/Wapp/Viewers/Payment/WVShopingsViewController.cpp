/*
 * Builds the payment history's rows from every receipt in the current receipt repository, each
 * wrapped as a value, in the order the repository gives them.
 */
#include "src/Wapp/Viewers/Payment/WVShopingsViewController.h"

#include "src/Core/ObjectModel/OMShopingProfileRepository.h"

kv::Array WVShopingsViewController::listRows() const {
    kv::Array rows;
    for (const auto& receipt : OMShopingProfileRepository::Current()->toArray()) rows.push_back(kv::Value(receipt));
    return rows;
}
