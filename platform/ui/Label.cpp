#include "platform/ui/Label.h"

#include "platform/ui/LayoutValue.h"

namespace kv::ui {

Label::Label() { setUserInteractionEnabled(false); }

Label::Label(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

bool Label::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "text") {
        auto t = LayoutValue::text(value);
        if (!t) return false;
        setText(*t);
        return true;
    }
    if (key == "font") {
        auto f = LayoutValue::font(value);
        if (!f) return false;
        setFont(*f);
        return true;
    }
    if (key == "textColor" || key == "shadowColor") {
        auto c = LayoutValue::color(value);
        if (!c) return false;
        if (key == "textColor") setTextColor(*c);
        else setShadowColor(*c);
        return true;
    }
    if (key == "alignment") {
        auto a = LayoutValue::alignment(value);
        if (!a) return false;
        setTextAlignment(*a);
        return true;
    }
    if (key == "lines") {
        auto i = LayoutValue::integer(value);
        if (!i || *i < 0) return false;
        setNumberOfLines(*i);
        return true;
    }
    if (key == "enabled") {
        auto b = LayoutValue::boolean(value);
        if (!b) return false;
        setEnabled(*b);
        return true;
    }
    return View::setLayoutValue(key, value);
}

std::string Label::toString() const {
    std::string base = View::toString();
    base.pop_back();
    return base + " \"" + text_ + "\">";
}

}  // namespace kv::ui
