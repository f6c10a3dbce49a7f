#pragma once

#include "platform/foundation/Value.h"
#include "src/Core/ObjectModel/OMShopingProfile.h"

// The rows of a service payment's receipt, from the receipt template
// "Shoping": one section of a title row and a value row per receipt line,
// in stored order, titled in the interface's language, then the reference
// number. The same after paying and from the payment history.
class WVReceipt {
public:
    static kv::Value sectionsOf(const OMShopingProfile& receipt);
};
