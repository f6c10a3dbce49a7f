#pragma once

#include <memory>
#include <vector>

#include "plavet/Validation/ZNBaseValidator.h"

// A screen's input checks in the order they are to be made, and their run:
// the first failing enabled validator shows its message in a one-button
// alert whose dismissal puts the focus back on its control.
class ZNValidatorList {
public:
    using Validators = std::vector<std::shared_ptr<ZNBaseValidator>>;

    const Validators& validators() const { return validators_; }
    void setValidators(Validators validators) { validators_ = std::move(validators); }

    // Appends the validator unless the list holds that same object already.
    void includeValidator(const std::shared_ptr<ZNBaseValidator>& validator);
    // Removes it; nothing when the list does not hold it.
    void excludeValidator(const std::shared_ptr<ZNBaseValidator>& validator);

    // YES when every enabled validator passes (an empty list too); NO after
    // showing the alert of the first that fails; later ones are not asked.
    bool validate() const;
    // The run over any list (the chooser keeps its own).
    static bool validate(const Validators& validators);

private:
    Validators validators_;
};
