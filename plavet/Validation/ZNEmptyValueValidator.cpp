/*
 * Passes without a control to check; otherwise needs a value that is not empty.
 */
#include "plavet/Validation/ZNEmptyValueValidator.h"

bool ZNEmptyValueValidator::validate() const {
    auto control = validatableToCheck();
    if (!control) return true;
    auto value = control->Value();
    return value && !value->empty();
}
