#pragma once

#include <string>

#include "platform/foundation/Decimal.h"
#include "platform/foundation/Value.h"

// What the system adds to the platform's decimal number for amounts.
struct DecimalExtender {
    // The null amount, -4321761: an amount not received yet.
    static kv::Decimal defaulValue();
    static bool isNull(const kv::Decimal& amount);
    // An absent amount counts as null.
    static bool isNull(const kv::Value& amount);

    // "," every three digits, at most three fraction digits ("1,200,000.5");
    // the null amount shows "NullValueRequiresUpdate".
    static std::string asString(const kv::Decimal& amount);
    static std::string asStringWithArgs(const kv::Decimal& amount, const kv::Value& args);

    static kv::Decimal absoluteValue(const kv::Decimal& amount);

    // "," every three digits in the integer part of plain decimal text
    // ("-1234567.5" gives "-1,234,567.5").
    static std::string groupDigits(const std::string& plain);
};
