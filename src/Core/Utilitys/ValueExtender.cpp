/*
 * Picks a display text for a value by its kind, passing dates, decimals and integers to their own
 * extenders with the same arguments.
 */
#include "src/Core/Utilitys/ValueExtender.h"

#include "src/Core/Data/DTAsStringPresentable.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Core/Utilitys/NumberExtender.h"

std::string ValueExtender::asString(const kv::Value& value) { return asStringWithArgs(value, kv::Value()); }

std::string ValueExtender::asStringWithArgs(const kv::Value& value, const kv::Value& args) {
    using Kind = kv::Value::Kind;
    switch (value.kind()) {
        // An absent value shows an empty text, not the null-value text the extenders use.
        case Kind::None: return "";
        case Kind::Text: return value.asText();
        case Kind::Date: return DateExtender::asStringWithArgs(value.asDate(), args);
        case Kind::Decimal:
        // Reals take the decimal path, so they round and group like amounts.
        case Kind::Real: return DecimalExtender::asStringWithArgs(value.asDecimal(), args);
        case Kind::Integer:
        case Kind::Bool: return NumberExtender::asStringWithArgs(value.asInteger(), args);
        case Kind::Object:
            // Objects that can present themselves receive the arguments; any other object falls
            // back to toString.
            if (auto presentable = std::dynamic_pointer_cast<DTAsStringPresentable>(value.object())) {
                return presentable->asStringWithArgs(args);
            }
            return value.object()->toString();
        default: return value.toString();
    }
}
