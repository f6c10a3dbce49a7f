#include "platform/ui/SegmentedControl.h"

#include <algorithm>
#include <cmath>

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
    if (index < 0 || index >= numberOfSegments()) return;
    titles_[static_cast<size_t>(index)] = title;
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index) {
    index = std::clamp(index, 0, numberOfSegments());
    titles_.insert(titles_.begin() + index, title);
    if (selected_ >= index) ++selected_;
}

void SegmentedControl::removeSegmentAtIndex(int index) {
    if (index < 0 || index >= numberOfSegments()) return;
    titles_.erase(titles_.begin() + index);
    if (selected_ == index) selected_ = kNoSegment;
    else if (selected_ > index) --selected_;
}

void SegmentedControl::removeAllSegments() {
    titles_.clear();
    selected_ = kNoSegment;
}

void SegmentedControl::setSelectedSegmentIndex(int index) {
    if (index != kNoSegment && (index < 0 || index >= numberOfSegments())) return;
    selected_ = index;
}

Rect SegmentedControl::rectForSegmentAtIndex(int index) const {
    if (index < 0 || index >= numberOfSegments()) return {};
    double width = bounds().width() / numberOfSegments();
    return {width * index, 0, width, bounds().height()};
}

int SegmentedControl::segmentAtPoint(const Point& point) const {
    if (titles_.empty() || !bounds().contains(point) || bounds().width() <= 0) return kNoSegment;
    double width = bounds().width() / numberOfSegments();
    int index = static_cast<int>(std::floor((point.x - bounds().minX()) / width));
    return std::clamp(index, 0, numberOfSegments() - 1);
}

void SegmentedControl::touchesEnded(const Touch& touch) {
    auto keep = self();
    Point p = touch.locationInView(this);
    bool enabled = isEnabled();
    Control::touchesEnded(touch);
    if (!enabled) return;
    int index = segmentAtPoint(p);
    if (index == kNoSegment || index == selected_) return;
    selected_ = index;
    sendActionsForControlEvents(ControlEventValueChanged);
}

bool SegmentedControl::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "segments") {
        if (!value.isArray()) return false;
        std::vector<std::string> titles;
        for (auto& item : value.array()) {
            auto t = LayoutValue::text(item);
            if (!t) return false;
            titles.push_back(*t);
        }
        titles_ = std::move(titles);
        if (selected_ >= numberOfSegments()) selected_ = kNoSegment;
        return true;
    }
    if (key == "selectedSegmentIndex") {
        auto i = LayoutValue::integer(value);
        if (!i || *i < kNoSegment || *i >= numberOfSegments()) return false;
        setSelectedSegmentIndex(*i);
        return true;
    }
    if (key == "style") {
        auto t = LayoutValue::text(value);
        if (!t) return false;
        if (*t == "plain") setSegmentedControlStyle(SegmentedControlStyle::Plain);
        else if (*t == "bordered") setSegmentedControlStyle(SegmentedControlStyle::Bordered);
        else if (*t == "bar") setSegmentedControlStyle(SegmentedControlStyle::Bar);
        else return false;
        return true;
    }
    if (key == "font") {
        auto f = LayoutValue::font(value);
        if (!f) return false;
        setFont(*f);
        return true;
    }
    return Control::setLayoutValue(key, value);
}

}  // namespace kv::ui
