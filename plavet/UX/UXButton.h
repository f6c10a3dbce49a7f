#pragma once

#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "plavet/UI/ZNValidatable.h"

// The in-house library's plain button, dressed with the system's button
// images ("button-a.png", pressed "button-b.png") with a white title on a
// black shadow. Validatable while enabled and shown; it keeps a text Value
// and an ObjectTag that a screen attaches.
class UXButton : public kv::ui::Button, public ZNValidatable {
public:
    UXButton();
    explicit UXButton(const kv::ui::Rect& frame);

    // Stretched backgrounds for the normal and the highlighted state.
    void changeBackgroundWithImageA(const std::string& normal, const std::string& highlighted);
    // One stretched background for the normal state.
    void setBackgroundImageWithName(const std::string& name);

    void setValue(std::optional<std::string> value) { value_ = std::move(value); }
    const kv::ObjectPtr& ObjectTag() const { return objectTag_; }
    void setObjectTag(kv::ObjectPtr tag) { objectTag_ = std::move(tag); }

    // --- ZNValidatable
    bool focus() override { return becomeFirstResponder(); }
    bool isValidatable() const override { return isEnabled() && !isHidden(); }
    std::optional<std::string> Value() const override { return value_; }

private:
    void whiteTitle();

    std::optional<std::string> value_;
    kv::ObjectPtr objectTag_;
};
