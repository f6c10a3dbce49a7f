/*
 * Adds the driver's input actions on top of TestDriver: text entry, touch paths across scroll
 * views, and taps on table rows, picker wheels and segments. A local Finger picks the dispatcher
 * of the view's window, or owns one for a loose tree. Before any touch is sent, it checks that hit
 * testing at the window point lands inside the view. Every text operation starts with focus, which
 * taps the field when it can be reached and otherwise makes it first responder directly. Each
 * action then runs the run loop until idle, and animated scrolls wait out the animation on the
 * virtual clock.
 */
#include "platform/ui/TestDriverInput.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {

// The dispatcher of the view's window, or one for a loose tree, kept alive
// for the whole touch.
class Finger {
public:
    // Keeps the root view so that reaches hit-tests and checks the keyboard against the same tree
    // the touches go to.
    explicit Finger(const ViewPtr& view) {
        top_ = view->rootView();
        if (auto window = std::dynamic_pointer_cast<Window>(top_)) d_ = &window->touches();
        else d_ = (own_ = std::make_unique<TouchDispatcher>(top_.get())).get();
    }
    TouchDispatcher& operator*() { return *d_; }
    TouchDispatcher* operator->() { return d_; }
    // Whether a touch at the window point lands on the view or inside it.
    // The keyboard lies over the window: what it covers no finger reaches.
    bool reaches(const ViewPtr& view, const Point& windowPoint) const {
        if (!view->isVisibleInTree()) return false;
        if (Keyboard::Current().covers(*top_, windowPoint)) return false;
        ViewPtr hit = top_->hitTest(top_->convertPointFromView(windowPoint, nullptr));
        // Stricter than TestDriver's touchable: a hit on an ancestor of the view does not count,
        // so a label taken through its cell is not reached this way.
        return hit && hit->isDescendantOfView(view.get());
    }

private:
    ViewPtr top_;
    TouchDispatcher* d_ = nullptr;
    // Empty when the tree has a window; otherwise it owns the dispatcher, so the dispatcher
    // outlives every touch sent through this Finger.
    std::unique_ptr<TouchDispatcher> own_;
};

// The text's characters (code points) one by one, as a keyboard sends them.
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    std::u16string units = text::toUtf16(text);
    for (size_t i = 0; i < units.size(); ++i) {
        // A high surrogate followed by a low one makes one character of two units; a lone or
        // mismatched surrogate is sent by itself. Text of one letter plus one character beyond the
        // basic plane has 3 units and gives two strings.
        size_t n = (units[i] >= 0xD800 && units[i] <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                    units[i + 1] <= 0xDFFF)
                       ? 2
                       : 1;
        out.push_back(text::toUtf8(units.substr(i, n)));
        // Steps past the second unit of a pair; when n is 1 this adds nothing.
        i += n - 1;
    }
    return out;
}

}  // namespace

// --- text fields

bool TestDriverInput::focus(const std::shared_ptr<TextField>& field) {
    if (!field) return false;
    if (!field->isFirstResponder()) {
        Point p = field->convertPointToView(field->bounds().center(), nullptr);
        Finger finger(field);
        // The tap runs the field's own touch handling and any recognisers. A field that is covered
        // or hidden is focused without a touch.
        if (finger.reaches(field, p)) {
            finger->touchDown(p);
            finger->touchUp(p);
        } else {
            field->becomeFirstResponder();
        }
    }
    runUntilIdle();
    // False when the field refuses focus, for example when its delegate declines to begin editing
    // or something stands in front of it.
    return field->isFirstResponder();
}

bool TestDriverInput::type(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!focus(field)) return false;
    bool all = true;
    for (auto& c : characters(text)) {
        // A character's effects, such as the delegate or a return that ends editing, can take the
        // focus away; typing then stops and the answer is false.
        if (!field->isFirstResponder()) {
            all = false;
            break;
        }
        // Return counts as accepted whatever the field answers. A character the field refuses
        // makes the answer false, but typing goes on.
        if (c == "\n") field->returnKey();
        else if (!field->insertText(c)) all = false;
    }
    runUntilIdle();
    return all;
}

bool TestDriverInput::type(const std::string& text) {
    // With no focused field, nothing is typed and the answer is false.
    auto field = Keyboard::Current().focusedField();
    return field && type(field, text);
}

bool TestDriverInput::paste(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!focus(field)) return false;
    bool changed = field->paste(text);
    runUntilIdle();
    return changed;
}

int TestDriverInput::deleteBackward(const std::shared_ptr<TextField>& field, int count) {
    if (!focus(field)) return 0;
    int changed = 0;
    // Every deletion is tried even after one fails, so a count of 3 on a two-character field with
    // the caret at the end answers 2.
    for (int i = 0; i < count; ++i)
        if (field->deleteBackward()) ++changed;
    runUntilIdle();
    return changed;
}

bool TestDriverInput::pressReturn(const std::shared_ptr<TextField>& field) {
    if (!focus(field)) return false;
    bool answer = field->returnKey();
    runUntilIdle();
    return answer;
}

bool TestDriverInput::clear(const std::shared_ptr<TextField>& field) {
    if (!focus(field)) return false;
    bool changed = field->clear();
    runUntilIdle();
    return changed;
}

bool TestDriverInput::tapKey(const std::string& name) {
    auto field = Keyboard::Current().focusedField();
    // Keys are drawn over the field's window, so a field outside any window leaves no key to
    // touch.
    auto window = field ? field->window() : nullptr;
    if (!window) return false;
    for (const auto& key : Keyboard::Current().keys()) {
        if (key.name != name) continue;
        // The key's frame centre is used as a window point for the touch.
        Point p = key.frame.center();
        window->touches().touchDown(p);
        window->touches().touchUp(p);
        runUntilIdle();
        return true;
    }
    return false;
}

bool TestDriverInput::resignFocus() {
    auto focused = View::currentFirstResponder();
    // Having nothing focused counts as success; otherwise the responder may refuse to resign, as a
    // field's delegate can.
    bool ok = !focused || focused->resignFirstResponder();
    runUntilIdle();
    return ok;
}

KeyboardState TestDriverInput::keyboardState() {
    auto& k = Keyboard::Current();
    return {k.isVisible(), k.isAnnouncedVisible(), k.type(), k.frame()};
}

// --- scroll views

void TestDriverInput::settle() {
    // Moves take kAnimationDuration; a little more lets the last step and its callbacks run.
    advance(ScrollView::kAnimationDuration + 4 * ScrollView::kStepInterval);
    runUntilIdle();
}

void TestDriverInput::scrollTo(const std::shared_ptr<ScrollView>& scrollView, const Point& offset, bool animated) {
    if (!scrollView) return;
    scrollView->setContentOffset(offset, animated);
    // Without animation the offset is already set, so only queued work needs to run.
    if (animated) settle();
    else runUntilIdle();
}

bool TestDriverInput::touchPath(const ViewPtr& view, const Point& from, const Point& to, int steps, double seconds) {
    Finger finger(view);
    if (!finger.reaches(view, from)) return false;
    // At least one step, so a count of zero or less still moves the finger to the end before it
    // lifts.
    steps = std::max(1, steps);
    finger->touchDown(from);
    for (int i = 1; i <= steps; ++i) {
        // With seconds of 0.5 and 10 steps, each move comes 0.05 of the clock after the last; the
        // final move lands exactly on `to`, at t of 1.
        if (seconds > 0) advance(seconds / steps);
        double t = static_cast<double>(i) / steps;
        finger->touchMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    // No run until idle here; each caller settles or runs the loop afterwards.
    finger->touchUp(to);
    return true;
}

bool TestDriverInput::drag(const std::shared_ptr<ScrollView>& scrollView, const Point& translation, int steps,
                           double seconds) {
    if (!scrollView) return false;
    // The finger starts at the scroll view's centre in window coordinates and ends `translation`
    // away from it.
    Point from = scrollView->convertPointToView(scrollView->bounds().center(), nullptr);
    Point to{from.x + translation.x, from.y + translation.y};
    if (!touchPath(scrollView, from, to, steps, seconds)) return false;
    settle();
    // A glide lasts longer than a page's settling: a few seconds at most.
    for (int i = 0; i < 600 && scrollView->isDecelerating(); ++i) advance(ScrollView::kStepInterval);
    runUntilIdle();
    return true;
}

bool TestDriverInput::page(const std::shared_ptr<ScrollView>& scrollView, int direction) {
    if (!scrollView || direction == 0) return false;
    // Past the half-way point, so the page changes whatever the finger's speed.
    double distance = scrollView->bounds().width() * 0.6;
    // Direction +1 moves the finger left by 60% of the width: for a view 320 wide, the translation
    // is (-192, 0).
    return drag(scrollView, {direction > 0 ? -distance : distance, 0});
}

// --- tables, pickers, segments

bool TestDriverInput::tapPoint(const ViewPtr& view, const Point& local) {
    Point p = view->convertPointToView(local, nullptr);
    Finger finger(view);
    if (!finger.reaches(view, p)) return false;
    finger->touchDown(p);
    finger->touchUp(p);
    runUntilIdle();
    return true;
}

bool TestDriverInput::tapRow(const std::shared_ptr<TableView>& table, const IndexPath& indexPath) {
    // An out-of-range section or row answers false before anything scrolls.
    if (!table || indexPath.section < 0 || indexPath.section >= table->numberOfSections() || indexPath.row < 0 ||
        indexPath.row >= table->numberOfRowsInSection(indexPath.section))
        return false;
    // Scrolled without animation, so the row sits where rectForRowAtIndexPath reports it before
    // the touch.
    table->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
    Rect row = table->rectForRowAtIndexPath(indexPath);
    // The row's rect is in the table's own coordinates, which tapPoint converts to the window.
    return tapPoint(table, row.center());
}

bool TestDriverInput::longPressRow(const std::shared_ptr<TableView>& table, const IndexPath& indexPath,
                                   double seconds) {
    if (!table || indexPath.section < 0 || indexPath.section >= table->numberOfSections() || indexPath.row < 0 ||
        indexPath.row >= table->numberOfRowsInSection(indexPath.section))
        return false;
    table->scrollToRowAtIndexPath(indexPath, TableViewScrollPosition::None, false);
    Rect row = table->rectForRowAtIndexPath(indexPath);
    // Same check as tapRow, but the press is held: the clock advances between down and up so a
    // long press recogniser's timer can fire.
    Point p = table->convertPointToView({row.midX(), row.midY()}, nullptr);
    Finger finger(table);
    if (!finger.reaches(table, p)) return false;
    finger->touchDown(p);
    advance(seconds);
    finger->touchUp(p);
    runUntilIdle();
    return true;
}

bool TestDriverInput::spin(const std::shared_ptr<PickerView>& picker, int component, int row) {
    if (!picker || component < 0 || component >= picker->numberOfComponents()) return false;
    // A hidden picker or an empty wheel cannot be turned; choosing the row is left to the picker's
    // spin.
    if (!picker->isVisibleInTree() || picker->numberOfRowsInComponent(component) == 0) return false;
    picker->spin(component, row);
    runUntilIdle();
    return true;
}

bool TestDriverInput::pickSegment(const std::shared_ptr<SegmentedControl>& control, int index) {
    if (!control || index < 0 || index >= control->numberOfSegments()) return false;
    // Taps the centre of the segment's rect, which tapPoint converts to window coordinates.
    return tapPoint(control, control->rectForSegmentAtIndex(index).center());
}

}  // namespace kv::ui
