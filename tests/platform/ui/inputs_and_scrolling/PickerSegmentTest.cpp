/*
 * Checks picker wheels and segmented controls, separating selections made from code, which tell no
 * one, from those made by spinning, tapping or picking through TestDriverInput, which do. Wheels
 * answers for three components of 100, 12 and 31 rows, builds a Label for each row asked for, and
 * logs each reported selection as (row, component). The fixture puts a 216-high picker at y 200 in
 * a phone-sized window with Wheels as both data source and delegate; the segment tests add their
 * own control to the same window.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TestDriverInput.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;

namespace {

// Years, months and days, as the date wheels have them.
class Wheels : public kv::Object, public PickerViewDataSource, public PickerViewDelegate {
public:
    int made = 0;
    std::vector<std::pair<int, int>> picked;  // (row, component)

    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    // Component 0 has 100 rows, 1 has 12, and any other 31.
    int pickerViewNumberOfRowsInComponent(PickerView&, int c) override { return c == 0 ? 100 : c == 1 ? 12 : 31; }
    std::shared_ptr<View> pickerViewViewForRow(PickerView&, int row, int c, const std::shared_ptr<View>&) override {
        ++made;
        auto label = std::make_shared<Label>(Rect{0, 0, 145, 45});
        // Wheel 0 counts down from 1454, so row 50 reads 1404; the other wheels show row + 1.
        label->setText(std::to_string(c == 0 ? 1454 - row : row + 1));
        return label;
    }
    // The clamp acts only on day row 30 when the month wheel is at row 6 or later. Its selectRow
    // comes from code, so it adds no further entry to picked.
    void pickerViewDidSelectRow(PickerView& p, int row, int c) override {
        picked.emplace_back(row, c);
        // Keeping the day within a 30-day month, as the date dialog does.
        if (c == 2 && row == 30 && p.selectedRowInComponent(1) >= 6) p.selectRow(29, 2, true);
    }
};

class PickerSegmentTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        window_ = makeWindow();
        picker_ = std::make_shared<PickerView>(Rect{0, 200, 320, 216});
        window_->addSubview(picker_);
        wheels_ = std::make_shared<Wheels>();
        picker_->setDataSource(wheels_);
        picker_->setDelegate(wheels_);
    }
    std::shared_ptr<Window> window_;
    std::shared_ptr<PickerView> picker_;
    std::shared_ptr<Wheels> wheels_;
    TestDriverInput driver_;
};

TEST_F(PickerSegmentTest, SelectRowTellsNothingAndIsHeldWithinTheRows) {
    EXPECT_EQ(picker_->numberOfComponents(), 3);
    EXPECT_EQ(picker_->selectedRowInComponent(0), 0);
    picker_->selectRow(61, 0, false);
    picker_->selectRow(11, 1, true);
    EXPECT_EQ(picker_->selectedRowInComponent(0), 61);
    EXPECT_EQ(picker_->selectedRowInComponent(1), 11);
    // Out-of-range rows are clamped: 500 becomes 99, the last of 100, and -3 becomes 0. An unknown
    // component is left alone and reads back -1.
    picker_->selectRow(500, 0, false);
    EXPECT_EQ(picker_->selectedRowInComponent(0), 99);
    picker_->selectRow(-3, 2, false);
    EXPECT_EQ(picker_->selectedRowInComponent(2), 0);
    picker_->selectRow(1, 7, false);  // no such wheel
    EXPECT_EQ(picker_->selectedRowInComponent(7), -1);
    // Running the loop checks that no delayed delegate call was queued either.
    driver_.runUntilIdle();
    EXPECT_TRUE(wheels_->picked.empty());
}

TEST_F(PickerSegmentTest, ASpinTellsTheDelegate) {
    ASSERT_TRUE(driver_.spin(picker_, 1, 7));
    ASSERT_TRUE(driver_.spin(picker_, 2, 30));
    // The delegate moved the day back, from code: no further news.
    EXPECT_EQ(wheels_->picked, (std::vector<std::pair<int, int>>{{7, 1}, {30, 2}}));
    // Day row 30 with the month at row 7 (≥ 6) is pulled back to 29, yet picked keeps only the
    // spun (30, 2).
    EXPECT_EQ(picker_->selectedRowInComponent(2), 29);
    // A spin past the end is clamped to 99 and reports the clamped row; component 3 does not
    // exist, so that spin fails.
    ASSERT_TRUE(driver_.spin(picker_, 0, 1000));
    EXPECT_EQ(wheels_->picked.back(), (std::pair<int, int>{99, 0}));
    EXPECT_FALSE(driver_.spin(picker_, 3, 0));
}

TEST_F(PickerSegmentTest, RowsAroundTheSelectionAreShownOnTheirWheels) {
    picker_->selectRow(50, 0, false);
    // Lays out now, so the row views exist for viewForRow to return.
    picker_->layoutIfNeeded();
    auto middle = picker_->viewForRow(50, 0);
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(TestDriver::textOf(middle), "1404");
    EXPECT_EQ(middle->superview(), picker_);
    // Centred on the middle line of the first of three equal wheels.
    EXPECT_EQ(middle->frame().center(), (Point{320.0 / 6, 108}));
    // Rows up to two either side of the selection are built: 52 has a view, 53 has none.
    EXPECT_NE(picker_->viewForRow(52, 0), nullptr);
    EXPECT_EQ(picker_->viewForRow(53, 0), nullptr);
    // Each row down from the middle adds kDefaultRowHeight to its midY.
    EXPECT_EQ(picker_->viewForRow(51, 0)->frame().midY(), 108 + PickerView::kDefaultRowHeight);
    // A tap one row below the middle line turns that wheel on by one.
    driver_.tapAt({320.0 / 6, 200 + 108 + 44});
    EXPECT_EQ(picker_->selectedRowInComponent(0), 51);
    EXPECT_EQ(wheels_->picked, (std::vector<std::pair<int, int>>{{51, 0}}));
}

TEST_F(PickerSegmentTest, ASegmentTapFiresAndSettingFromCodeDoesNot) {
    auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"M", "W", "D"});
    control->setFrame({10, 10, 300, 40});
    control->setSelectedSegmentIndex(0);
    window_->addSubview(control);
    std::vector<int> changes;
    control->addTarget([&](const kv::ObjectPtr&) { changes.push_back(control->selectedSegmentIndex()); },
                       ControlEventValueChanged);
    ASSERT_TRUE(driver_.pickSegment(control, 2));
    EXPECT_EQ(control->selectedSegmentIndex(), 2);
    // Picking the segment already selected fires nothing, and neither does setting 1 from code.
    ASSERT_TRUE(driver_.pickSegment(control, 2));  // already selected
    control->setSelectedSegmentIndex(1);
    control->setSelectedSegmentIndex(9);  // no such segment: ignored
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    ASSERT_TRUE(driver_.pickSegment(control, 0));
    // Only the two picks that changed the value are recorded, each seeing the new index: 2, then
    // 0.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    control->setEnabled(false);
    EXPECT_FALSE(driver_.pickSegment(control, 1));
    EXPECT_EQ(control->selectedSegmentIndex(), 0);
    // The frame is 300 wide, so in the control's own coordinates x 299 is inside the last segment
    // and x 300 is past its right edge.
    EXPECT_EQ(control->segmentAtPoint({299, 20}), 2);
    EXPECT_EQ(control->segmentAtPoint({300, 20}), SegmentedControl::kNoSegment);
}

TEST_F(PickerSegmentTest, SegmentsRunInTheReadingOrderOfTheDirectionInForce) {
    struct Case {
        TextDirection direction;
        std::vector<int> leftToRight;  // segment indexes as they lie from the left
    };
    // Right-to-left reverses the order, so segment 2 lies leftmost.
    for (const Case& c : {Case{TextDirection::LeftToRight, {0, 1, 2}}, Case{TextDirection::RightToLeft, {2, 1, 0}}}) {
        window_->setTextDirection(c.direction);
        auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"M", "W", "D"});
        control->setFrame({10, 10, 300, 40});
        window_->addSubview(control);
        for (int place = 0; place < 3; ++place) {
            const int segment = c.leftToRight[static_cast<size_t>(place)];
            // Segments are 100 wide in the control's own coordinates, so place × 100 + 50 is the
            // middle of the segment at that place.
            EXPECT_EQ(control->segmentAtPoint({place * 100.0 + 50, 20}), segment);
            EXPECT_EQ(control->rectForSegmentAtIndex(segment).x(), place * 100.0);
            // A tap where the segment is drawn selects it.
            driver_.tapAt({10 + place * 100.0 + 50, 30});
            EXPECT_EQ(control->selectedSegmentIndex(), segment);
        }
        // Removed so the next case's control is the only one at this spot when it is tapped.
        control->removeFromSuperview();
    }
}

}  // namespace
