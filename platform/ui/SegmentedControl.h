#pragma once

#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/Font.h"

namespace kv::ui {

enum class SegmentedControlStyle { Plain = 0, Bordered = 1, Bar = 2 };

// A row of titled segments of equal width, one of them selected. A tap on
// another segment selects it and runs the value-changed actions; setting the
// selection from code runs none. Segments run in the reading order of the
// direction in force: segment 0 on the left, or on the right where texts run
// right to left.
class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    SegmentedControl();
    explicit SegmentedControl(const Rect& frame);
    explicit SegmentedControl(std::vector<std::string> titles);
    PaintKind paintKind() const override { return PaintKind::SegmentedControl; }

    int numberOfSegments() const { return static_cast<int>(titles_.size()); }
    std::string titleForSegmentAtIndex(int index) const;
    void setTitle(const std::string& title, int index);
    // Index held within 0 and the count.
    void insertSegmentWithTitle(const std::string& title, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();

    int selectedSegmentIndex() const { return selected_; }
    // kNoSegment or an existing segment; anything else is ignored. No action runs.
    void setSelectedSegmentIndex(int index);

    SegmentedControlStyle segmentedControlStyle() const { return style_; }
    void setSegmentedControlStyle(SegmentedControlStyle style) { setShown(style_, style); }
    Font font() const { return font_; }
    void setFont(const Font& font) { setShown(font_, font); }

    // The segment under a point of the control, or kNoSegment.
    int segmentAtPoint(const Point& point) const;
    Rect rectForSegmentAtIndex(int index) const;

    void touchesEnded(const Touch& touch) override;

    // Adds "segments" (a list of titles), "selectedSegmentIndex", "style"
    // (plain, bordered, bar) and "font".
    const LayoutProperties& layoutProperties() const override;

private:
    bool runsRightToLeft() const;

    std::vector<std::string> titles_;
    int selected_ = kNoSegment;
    SegmentedControlStyle style_ = SegmentedControlStyle::Plain;
    Font font_ = Font::boldSystemFont(13);
};

}  // namespace kv::ui
