/*
 * Marks a missing amount with one fixed sentinel decimal and formats amounts as comma-grouped
 * text, showing the sentinel as the localized null text. asString and asStringWithArgs share one
 * path: the null check, rounding to three places, and then grouping of the integer digits.
 */
#include "src/Core/Utilitys/DecimalExtender.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CENullValues.h"

kv::Decimal DecimalExtender::defaulValue() {
    // Made once: every new entity and every null check asks for it, and a
    // decimal never changes, so all share this one.
    static const kv::Decimal value = kv::Decimal::fromDouble(-4321761.0);
    return value;
}

// The comparison is exact: only -4321761 itself is null, and -4321761.5 is an ordinary amount.
bool DecimalExtender::isNull(const kv::Decimal& amount) { return amount == defaulValue(); }

bool DecimalExtender::isNull(const kv::Value& amount) {
    // A value that is present but not a number, such as text or a date, is not null here.
    return amount.isNone() || (amount.isNumber() && isNull(amount.asDecimal()));
}

std::string DecimalExtender::asString(const kv::Decimal& amount) { return asStringWithArgs(amount, kv::Value()); }

std::string DecimalExtender::asStringWithArgs(const kv::Decimal& amount, const kv::Value&) {
    if (isNull(amount)) return CELocalizedText::textForKey(kNullValueRequiresUpdate);
    // Rounding happens before the zero test, so 0.0004 rounds to zero and shows "0".
    kv::Decimal shown = amount.rounded(3);
    if (shown.isZero()) return "0";
    return groupDigits(shown.toString());
}

kv::Decimal DecimalExtender::absoluteValue(const kv::Decimal& amount) {
    return amount.isNegative() ? amount * kv::Decimal(-1) : amount;
}

std::string DecimalExtender::groupDigits(const std::string& plain) {
    // A leading sign is copied untouched and is not counted as a digit.
    size_t start = (!plain.empty() && (plain[0] == '-' || plain[0] == '+')) ? 1 : 0;
    size_t end = plain.find('.', start);
    if (end == std::string::npos) end = plain.size();
    std::string out = plain.substr(0, start);
    size_t digits = end - start;
    for (size_t i = 0; i < digits; ++i) {
        // A comma goes before digit i when a multiple of three digits remain. For 1234567 (7
        // digits) that is before i = 1 and i = 4, giving 1,234,567.
        if (i > 0 && (digits - i) % 3 == 0) out += ',';
        out += plain[start + i];
    }
    // The fraction, from the point on, is appended without grouping.
    out += plain.substr(end);
    return out;
}
