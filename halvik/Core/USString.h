#pragma once

#include <string>
#include <string_view>

// Converts digits between the Latin (U+0030 to U+0039) and the Persian
// (Extended Arabic-Indic, U+06F0 to U+06F9) forms. Both conversions apply only
// when the interface language is not English (preferedLanguage != 0), read
// anew on every call. Nothing else changes: Arabic-Indic digits (U+0660 to
// U+0669), separators and signs stay as they are, and the length in UTF-16
// units is kept.
class USString {
public:
    static std::string persianizeDigitsInString(std::string_view text);
    static std::string unPersianizeDigitsInString(std::string_view text);
    // A decimal number as shown: digits as above and, in a Persian
    // interface, the Persian decimal separator (U+066B) for the point between
    // two digits. Only for showing: stored and sent values keep their ".".
    static std::string persianizeDecimalInString(std::string_view text);
    // A number that reads left to right (a phone number, an IBAN, a card or
    // deposit number) as one run in a window of either direction, never
    // broken across lines: kept between LEFT-TO-RIGHT ISOLATE and POP
    // DIRECTIONAL ISOLATE, its spaces no-break spaces. Only for showing: the
    // marks never go into a stored or sent value.
    static std::string leftToRightRun(std::string_view text);
};
