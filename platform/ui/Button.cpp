#include "platform/ui/Button.h"

#include "platform/ui/LayoutValue.h"

namespace kv::ui {

template <class T>
std::optional<T> Button::PerState<T>::find(unsigned state) const {
    if (auto it = values.find(state); it != values.end()) return it->second;
    // Selected and highlighted together: the selected look, then normal.
    if ((state & ControlStateSelected) && state != ControlStateSelected) {
        if (auto it = values.find(ControlStateSelected); it != values.end()) return it->second;
    }
    if (auto it = values.find(ControlStateNormal); it != values.end()) return it->second;
    return std::nullopt;
}

Button::Button() = default;

Button::Button(const Rect& frame) : Control(frame) {}

std::shared_ptr<Button> Button::buttonWithType(Type type) {
    auto button = std::make_shared<Button>();
    button->setButtonType(type);
    return button;
}

void Button::setTitle(const std::string& title, unsigned state) { titles_.values[state] = title; }
void Button::setTitleColor(const Color& color, unsigned state) { titleColors_.values[state] = color; }
void Button::setTitleShadowColor(const Color& color, unsigned state) { shadowColors_.values[state] = color; }
void Button::setImage(ImagePtr image, unsigned state) { images_.values[state] = std::move(image); }
void Button::setBackgroundImage(ImagePtr image, unsigned state) { backgrounds_.values[state] = std::move(image); }

std::string Button::titleForState(unsigned state) const { return titles_.find(state).value_or(""); }

Color Button::titleColorForState(unsigned state) const {
    return titleColors_.find(state).value_or(type_ == Type::Custom ? Color::white() : Color::rgb(50, 79, 133));
}

Color Button::titleShadowColorForState(unsigned state) const {
    return shadowColors_.find(state).value_or(Color::clear());
}

ImagePtr Button::imageForState(unsigned state) const { return images_.find(state).value_or(nullptr); }

ImagePtr Button::backgroundImageForState(unsigned state) const {
    return backgrounds_.find(state).value_or(nullptr);
}

bool Button::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "type") {
        auto t = LayoutValue::text(value);
        if (!t) return false;
        if (*t == "custom") setButtonType(Type::Custom);
        else if (*t == "roundedRect") setButtonType(Type::RoundedRect);
        else return false;
        return true;
    }
    if (key == "font") {
        auto f = LayoutValue::font(value);
        if (!f) return false;
        setFont(*f);
        return true;
    }
    if (key == "titleAlignment") {
        auto a = LayoutValue::alignment(value);
        if (!a) return false;
        setTitleAlignment(*a);
        return true;
    }
    std::string look = key;
    unsigned state = ControlStateNormal;
    if (auto dot = key.find('.'); dot != std::string::npos) {
        look = key.substr(0, dot);
        std::string suffix = key.substr(dot + 1);
        if (suffix == "highlighted") state = ControlStateHighlighted;
        else if (suffix == "selected") state = ControlStateSelected;
        else if (suffix == "disabled") state = ControlStateDisabled;
        else if (suffix != "normal") return false;
    }
    if (look == "title") {
        auto t = LayoutValue::text(value);
        if (!t) return false;
        setTitle(*t, state);
        return true;
    }
    if (look == "titleColor" || look == "shadowColor") {
        auto c = LayoutValue::color(value);
        if (!c) return false;
        if (look == "titleColor") setTitleColor(*c, state);
        else setTitleShadowColor(*c, state);
        return true;
    }
    if (look == "image" || look == "backgroundImage") {
        auto name = LayoutValue::text(value);
        if (!name) return false;
        auto image = Image::named(*name);  // missing: logged, the look stays empty
        if (look == "image") setImage(image, state);
        else setBackgroundImage(image, state);
        return true;
    }
    if (look != key) return false;
    return Control::setLayoutValue(key, value);
}

std::string Button::toString() const {
    std::string base = View::toString();
    base.pop_back();
    return base + " \"" + titleForState(ControlStateNormal) + "\">";
}

}  // namespace kv::ui
