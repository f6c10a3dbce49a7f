#pragma once

#include "plavet/Validation/ZNBaseValidator.h"

// Fails unless the control's value holds a match of `Pattern` (letter case
// ignored; a match anywhere counts). An empty value always fails.
class ZNRegExValidator : public ZNBaseValidator {
public:
    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;

    const std::optional<std::string>& Pattern() const { return pattern_; }
    void setPattern(std::optional<std::string> pattern) { pattern_ = std::move(pattern); }

private:
    std::optional<std::string> pattern_;
};
