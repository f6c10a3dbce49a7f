/*
 * Keeps validators in order with no pointer held twice, and runs them, stopping at the first
 * failure after raising its alert.
 */
#include "plavet/Validation/ZNValidatorList.h"

#include <algorithm>

#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"

void ZNValidatorList::includeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
    // Null validators are never added here, so null entries can come only from setValidators.
    if (!validator) return;
    if (std::find(validators_.begin(), validators_.end(), validator) == validators_.end())
        validators_.push_back(validator);
}

void ZNValidatorList::excludeValidator(const std::shared_ptr<ZNBaseValidator>& validator) {
    // Removes every copy of the pointer; setValidators can bring in copies that includeValidator
    // would have refused.
    validators_.erase(std::remove(validators_.begin(), validators_.end(), validator), validators_.end());
}

bool ZNValidatorList::validate() const { return validate(validators_); }

bool ZNValidatorList::validate(const Validators& validators) {
    for (auto& validator : validators) {
        if (!validator || !validator->Enabled()) continue;
        if (validator->validate()) continue;
        auto alert = UIAlertViewExtender::createWithBlocks();
        // A validator with no message shows an empty alert text.
        alert->setMessage(validator->ErrorMessage().value_or(""));
        // The alert's closure keeps the control until the customer closes it.
        auto control = validator->Validatable();
        alert->setOnDismissed([control](int) {
            if (control) control->focus();
        });
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
        alert->show();
        return false;
    }
    return true;
}
