/*
 * Loads wheels lazily: the data source and delegate setters set needsLoad_, and each query calls
 * loadIfNeeded first, so the first query after a change reloads every wheel. Each Wheel keeps its
 * row count, selection and a map of row views in view; showRows places up to kRowsAround rows on
 * each side of the selection, stacked from the middle line, and reuses views that left the window.
 * Touches, wheel notches and spin all end in selectRow followed by the delegate's did-select.
 */
#include "platform/ui/PickerView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Label.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

// 320 points wide and kHeight tall.
PickerView::PickerView() : View(Rect{0, 0, 320, kHeight}) {}

PickerView::PickerView(const Rect& frame) : View(frame) {}

void PickerView::setDataSource(const std::shared_ptr<PickerViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    needsLoad_ = true;
    setNeedsLayout();
}

void PickerView::setDelegate(const std::shared_ptr<PickerViewDelegate>& delegate) {
    delegate_ = delegate;
    needsLoad_ = true;
    setNeedsLayout();
}

void PickerView::loadIfNeeded() {
    if (needsLoad_) reloadAllComponents();
}

void PickerView::reloadAllComponents() {
    setNeedsDisplay();
    auto keep = self();
    // Cleared before the data source is asked, so the loadIfNeeded calls reached through loadWheel
    // and showRows do not start another reload.
    needsLoad_ = false;
    auto source = dataSource();
    int count = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
    // Wheels beyond the new count lose their row views before the resize drops them.
    for (size_t c = static_cast<size_t>(count); c < wheels_.size(); ++c)
        for (auto& [row, view] : wheels_[c].shown) view->removeFromSuperview();
    // Kept wheels keep their selection; new wheels start at -1, which loadWheel turns into row 0
    // when they have rows.
    wheels_.resize(static_cast<size_t>(count));
    for (int c = 0; c < count; ++c) loadWheel(c);
}

void PickerView::reloadComponent(int component) {
    setNeedsDisplay();
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return;
    loadWheel(component);
}

void PickerView::loadWheel(int component) {
    Wheel& wheel = wheels_[static_cast<size_t>(component)];
    auto source = dataSource();
    wheel.rows = source ? std::max(0, source->pickerViewNumberOfRowsInComponent(*this, component)) : 0;
    // Selection 7 with 5 new rows becomes 4; -1 with rows becomes 0; no rows gives -1.
    wheel.selected = wheel.rows == 0 ? -1 : std::clamp(wheel.selected, 0, wheel.rows - 1);
    // Every shown view is dropped here, so showRows builds the wheel's views afresh, with nothing
    // to reuse.
    for (auto& [row, view] : wheel.shown) view->removeFromSuperview();
    wheel.shown.clear();
    showRows(component);
}

int PickerView::numberOfComponents() {
    loadIfNeeded();
    return static_cast<int>(wheels_.size());
}

int PickerView::numberOfRowsInComponent(int component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return 0;
    return wheels_[static_cast<size_t>(component)].rows;
}

Size PickerView::rowSizeForComponent(int component) {
    loadIfNeeded();
    int count = static_cast<int>(wheels_.size());
    if (component < 0 || component >= count) return {};
    auto del = delegate();
    double width = del ? del->pickerViewWidthForComponent(*this, component) : -1;
    // With no delegate width, the bounds are shared: 320 points over 3 wheels gives 106.67 each.
    if (width < 0) width = bounds().width() / count;
    double height = del ? del->pickerViewRowHeightForComponent(*this, component) : -1;
    if (height < 0) height = kDefaultRowHeight;
    return {width, height};
}

double PickerView::componentX(int component) {
    double x = 0;
    // Sums the widths of the wheels to the left, each of which may come from the delegate.
    for (int c = 0; c < component; ++c) x += rowSizeForComponent(c).width;
    return x;
}

int PickerView::componentAt(double x) {
    int count = numberOfComponents();
    double left = 0;
    for (int c = 0; c < count; ++c) {
        double right = left + rowSizeForComponent(c).width;
        // Half-open spans; an x past the last wheel's right edge, or left of 0, answers -1.
        if (x >= left && x < right) return c;
        left = right;
    }
    return -1;
}

std::shared_ptr<View> PickerView::makeRowView(int row, int component, const std::shared_ptr<View>& reusing) {
    auto del = delegate();
    std::shared_ptr<View> view = del ? del->pickerViewViewForRow(*this, row, component, reusing) : nullptr;
    // A delegate view is used as given; otherwise a centred bold label, which has no text when
    // there is no delegate.
    if (view) return view;
    auto label = std::make_shared<Label>();
    label->setTextAlignment(TextAlignment::Center);
    label->setFont(Font::boldSystemFont(20));
    if (del) label->setText(del->pickerViewTitleForRow(*this, row, component));
    return label;
}

void PickerView::showRows(int component) {
    Wheel& wheel = wheels_[static_cast<size_t>(component)];
    // The window spans kRowsAround rows on each side of the selection: selection 1 of 10 rows
    // shows 0 to 3, selection 9 shows 7 to 9. A selection of -1 gives the empty range 0 to -1.
    int first = wheel.selected < 0 ? 0 : std::max(0, wheel.selected - kRowsAround);
    int last = wheel.selected < 0 ? -1 : std::min(wheel.rows - 1, wheel.selected + kRowsAround);
    std::vector<std::shared_ptr<View>> spare;
    // Views outside the window leave the picker and become spares for this pass only; any spares
    // left over are dropped.
    for (auto it = wheel.shown.begin(); it != wheel.shown.end();) {
        if (it->first < first || it->first > last) {
            it->second->removeFromSuperview();
            spare.push_back(it->second);
            it = wheel.shown.erase(it);
        } else {
            ++it;
        }
    }
    Size size = rowSizeForComponent(component);
    double x = componentX(component);
    double middle = bounds().height() / 2 - size.height / 2;
    for (int row = first; row <= last; ++row) {
        // operator[] adds an empty slot for a row not yet shown, which is then filled.
        auto& view = wheel.shown[row];
        if (!view) {
            std::shared_ptr<View> reusing;
            if (!spare.empty()) {
                reusing = spare.back();
                spare.pop_back();
            }
            view = makeRowView(row, component, reusing);
            addSubview(view);
        }
        Rect frame = view->frame();
        // A view keeps its own positive width and height, capped at the row size; a zero size
        // takes the full row size.
        frame.size.width = std::min(frame.width() > 0 ? frame.width() : size.width, size.width);
        frame.size.height = frame.height() > 0 ? std::min(frame.height(), size.height) : size.height;
        // Centred within its row cell, with the cell (row - selected) rows from the middle line:
        // with bounds 216 and rows 44 the selected cell's top is at 86 and the next is at 130.
        frame.origin = {x + (size.width - frame.width()) / 2,
                        middle + (row - wheel.selected) * size.height + (size.height - frame.height()) / 2};
        view->setFrame(frame);
    }
}

void PickerView::selectRow(int row, int component, bool animated) {
    setNeedsDisplay();
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return;
    Wheel& wheel = wheels_[static_cast<size_t>(component)];
    if (wheel.rows == 0) return;
    int clamped = std::clamp(row, 0, wheel.rows - 1);
    // The same row again changes nothing and places no rows.
    if (clamped == wheel.selected) return;
    wheel.selected = clamped;
    showRows(component);
}

int PickerView::selectedRowInComponent(int component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return -1;
    return wheels_[static_cast<size_t>(component)].selected;
}

std::shared_ptr<View> PickerView::viewForRow(int row, int component) {
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return nullptr;
    auto& shown = wheels_[static_cast<size_t>(component)].shown;
    auto it = shown.find(row);
    return it == shown.end() ? nullptr : it->second;
}

void PickerView::spin(int component, int row) {
    setNeedsDisplay();
    auto keep = self();
    loadIfNeeded();
    if (component < 0 || component >= static_cast<int>(wheels_.size())) return;
    if (wheels_[static_cast<size_t>(component)].rows == 0) return;
    selectRow(row, component, true);
    // The delegate gets the clamped row, and gets it even when that row was already selected.
    if (auto del = delegate()) del->pickerViewDidSelectRow(*this, selectedRowInComponent(component), component);
}

bool PickerView::turnByWheel(const Point& location, double notches) {
    if (notches == 0 || !pointInside(location)) return false;
    auto keep = self();
    const int component = componentAt(location.x);
    // Loads first if needed; a wheel with no rows takes no notches.
    if (component < 0 || numberOfRowsInComponent(component) == 0) return false;
    // A part of a notch left from another wheel, or from the other way, is dropped.
    if (component != wheelComponent_ || wheelNotches_ * notches < 0) wheelNotches_ = 0;
    wheelComponent_ = component;
    wheelNotches_ += notches;
    // Whole notches turn; a hair short of one counts as one (touchpads add up inexactly).
    const double whole = std::trunc(wheelNotches_ + (wheelNotches_ > 0 ? 1e-6 : -1e-6));
    // Notches short of a row are still taken, so the answer is true.
    if (whole == 0) return true;
    wheelNotches_ -= whole;
    if (std::abs(wheelNotches_) < 1e-6) wheelNotches_ = 0;
    // spin clamps the target, so a turn past either end stops at the end row.
    spin(component, selectedRowInComponent(component) + static_cast<int>(whole));
    return true;
}

void PickerView::layoutSubviews() {
    loadIfNeeded();
    // Reloads if needed, then places the rows of every wheel.
    for (int c = 0; c < static_cast<int>(wheels_.size()); ++c) showRows(c);
}

// --- touches: the picker keeps them

void PickerView::touchesBegan(const Touch& touch) {
    touching_ = true;
    touchStart_ = touch.locationInView(this);
}

void PickerView::touchesEnded(const Touch& touch) {
    if (!touching_) return;
    touching_ = false;
    // The wheel is the one under the point where the touch began, not where it ended.
    int component = componentAt(touchStart_.x);
    if (component < 0) return;
    int selected = selectedRowInComponent(component);
    if (selected < 0) return;
    double rowHeight = rowSizeForComponent(component).height;
    if (rowHeight <= 0) return;
    Point end = touch.locationInView(this);
    double dy = end.y - touchStart_.y;
    // More than 10 points counts as a drag: dy 90 over 44-point rows rounds to 2, so the selection
    // moves two rows earlier.
    if (std::abs(dy) > 10) {
        // The wheel follows the finger: dragging down brings earlier rows.
        spin(component, selected - static_cast<int>(std::lround(dy / rowHeight)));
        return;
    }
    // A tap counts rows from the middle: at y 170 with bounds 216 and rows 44, (170 - 108) / 44
    // rounds to 1 row later; a tap within half a row of the middle changes nothing.
    int steps = static_cast<int>(std::lround((end.y - bounds().height() / 2) / rowHeight));
    if (steps != 0) spin(component, selected + steps);
}

// Drops the touch, so a later touchesEnded with no touchesBegan does nothing.
void PickerView::touchesCancelled(const Touch&) { touching_ = false; }

// --- layout files

const LayoutProperties& PickerView::layoutProperties() const {
    // Built once, on first use, on top of the View table.
    static const LayoutProperties table(View::layoutProperties(),
                                        {
                                            layoutProperty<PickerView>("showsSelectionIndicator", LayoutValue::boolean,
                                                                       &PickerView::setShowsSelectionIndicator),
                                        });
    return table;
}

const Connections& PickerView::connections() const {
    static const Connections table(View::connections(), {
                                                            outlet("dataSource", &PickerView::setDataSource),
                                                            outlet("delegate", &PickerView::setDelegate),
                                                        });
    return table;
}

}  // namespace kv::ui
