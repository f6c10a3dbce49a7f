#include "plavet/Validation/ZNIbanValidator.h"

#include <string>

#include "plavet/UI/GTDigitText.h"

namespace {

constexpr std::string_view kCountry = "IR";
constexpr size_t kDigits = 24;

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ZNIbanValidator::isValidIBAN(std::string_view iban) {
    if (iban.size() != kCountry.size() + kDigits || iban.substr(0, kCountry.size()) != kCountry) return false;
    const std::string_view digits = iban.substr(kCountry.size());
    for (char c : digits) {
        if (!isAsciiDigit(c)) return false;
    }
    // The account part first, then the country's letters as numbers
    // ("I" 18, "R" 27), then the two check digits; one digit at a time, so
    // the remainder never outgrows an int.
    const std::string moved = std::string(digits.substr(2)) + "1827" + std::string(digits.substr(0, 2));
    int rest = 0;
    for (char c : moved) rest = (rest * 10 + (c - '0')) % 97;
    return rest == 1;
}

bool ZNIbanValidator::validate() const {
    auto control = validatableToCheck();
    if (!control) return true;
    const auto value = control->Value();
    if (!value || value->empty()) return false;
    return isValidIBAN(std::string(kCountry) + GTDigitText::toAscii(*value));
}
