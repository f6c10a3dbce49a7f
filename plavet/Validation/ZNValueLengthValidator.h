#pragma once

#include <cstdint>

#include "plavet/Validation/ZNBaseValidator.h"

// Fails when the length of the control's value (in UTF-16 units; none
// counts as 0) lies outside [MinLength, MaxLength]; kNoBound leaves a side open.
class ZNValueLengthValidator : public ZNBaseValidator {
public:
    static constexpr uint32_t kNoBound = 0xFFFFFFFFu;

    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;

    uint32_t MinLength() const { return minLength_; }
    void setMinLength(uint32_t length) { minLength_ = length; }
    uint32_t MaxLength() const { return maxLength_; }
    void setMaxLength(uint32_t length) { maxLength_ = length; }

private:
    uint32_t minLength_ = kNoBound;
    uint32_t maxLength_ = kNoBound;
};
