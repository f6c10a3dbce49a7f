#pragma once

#include <string>
#include <string_view>

// Digits as the number gadgets take and show them. The customer may type
// Latin, Persian (U+06F0 to U+06F9) or Arabic-Indic (U+0660 to U+0669)
// digits; the gadgets keep ASCII digits underneath, so what they hand to the
// logic never depends on the keyboard the customer used.
struct GTDigitText {
    // A field pattern accepting only digits of the three shapes.
    static const std::string& digitsPattern();
    // The amount's pattern: digits with at most one trailing ".".
    static const std::string& amountPattern();

    // Every digit of the three shapes in ASCII; everything else unchanged.
    static std::string toAscii(std::string_view text);
    // True when the text holds digits of the three shapes only (or nothing).
    static bool isDigitsOnly(std::string_view text);
    // Removes every ",".
    static std::string withoutGrouping(std::string_view text);
    // ASCII digits as a whole number reads them: no leading zeros, "0" for none.
    static std::string withoutLeadingZeros(std::string_view asciiDigits);
    // ASCII digits with "," between groups of three, from the right.
    static std::string grouped(std::string_view asciiDigits);
};
