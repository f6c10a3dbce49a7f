#pragma once

#include <cstdint>
#include <string>

#include "plavet/Validation/ZNBaseValidator.h"

// Fails when the length of the control's value (in UTF-16 units; none
// counts as 0) lies outside [MinLength, MaxLength]; kNoBound leaves a side open.
class ZNValueLengthValidator : public ZNBaseValidator {
public:
    static constexpr uint32_t kNoBound = 0xFFFFFFFFu;

    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;

    // The localised text of a length check, "{0}" the least length and "{1}"
    // the most. A fixed length (least and most the same) reads from
    // key + ".Exact" and a length without a most from key + ".Min", each
    // naming its one number; where the table has no such text, the key's own.
    static std::string messageForBounds(const std::string& key, uint32_t minLength, uint32_t maxLength);

    uint32_t MinLength() const { return minLength_; }
    void setMinLength(uint32_t length) { minLength_ = length; }
    uint32_t MaxLength() const { return maxLength_; }
    void setMaxLength(uint32_t length) { maxLength_ = length; }

private:
    uint32_t minLength_ = kNoBound;
    uint32_t maxLength_ = kNoBound;
};
