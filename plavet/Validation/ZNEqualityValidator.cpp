/*
 * Compares the two controls' values; when either side is missing or opted out, the check passes.
 */
#include "plavet/Validation/ZNEqualityValidator.h"

bool ZNEqualityValidator::validate() const {
    auto source = source_.lock();
    auto repeat = repeat_.lock();
    if (!source || !repeat || !source->isValidatable() || !repeat->isValidatable()) return true;
    auto a = source->Value();
    return a && a == repeat->Value();
}
