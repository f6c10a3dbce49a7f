/*
 * Implements a button whose looks are stored per state in maps keyed by the state bits.
 * PerState::find tries the exact state first. For a combination that includes selected, it next
 * tries the selected look, then normal. When nothing matches, each accessor supplies its own
 * default. The setters store a look and repaint only when the value differs. The layout table is
 * built once and covers five looks under five suffixes, plus type, font and alignment.
 */
#include "platform/ui/Button.h"

#include <utility>

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

template <class T>
std::optional<T> Button::PerState<T>::find(unsigned state) const {
    // An exact match for the whole bit set wins, so a look set for selected|highlighted is used as
    // it stands.
    if (auto it = values.find(state); it != values.end()) return it->second;
    // Selected and highlighted together: the selected look, then normal.
    if ((state & ControlStateSelected) && state != ControlStateSelected) {
        if (auto it = values.find(ControlStateSelected); it != values.end()) return it->second;
    }
    // This is the last resort; nullopt here lets the caller's value_or pick the default.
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

namespace {
// Sets the look for one state; answers whether it changed.
template <class Map, class T>
bool setLook(Map& values, unsigned state, T&& value) {
    // An equal existing value returns false, so setting the same look again causes no repaint.
    auto it = values.find(state);
    if (it != values.end() && it->second == value) return false;
    // operator[] inserts the state when it is missing and overwrites it when it differs.
    values[state] = std::forward<T>(value);
    return true;
}
}  // namespace

void Button::setTitle(const std::string& title, unsigned state) {
    if (setLook(titles_.values, state, title)) setNeedsDisplay();
}
void Button::setTitleColor(const Color& color, unsigned state) {
    if (setLook(titleColors_.values, state, color)) setNeedsDisplay();
}
void Button::setTitleShadowColor(const Color& color, unsigned state) {
    if (setLook(shadowColors_.values, state, color)) setNeedsDisplay();
}
void Button::setImage(ImagePtr image, unsigned state) {
    if (setLook(images_.values, state, std::move(image))) setNeedsDisplay();
}
void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    if (setLook(backgrounds_.values, state, std::move(image))) setNeedsDisplay();
}

std::string Button::titleForState(unsigned state) const { return titles_.find(state).value_or(""); }

Color Button::titleColorForState(unsigned state) const {
    // With no look found, Custom buttons default to white and RoundedRect buttons to a fixed RGB
    // colour.
    return titleColors_.find(state).value_or(type_ == Type::Custom ? Color::white() : Color::rgb(50, 79, 133));
}

Color Button::titleShadowColorForState(unsigned state) const {
    return shadowColors_.find(state).value_or(Color::clear());
}

// No image for the state or for normal yields a null image, not an empty one.
ImagePtr Button::imageForState(unsigned state) const { return images_.find(state).value_or(nullptr); }

ImagePtr Button::backgroundImageForState(unsigned state) const { return backgrounds_.find(state).value_or(nullptr); }

namespace {
// The per-state looks, each for the normal state or with a state suffix.
std::vector<LayoutProperties::Entry> perStateLooks() {
    // The empty suffix and ".normal" both map to the normal state, so "title" and "title.normal"
    // write the same entry and the one applied later wins.
    const std::pair<const char*, unsigned> states[] = {{"", ControlStateNormal},
                                                       {".normal", ControlStateNormal},
                                                       {".highlighted", ControlStateHighlighted},
                                                       {".selected", ControlStateSelected},
                                                       {".disabled", ControlStateDisabled}};
    std::vector<LayoutProperties::Entry> looks;
    for (const auto& entry : states) {
        // Plain locals, not a structured binding: lambdas capture them on every compiler we build with.
        const char* suffix = entry.first;
        unsigned state = entry.second;
        // With the ".disabled" suffix, named("title") gives "title.disabled".
        auto named = [suffix](const char* look) { return std::string(look) + suffix; };
        // Each lambda captures the state by value, so every entry writes its own state's look.
        looks.push_back(layoutProperty<Button>(named("title"), LayoutValue::text,
                                               [state](Button& b, const std::string& t) { b.setTitle(t, state); }));
        looks.push_back(layoutProperty<Button>(named("titleColor"), LayoutValue::color,
                                               [state](Button& b, const Color& c) { b.setTitleColor(c, state); }));
        looks.push_back(
            layoutProperty<Button>(named("shadowColor"), LayoutValue::color,
                                   [state](Button& b, const Color& c) { b.setTitleShadowColor(c, state); }));
        // A missing image is logged by Image::named; the look stays empty.
        looks.push_back(layoutProperty<Button>(named("image"), LayoutValue::image,
                                               [state](Button& b, const ImagePtr& i) { b.setImage(i, state); }));
        looks.push_back(
            layoutProperty<Button>(named("backgroundImage"), LayoutValue::image,
                                   [state](Button& b, const ImagePtr& i) { b.setBackgroundImage(i, state); }));
    }
    return looks;
}
}  // namespace

const LayoutProperties& Button::layoutProperties() const {
    // The table is a function-local static, built on the first call and chaining to Control's
    // properties; later calls reuse it.
    static const LayoutProperties table(Control::layoutProperties(), [] {
        auto entries = perStateLooks();
        entries.push_back(layoutProperty<Button>(
            "type", LayoutValue::word<Type>({{"custom", Type::Custom}, {"roundedRect", Type::RoundedRect}}),
            &Button::setButtonType));
        entries.push_back(layoutProperty<Button>("font", LayoutValue::font, &Button::setFont));
        entries.push_back(layoutProperty<Button>("titleAlignment", LayoutValue::alignment, &Button::setTitleAlignment));
        return entries;
    }());
    return table;
}

std::string Button::toString() const {
    std::string base = View::toString();
    // Drops the last character of View's text and ends instead with the quoted normal title and a
    // closing '>'.
    base.pop_back();
    return base + " \"" + titleForState(ControlStateNormal) + "\">";
}

}  // namespace kv::ui
