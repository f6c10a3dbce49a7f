#include "platform/ui/Control.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    setNeedsDisplay();
}

unsigned Control::state() const {
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

namespace {

// Whether a scroll view around the view has taken the touch: as a drag, or
// to stop its glide.
bool scrollTookTouch(const View& view) {
    for (auto v = view.superview(); v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v); scroll && scroll->holdsTouch()) return true;
    return false;
}

}  // namespace

void Control::touchesBegan(const Touch& touch) {
    auto keep = self();
    View::touchesBegan(touch);
    if (!isEnabled() || scrollTookTouch(*this)) return;
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    auto keep = self();
    View::touchesMoved(touch);
    if (!tracking_) return;
    if (scrollTookTouch(*this)) {
        stopTracking();
        return;
    }
    setHighlighted(pointInside(touch.locationInView(this)));
}

void Control::touchesEnded(const Touch& touch) {
    auto keep = self();
    if (!tracking_) {
        // A scroll view took the touch (or the control was disabled): the
        // end is theirs.
        View::touchesEnded(touch);
        return;
    }
    // The control had the touch to the end: the views around it only saw it begin.
    View::touchesCancelled(touch);
    tracking_ = false;
    setHighlighted(false);
    if (!isEnabled()) return;
    bool inside = pointInside(touch.locationInView(this));
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const Touch& touch) {
    auto keep = self();
    View::touchesCancelled(touch);
    stopTracking();
}

void Control::stopTracking() {
    if (!tracking_) return;
    tracking_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

const LayoutProperties& Control::layoutProperties() const {
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<Control>("enabled", LayoutValue::boolean, &Control::setEnabled),
            layoutProperty<Control>("selected", LayoutValue::boolean, &Control::setSelected),
            layoutProperty<Control>("highlighted", LayoutValue::boolean, &Control::setHighlighted),
        });
    return table;
}

}  // namespace kv::ui
