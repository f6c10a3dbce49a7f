#pragma once

#include "plavet/Validation/ZNBaseValidator.h"

// Fails when the control's value is none or the empty text (blanks pass).
class ZNEmptyValueValidator : public ZNBaseValidator {
public:
    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;
};
