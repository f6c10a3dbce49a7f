/*
 * Holds only a weak link to the control plus an optional message; subclasses call
 * validatableToCheck, which answers none when the control is gone or takes no part in validation.
 */
#include "plavet/Validation/ZNBaseValidator.h"

ZNBaseValidator::ZNBaseValidator(const std::shared_ptr<ZNValidatable>& validatable,
                                 std::optional<std::string> errorMessage)
    : validatable_(validatable), errorMessage_(std::move(errorMessage)) {}

bool ZNBaseValidator::validate() const { return false; }

std::shared_ptr<ZNValidatable> ZNBaseValidator::validatableToCheck() const {
    auto control = validatable_.lock();
    return control && control->isValidatable() ? control : nullptr;
}
