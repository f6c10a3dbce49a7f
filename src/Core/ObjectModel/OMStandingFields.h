#pragma once

#include <cstdint>
#include <optional>

#include "platform/foundation/Date.h"
#include "src/Core/ObjectModel/OMColumn.h"

class OMEntity;

// Field forms that standing orders, their executions and incoming events
// share: days (whole seconds with the date-only mark) and unsigned 32-bit
// counts, which start with all bits set.
namespace OMStandingFields {

inline constexpr uint32_t kNoCount = 0xFFFFFFFFu;

// A date of an answer in whole seconds (the fraction dropped toward zero),
// marked date-only; the no-value date when the answer has none.
kv::Date dayOfAnswer(const std::optional<kv::Date>& date);
// The same date, marked date-only.
kv::Date markedDay(kv::Date date);

// An unsigned 32-bit count in an INTEGER column: written as its value, read
// back through its 32 bits.
template <auto Get, auto Set>
OMColumn count(const char* column, const char* property) {
    using E = OMColumns::detail::ClassOf<Get>;
    return {column,
            property,
            OMColumnKind::Integer,
            [](const OMEntity& e) { return kv::Value(static_cast<int64_t>((static_cast<const E&>(e).*Get)())); },
            [](OMEntity& e, const kv::Value& v) { (static_cast<E&>(e).*Set)(static_cast<uint32_t>(v.asInteger())); },
            {}};
}

}  // namespace OMStandingFields
