/*
 * Compiles the pattern on every call. A missing control passes; no value, no pattern or a pattern
 * that fails to compile fails the check, and a compile failure is also logged.
 */
#include "plavet/Validation/ZNRegExValidator.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"

bool ZNRegExValidator::validate() const {
    auto control = validatableToCheck();
    if (!control) return true;
    auto value = control->Value();
    if (!value || value->empty()) return false;
    if (!pattern_ || pattern_->empty()) return false;
    std::string error;
    auto regex = kv::Regex::compile(*pattern_, true, &error);
    if (!regex) {
        kv::logError("Regular Expression Error, reason: " + error);
        return false;
    }
    return regex->matchesAnywhere(*value);
}
