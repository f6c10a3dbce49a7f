#pragma once

#include <string>

#include "platform/foundation/Decimal.h"

// Amounts of standing-order executions and incoming events: shown without
// their sign, in the home currency.
struct WEStandingAmounts {
    static std::string withoutSign(const kv::Decimal& amount);
};
