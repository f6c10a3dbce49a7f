#pragma once

#include <optional>
#include <string>

// A control that validators can check: the text field and the input gadgets.
class ZNValidatable {
public:
    virtual ~ZNValidatable() = default;

    // Makes the control the input focus; answers the platform's answer.
    virtual bool focus() = 0;
    // NO makes every validator over this control pass.
    virtual bool isValidatable() const = 0;
    // The value the validators check; none when the control holds none.
    virtual std::optional<std::string> Value() const = 0;
};
