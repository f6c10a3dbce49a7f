/*
 * Holds a page count and a current page, always clamped into range; changing the count re-clamps
 * the current page through setCurrentPage. A tap that ends inside the enabled, tracking control
 * moves one page towards the half that was tapped, and value-changed is sent only if the page
 * actually moved.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

PageControl::PageControl() = default;

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(int pages) {
    setNeedsDisplay();
    numberOfPages_ = std::max(0, pages);
    // For example, at page 4 of 5, a count of 3 clamps the page to 2.
    setCurrentPage(currentPage_);
}

void PageControl::setCurrentPage(int page) {
    // The upper bound is at least 0, so with no pages the current page stays 0.
    setShown(currentPage_, std::clamp(page, 0, std::max(0, numberOfPages_ - 1)));
}

void PageControl::touchesEnded(const Touch& touch) {
    auto keep = self();
    Point p = touch.locationInView(this);
    // Read before the base handler runs.
    bool inside = isTracking() && isEnabled() && pointInside(p);
    Control::touchesEnded(touch);
    if (!inside) return;
    int before = currentPage_;
    // On a 100-point-wide control, x 30 goes back a page and x 70 goes forward; the ends are
    // clamped.
    setCurrentPage(p.x < bounds().width() / 2 ? currentPage_ - 1 : currentPage_ + 1);
    if (currentPage_ != before) sendActionsForControlEvents(ControlEventValueChanged);
}

const LayoutProperties& PageControl::layoutProperties() const {
    static const LayoutProperties table(
        Control::layoutProperties(),
        {
            layoutProperty<PageControl>("numberOfPages", LayoutValue::integer, &PageControl::setNumberOfPages),
            layoutProperty<PageControl>("currentPage", LayoutValue::integer, &PageControl::setCurrentPage),
            layoutProperty<PageControl>("hidesForSinglePage", LayoutValue::boolean,
                                        &PageControl::setHidesForSinglePage),
        });
    return table;
}

}  // namespace kv::ui
