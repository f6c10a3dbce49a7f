#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Object.h"
#include "plavet/UI/ZNValidatable.h"

// One input check over a control, with the message shown when it fails.
// The validator does not keep its control alive: a screen that has gone
// leaves validators that pass.
class ZNBaseValidator : public kv::Object {
public:
    explicit ZNBaseValidator(const std::shared_ptr<ZNValidatable>& validatable = nullptr,
                             std::optional<std::string> errorMessage = std::nullopt);

    // The base class's check never passes: only the subclasses are made.
    virtual bool validate() const;

    std::shared_ptr<ZNValidatable> Validatable() const { return validatable_.lock(); }
    void setValidatable(const std::shared_ptr<ZNValidatable>& validatable) { validatable_ = validatable; }
    const std::optional<std::string>& ErrorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<std::string> message) { errorMessage_ = std::move(message); }
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    // The control when there is one and it takes part in validation.
    std::shared_ptr<ZNValidatable> validatableToCheck() const;

private:
    std::weak_ptr<ZNValidatable> validatable_;
    std::optional<std::string> errorMessage_;
    bool enabled_ = true;
};
