#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

PageControl::PageControl() = default;

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    numberOfPages_ = std::max(0, pages);
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) { currentPage_ = std::clamp(page, 0, std::max(0, numberOfPages_ - 1)); }

void PageControl::touchesEnded(const Touch& touch) {
    auto keep = self();
    Point p = touch.locationInView(this);
    bool inside = isEnabled() && pointInside(p);
    Control::touchesEnded(touch);
    if (!inside) return;
    int before = currentPage_;
    setCurrentPage(p.x < bounds().width() / 2 ? currentPage_ - 1 : currentPage_ + 1);
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

bool PageControl::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "numberOfPages" || key == "currentPage") {
        auto i = LayoutValue::integer(value);
        if (!i) return false;
        if (key == "numberOfPages") setNumberOfPages(*i);
        else setCurrentPage(*i);
        return true;
    }
    if (key == "hidesForSinglePage") {
        auto b = LayoutValue::boolean(value);
        if (!b) return false;
        setHidesForSinglePage(*b);
        return true;
    }
    return Control::setLayoutValue(key, value);
}

}  // namespace kv::ui
