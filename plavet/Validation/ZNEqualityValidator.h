#pragma once

#include "plavet/Validation/ZNBaseValidator.h"

// Fails when two controls hold different values (exact, case-sensitive), as
// a new secret and its repetition. Made with a message only; `Validatable`
// stays none, so its failure focuses nothing.
class ZNEqualityValidator : public ZNBaseValidator {
public:
    using ZNBaseValidator::ZNBaseValidator;
    bool validate() const override;

    std::shared_ptr<ZNValidatable> Source() const { return source_.lock(); }
    void setSource(const std::shared_ptr<ZNValidatable>& source) { source_ = source; }
    std::shared_ptr<ZNValidatable> Repeat() const { return repeat_.lock(); }
    void setRepeat(const std::shared_ptr<ZNValidatable>& repeat) { repeat_ = repeat; }

private:
    std::weak_ptr<ZNValidatable> source_;
    std::weak_ptr<ZNValidatable> repeat_;
};
