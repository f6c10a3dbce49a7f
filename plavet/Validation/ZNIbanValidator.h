#pragma once

#include <string_view>

#include "plavet/Validation/ZNBaseValidator.h"

// Fails unless the control's value is the part of an IBAN the customer types
// behind the fixed "IR": 24 digits (of any of the shapes the number gadgets
// take) that make, with "IR" in front, an IBAN whose ISO 13616 check holds.
// An empty value fails too.
class ZNIbanValidator : public ZNBaseValidator {
public:
    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;

    // "IR" and 24 ASCII digits whose check digits are right: the IBAN moved
    // round by four characters, its letters read as 10 to 35, leaves 1 when
    // divided by 97.
    static bool isValidIBAN(std::string_view iban);
};
