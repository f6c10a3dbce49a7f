#pragma once

#include <memory>
#include <string>

#include "platform/ui/IndexPath.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"

namespace kv::ui {

// What a test reads of the keyboard.
struct KeyboardState {
    bool visible = false;    // a text field holds the focus
    bool announced = false;  // the last notification was did-show
    KeyboardType type = KeyboardType::Default;
    Rect frame;  // window coordinates, when up
};

// The test driver with the input half of the toolkit: typing into text
// fields, scrolling and dragging scroll views, paging, turning picker wheels,
// picking segments and table rows. Touches go through hit testing and the
// gesture recognisers like the driver's taps; after each action the run loop
// runs until idle (and, for moves that animate, until they have ended).
class TestDriverInput : public TestDriver {
public:
    using TestDriver::TestDriver;

    // --- text fields
    // Focuses the field: by a tap when a finger can reach it, else directly.
    bool focus(const std::shared_ptr<TextField>& field);
    // Types each character in turn (focusing the field first); "\n" presses
    // return. Answers whether every character went in (return counts as in).
    bool type(const std::shared_ptr<TextField>& field, const std::string& text);
    // Into the field that holds the focus.
    bool type(const std::string& text);
    bool paste(const std::shared_ptr<TextField>& field, const std::string& text);
    // Answers how many deletions changed the text.
    int deleteBackward(const std::shared_ptr<TextField>& field, int count = 1);
    // Answers the field's answer to the return key.
    bool pressReturn(const std::shared_ptr<TextField>& field);
    bool clear(const std::shared_ptr<TextField>& field);
    // A finger on the drawn keyboard's key, by its name: what it types ("a",
    // "7", "ش", "۷", the non-joiner "\u200C") or "space", "delete",
    // "return", "shift", "123", "ABC", "hide", "layout". Answers false when
    // no such key shows.
    bool tapKey(const std::string& name);
    // Takes the focus from whatever holds it (the keyboard goes).
    bool resignFocus();
    static KeyboardState keyboardState();

    // --- scroll views
    void scrollTo(const std::shared_ptr<ScrollView>& scrollView, const Point& offset, bool animated);
    // A finger on the scroll view's centre moving by `translation` in `steps`
    // steps, then lifted; waits for the settling (or the glide) that
    // follows. The steps come at once, or spread over `seconds` of the clock,
    // the finger lifting as it moves (a flick). Answers false when no finger
    // can reach the scroll view.
    bool drag(const std::shared_ptr<ScrollView>& scrollView, const Point& translation, int steps = 10,
              double seconds = 0);
    // Swipes a horizontally paging scroll view one page on (+1, the content
    // moves left) or back (-1).
    bool page(const std::shared_ptr<ScrollView>& scrollView, int direction);
    // Lets animations and deceleration finish.
    void settle();

    // --- tables, pickers, segments
    // Scrolls the row into view and taps it.
    bool tapRow(const std::shared_ptr<TableView>& table, const IndexPath& indexPath);
    bool longPressRow(const std::shared_ptr<TableView>& table, const IndexPath& indexPath, double seconds = 1.0);
    // The user turns the wheel to the row (did-select follows).
    bool spin(const std::shared_ptr<PickerView>& picker, int component, int row);
    // Taps the segment.
    bool pickSegment(const std::shared_ptr<SegmentedControl>& control, int index);

private:
    bool touchPath(const ViewPtr& view, const Point& from, const Point& to, int steps, double seconds);
    bool tapPoint(const ViewPtr& view, const Point& local);
};

}  // namespace kv::ui
