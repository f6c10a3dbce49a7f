/*
 * Turns touches into control events. A touch that begins on an enabled control not held by a
 * surrounding scroll view starts tracking and highlights it; moves keep the highlight in step with
 * whether the touch is inside; the end sends touch-up inside or outside. A cancel, or a scroll
 * view taking the touch, stops tracking and sends touch-cancel.
 */
#include "platform/ui/Control.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

void Control::setEnabled(bool enabled) {
    enabled_ = enabled;
    // A disabled control never shows as highlighted.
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

void Control::touchesBegan(const Touch& touch) {
    // A strong reference so the control outlives the handlers it calls, even if they drop every
    // other reference.
    auto keep = self();
    View::touchesBegan(touch);
    if (!isEnabled() || ScrollView::touchHeldAround(*this)) return;
    tracking_ = true;
    setHighlighted(true);
    sendActionsForControlEvents(ControlEventTouchDown);
}

void Control::touchesMoved(const Touch& touch) {
    auto keep = self();
    View::touchesMoved(touch);
    if (!tracking_) return;
    if (ScrollView::touchHeldAround(*this)) {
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
    // A control disabled during the touch stops tracking without any touch-up event.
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
    // Only a tracking control sends touch-cancel, so repeated cancels send it once.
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
