/*
 * Measures the value in UTF-16 units against each bound that is not kNoBound, and builds the
 * localised length message.
 */
#include "plavet/Validation/ZNValueLengthValidator.h"

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Text.h"
#include "src/Core/Utilitys/CELocalizedText.h"

bool ZNValueLengthValidator::validate() const {
    auto control = validatableToCheck();
    if (!control) return true;
    auto value = control->Value();
    // The platform counts UTF-16 units.
    const uint64_t length = value ? kv::text::utf16Length(*value) : 0;
    bool pass = true;
    // Example: min 4, max 8 and a 10-unit value; the first test passes, then 10 <= 8 fails.
    if (minLength_ != kNoBound) pass = minLength_ <= length;
    if (maxLength_ != kNoBound) pass = pass && length <= maxLength_;
    return pass;
}

std::string ZNValueLengthValidator::messageForBounds(const std::string& key, uint32_t minLength, uint32_t maxLength) {
    std::string variant = key;
    if (maxLength == kNoBound) variant += ".Min";
    else if (minLength == maxLength) variant += ".Exact";
    std::string message = CELocalizedText::textForKey(variant);
    // A lookup that answers the variant key itself counts as missing text, so the plain key's text
    // is read.
    if (variant != key && message == variant) message = CELocalizedText::textForKey(key);
    // An open bound fills its placeholder with empty text: min 5 and no max reads key.Min with {0}
    // as 5.
    const auto number = [](uint32_t bound) { return bound == kNoBound ? std::string() : std::to_string(bound); };
    message = Extender::replace(message, "{0}", number(minLength));
    return Extender::replace(message, "{1}", number(maxLength));
}
