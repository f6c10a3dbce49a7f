/*
 * Gives labels their layout file properties and their debug description. A label never takes
 * touches unless asked to; both constructors turn user interaction off.
 */
#include "platform/ui/Label.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

const LayoutProperties& Label::layoutProperties() const {
    // Built once, on first use, and chained to the view's table, so a label also takes every
    // property a plain view takes.
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<Label>("text", LayoutValue::text, &Label::setText),
            layoutProperty<Label>("font", LayoutValue::font, &Label::setFont),
            layoutProperty<Label>("textColor", LayoutValue::color, &Label::setTextColor),
            layoutProperty<Label>("shadowColor", LayoutValue::color, &Label::setShadowColor),
            layoutProperty<Label>("alignment", LayoutValue::alignment, &Label::setTextAlignment),
            layoutProperty<Label>("lines", LayoutValue::count, &Label::setNumberOfLines),
            layoutProperty<Label>("enabled", LayoutValue::boolean, &Label::setEnabled),
            layoutProperty<Label>("minimumFontSize", LayoutValue::length, &Label::setMinimumFontSize),
        });
    return table;
}

std::string Label::toString() const {
    std::string base = View::toString();
    // Drops the last character of the view's description and closes with '>' again after the
    // quoted text.
    base.pop_back();
    return base + " \"" + text_ + "\">";
}

}  // namespace kv::ui
