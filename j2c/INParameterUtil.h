#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The escape for free-text request parameters, the texts that stand for an
// absent parameter, the no-value amount and the protocol's service ids.
class INParameterUtil {
public:
    INParameterUtil() = delete;

    // Space, "#", ":" and ",": the words of a command are split on these. A
    // separator's escape digit is its position here, counted from 1.
    static std::u16string_view COMMAND_SEPARATOR() { return u" #:,"; }

    static std::string getEmptyStringParameter() { return "null"; }
    static std::string getEmptyNumberParameter() { return "null"; }
    static std::string getEmptyDateParameter() { return "null"; }
    static std::string getEmptyDepositParameter() { return "0-0-0-0"; }

    static constexpr double NULL_TRANSFER_CONSTRAINT = -4321761.0;
    static constexpr int PAYMENT_PARAMETER_COUNT = 5;

    static constexpr int32_t NORMAL_TRANSFER_TO_OWN_SERVICE_ID = 484848;
    static constexpr int32_t NORMAL_TRANSFER_SERVICE_ID = 48;
    static constexpr int32_t ACH_SERVICE_ID = 134;
    static constexpr int32_t RTGS_SERVICE_ID = 112;
    static constexpr int32_t NORMAL_AUTO_TRANSFER_TO_OWN_SERVICE_ID = 525252;
    static constexpr int32_t NORMAL_AUTO_TRANSFER_SERVICE_ID = 52;

    // A backslash becomes backslash "0"; the m-th separator becomes backslash
    // and the digit m; everything else is copied. The reader takes exactly one
    // digit after each backslash.
    static std::string quoteWithNSString(std::string_view text);

    // Whether the text holds none of the separators, so that it stays one word
    // of a command when sent unescaped.
    static bool isSingleWord(std::string_view text);
    // Whether the text holds a Unicode direction or format control (U+061C,
    // U+200E/F, U+202A-202E, U+2066-2069), which shows a text in another
    // order than it is written, so that a payee's name can read as another.
    // No typed value may hold one, escaped or not.
    static bool holdsDirectionControl(std::string_view text);
    // Whether a typed value may go into a command unescaped: one word, with
    // no control character, no direction control and no line or paragraph
    // separator (U+2028/9).
    static bool isSendableUnescaped(std::string_view text);
};
