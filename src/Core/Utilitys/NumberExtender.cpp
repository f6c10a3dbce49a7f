/*
 * Formats integer fields as comma-grouped text, treating the 32-bit minimum as the marker for a
 * value not yet received.
 */
#include "src/Core/Utilitys/NumberExtender.h"

#include <limits>

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CENullValues.h"
#include "src/Core/Utilitys/DecimalExtender.h"

int32_t NumberExtender::nullIntegerValue() { return std::numeric_limits<int32_t>::min(); }

std::string NumberExtender::asString(int64_t number) { return asStringWithArgs(number, kv::Value()); }

std::string NumberExtender::asStringWithArgs(int64_t number, const kv::Value&) {
    // Only the low 32 bits are compared, so both -2147483648 and the 64-bit 2147483648 match the
    // null integer.
    if (static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(number))) == nullIntegerValue()) {
        return CELocalizedText::textForKey(kNullValueRequiresUpdate);
    }
    return DecimalExtender::groupDigits(std::to_string(number));
}
