#include "plavet/Validation/ZNValueLengthValidator.h"

#include "platform/foundation/Text.h"

bool ZNValueLengthValidator::validate() const {
    auto control = validatableToCheck();
    if (!control) return true;
    auto value = control->Value();
    // The platform counts UTF-16 units.
    const uint64_t length = value ? kv::text::utf16Length(*value) : 0;
    bool pass = true;
    if (minLength_ != kNoBound) pass = minLength_ <= length;
    if (maxLength_ != kNoBound) pass = pass && length <= maxLength_;
    return pass;
}
