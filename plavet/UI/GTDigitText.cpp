/*
 * Converts digits typed in Latin, Persian or Arabic-Indic shapes to ASCII, and checks, ungroups,
 * trims and groups digit strings. toAscii and isDigitsOnly walk the text one UTF-8 sequence at a
 * time through next and map each code point with digitValue; the grouping and trimming helpers
 * work byte by byte on ASCII.
 */
#include "plavet/UI/GTDigitText.h"

#include "platform/foundation/Text.h"

namespace {

// The digit value of a code point of the three shapes, or -1.
int digitValue(char32_t c) {
    if (c >= U'0' && c <= U'9') return static_cast<int>(c - U'0');
    if (c >= 0x06F0 && c <= 0x06F9) return static_cast<int>(c - 0x06F0);
    if (c >= 0x0660 && c <= 0x0669) return static_cast<int>(c - 0x0660);
    return -1;
}

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes pass through as themselves.
char32_t next(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the count of continuation bytes: 0xF0 and up takes three, 0xE0 two, 0xC0
    // one, anything lower none; for "۵" (U+06F5, bytes DB B5) extra is 1.
    const size_t extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (i + extra >= text.size()) {  // cut short: the byte passes as it is
        ++i;
        return lead;
    }
    // Masking with 0x3F >> extra keeps the lead's payload bits: DB with extra 1 uses mask 0x1F and
    // gives 0x1B, then (0x1B << 6) | (B5 & 0x3F) = 0x6C0 | 0x35 = 0x6F5.
    char32_t c = extra == 0 ? lead : static_cast<char32_t>(lead & (0x3F >> extra));
    for (size_t k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += extra + 1;
    return c;
}

}  // namespace

const std::string& GTDigitText::digitsPattern() {
    static const std::string pattern = "^[0-9\\u06F0-\\u06F9\\u0660-\\u0669]*$";
    return pattern;
}

const std::string& GTDigitText::amountPattern() {
    static const std::string pattern = "^[0-9\\u06F0-\\u06F9\\u0660-\\u0669]*\\.?$";
    return pattern;
}

std::string GTDigitText::toAscii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = next(text, i);
        const int value = digitValue(c);
        // A digit becomes one ASCII byte; anything else is copied from its own bytes, so non-digit
        // and malformed sequences come out unchanged.
        if (value >= 0) out.push_back(static_cast<char>('0' + value));
        else out.append(text.substr(start, i - start));
    }
    return out;
}

bool GTDigitText::isDigitsOnly(std::string_view text) {
    for (size_t i = 0; i < text.size();)
        if (digitValue(next(text, i)) < 0) return false;
    return true;
}

std::string GTDigitText::withoutGrouping(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out.push_back(c);
    return out;
}

std::string GTDigitText::withoutLeadingZeros(std::string_view asciiDigits) {
    const auto first = asciiDigits.find_first_not_of('0');
    // An empty or all-zero input becomes "0": "007" gives "7", while "000" and "" both give "0".
    return first == std::string_view::npos ? "0" : std::string(asciiDigits.substr(first));
}

std::string GTDigitText::grouped(std::string_view asciiDigits) {
    std::string out;
    const size_t n = asciiDigits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes before position i when the digits left from i are a multiple of three:
        // "1234567" (n 7) gets commas at i 1 and i 4, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(asciiDigits[i]);
    }
    return out;
}
