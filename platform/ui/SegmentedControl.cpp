/*
 * Divides the control's bounds into equal-width segments, each with a title, at most one of them
 * selected. Inserting or removing segments shifts the selected index so it stays on the same
 * title, or clears it when that title goes. For right-to-left text, segment positions are mirrored
 * in both rectForSegmentAtIndex and segmentAtPoint. A touch that lifts over an unselected segment
 * selects it and sends ControlEventValueChanged, and layout files can set the titles, selection,
 * style and font.
 */
#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

SegmentedControl::SegmentedControl() : Control(Rect{0, 0, 300, 44}) {}

SegmentedControl::SegmentedControl(const Rect& frame) : Control(frame) {}

SegmentedControl::SegmentedControl(std::vector<std::string> titles)
    : Control(Rect{0, 0, 300, 44}), titles_(std::move(titles)) {}

std::string SegmentedControl::titleForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return "";
    return titles_[static_cast<size_t>(index)];
}

void SegmentedControl::setTitle(const std::string& title, int index) {
    // The view is marked for display even when the index is out of range and nothing changes.
    setNeedsDisplay();
    if (index < 0 || index >= numberOfSegments()) return;
    titles_[static_cast<size_t>(index)] = title;
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index) {
    setNeedsDisplay();
    // An out-of-range index is clamped rather than rejected: with 3 segments, -5 inserts at the
    // front and 99 appends.
    index = std::clamp(index, 0, numberOfSegments());
    titles_.insert(titles_.begin() + index, title);
    // Keeps the selection on its title: with segment 2 selected, inserting at 1 moves it to 3.
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::removeSegmentAtIndex(int index) {
    setNeedsDisplay();
    if (index < 0 || index >= numberOfSegments()) return;
    titles_.erase(titles_.begin() + index);
    if (selected_ == index) selected_ = kNoSegment;
    else if (selected_ > index) --selected_;
}

void SegmentedControl::removeAllSegments() {
    setNeedsDisplay();
    titles_.clear();
    selected_ = kNoSegment;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    setNeedsDisplay();
    // kNoSegment is let through to clear the selection; any other index outside the segments is
    // ignored.
    if (index != kNoSegment && (index < 0 || index >= numberOfSegments())) return;
    selected_ = index;
}

bool SegmentedControl::runsRightToLeft() const { return effectiveTextDirection() == TextDirection::RightToLeft; }

Rect SegmentedControl::rectForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    double width = bounds().width() / numberOfSegments();
    // Mirrors the slot for right-to-left text: with 3 segments in 300 points, index 0 takes place
    // 2, at x = 200.
    const int place = runsRightToLeft() ? numberOfSegments() - 1 - index : index;
    return {width * place, 0, width, bounds().height()};
}

int SegmentedControl::segmentAtPoint(const Point& point) const {
    if (titles_.empty() || !bounds().contains(point) || bounds().width() <= 0) return kNoSegment;
    double width = bounds().width() / numberOfSegments();
    // The clamp keeps a point at the far edge in the last segment. With width 300, 3 segments and
    // minX 0, x = 250 gives place 2, which is index 0 when right to left.
    int place =
        std::clamp(static_cast<int>(std::floor((point.x - bounds().minX()) / width)), 0, numberOfSegments() - 1);
    return runsRightToLeft() ? numberOfSegments() - 1 - place : place;
}

void SegmentedControl::touchesEnded(const Touch& touch) {
    auto keep = self();
    Point p = touch.locationInView(this);
    // Not when a scroll view around took the touch as a drag.
    bool enabled = isEnabled() && isTracking();
    Control::touchesEnded(touch);
    if (!enabled) return;
    int index = segmentAtPoint(p);
    // Lifting over the segment that is already selected sends no value-changed.
    if (index == kNoSegment || index == selected_) return;
    selected_ = index;
    setNeedsDisplay();
    sendActionsForControlEvents(ControlEventValueChanged);
}

const LayoutProperties& SegmentedControl::layoutProperties() const {
    // The table is built once, on the first call, and extends Control's properties.
    static const LayoutProperties table(
        Control::layoutProperties(),
        {
            layoutProperty<SegmentedControl>("segments", LayoutValue::texts,
                                             [](SegmentedControl& control, const std::vector<std::string>& titles) {
                                                 // Sets the titles directly, without setNeedsDisplay,
                                                 // and clears a selection that no longer has a
                                                 // segment.
                                                 control.titles_ = titles;
                                                 if (control.selected_ >= control.numberOfSegments())
                                                     control.selected_ = kNoSegment;
                                             }),
            layoutProperty<SegmentedControl>("selectedSegmentIndex", LayoutValue::integer,
                                             [](SegmentedControl& control, int index) {
                                                 // Rejects values below kNoSegment or past the last
                                                 // segment, answering false instead of ignoring them
                                                 // as setSelectedSegmentIndex does.
                                                 if (index < kNoSegment || index >= control.numberOfSegments())
                                                     return false;
                                                 control.setSelectedSegmentIndex(index);
                                                 return true;
                                             }),
            layoutProperty<SegmentedControl>(
                "style",
                LayoutValue::word<SegmentedControlStyle>({{"plain", SegmentedControlStyle::Plain},
                                                          {"bordered", SegmentedControlStyle::Bordered},
                                                          {"bar", SegmentedControlStyle::Bar}}),
                &SegmentedControl::setSegmentedControlStyle),
            layoutProperty<SegmentedControl>("font", LayoutValue::font, &SegmentedControl::setFont),
        });
    return table;
}

}  // namespace kv::ui
