#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/LayoutValue.h"

namespace kv::ui {

ActivityIndicatorView::ActivityIndicatorView() : View(Rect{0, 0, 20, 20}) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(const Rect& frame) : View(frame) {
    setUserInteractionEnabled(false);
    setHidden(true);
}

ActivityIndicatorView::ActivityIndicatorView(Style style) : ActivityIndicatorView() {
    style_ = style;
    if (style == Style::WhiteLarge) setFrame({0, 0, 37, 37});
}

void ActivityIndicatorView::startAnimating() {
    animating_ = true;
    setHidden(false);
}

void ActivityIndicatorView::stopAnimating() {
    animating_ = false;
    if (hidesWhenStopped_) setHidden(true);
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides) {
    hidesWhenStopped_ = hides;
    if (!animating_) setHidden(hides);
}

bool ActivityIndicatorView::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "style") {
        auto t = LayoutValue::text(value);
        if (!t) return false;
        if (*t == "whiteLarge") style_ = Style::WhiteLarge;
        else if (*t == "white") style_ = Style::White;
        else if (*t == "gray") style_ = Style::Gray;
        else return false;
        return true;
    }
    if (key == "animating" || key == "hidesWhenStopped") {
        auto b = LayoutValue::boolean(value);
        if (!b) return false;
        if (key == "animating") *b ? startAnimating() : stopAnimating();
        else setHidesWhenStopped(*b);
        return true;
    }
    return View::setLayoutValue(key, value);
}

}  // namespace kv::ui
