/*
 * Checks TableView through a test model that is both its data source and its delegate. Section
 * sizes, tall rows, headers and counters on the model are set before attach() wires it in and
 * reloads. The tests cover row and header geometry, which rows get built and how cells are reused,
 * reloads, scrolling to a row and selection by touch. TestDriverInput and the window's touches
 * deliver the input, and RunLoop advances time while the table glides.
 */
#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TestDriverInput.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;

namespace {

// Sections of given sizes; rows of section 1 are 60 high when `tallSection1`;
// a header of 30 points over each section listed in `headers`.
class Model : public kv::Object, public TableViewDataSource, public TableViewDelegate {
public:
    // Rows per section; the size of this vector is the number of sections.
    std::vector<int> sizes{3, 20};
    // Sections that get a 30-point header; any section not listed gets none.
    std::vector<int> headers;
    bool tallSection1 = false;
    // Counts cells built new, as opposed to cells taken from the reuse queue.
    int made = 0;
    // Counts every cell request, reused or not, so a gap between made and asked shows reuse.
    int asked = 0;
    // Rows reported through the delegate. Rows selected from code never appear here.
    std::vector<IndexPath> selected;

    int numberOfSectionsInTableView(TableView&) override { return static_cast<int>(sizes.size()); }
    // Indexes sizes with no bounds check, so the table must ask only for sections below
    // numberOfSections.
    int tableViewNumberOfRowsInSection(TableView&, int s) override { return sizes[static_cast<size_t>(s)]; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
        ++asked;
        // Tries the reuse queue first. A cell is built only when the queue for "Cell" is empty.
        auto cell = t.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            ++made;
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Cell");
        }
        // Overwrites the label on reused cells too, so a cell always shows the path it currently
        // holds, e.g. "[1, 8]".
        cell->textLabel()->setText(ip.toString());
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(TableView& t, const IndexPath& ip) override {
        // Tall rows apply to section 1 only; every other row keeps the table's rowHeight, which is
        // 44 here.
        return tallSection1 && ip.section == 1 ? 60 : t.rowHeight();
    }
    std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int s) override {
        // Returns null for sections that have no header, so the table leaves no header space above
        // them.
        if (std::find(headers.begin(), headers.end(), s) == headers.end()) return nullptr;
        auto label = std::make_shared<Label>(Rect{0, 0, 320, 30});
        label->setText("Section " + std::to_string(s));
        return label;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& ip) override { selected.push_back(ip); }
};

class TableViewTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        window_ = makeWindow();
        table_ = std::make_shared<TableView>(Rect{0, 0, 320, 440});
        window_->addSubview(table_);
        model_ = std::make_shared<Model>();
    }
    // Sets the data source and delegate before reloadData, so the first layout already asks the
    // model.
    void attach() {
        table_->setDataSource(model_);
        table_->setDelegate(model_);
        table_->reloadData();
    }
    // Returns the labels of the visible cells in the order visibleCells gives them. The tests
    // expect top-to-bottom order.
    std::vector<std::string> shownTexts() {
        std::vector<std::string> out;
        for (auto& c : table_->visibleCells()) out.push_back(c->textLabel()->text());
        return out;
    }

    std::shared_ptr<Window> window_;
    std::shared_ptr<TableView> table_;
    std::shared_ptr<Model> model_;
    TestDriverInput driver_;
};

TEST_F(TableViewTest, SectionAndRowGeometry) {
    model_->headers = {1};
    model_->tallSection1 = true;
    attach();
    EXPECT_EQ(table_->numberOfSections(), 2);
    EXPECT_EQ(table_->numberOfRowsInSection(1), 20);
    EXPECT_EQ(table_->numberOfRowsInSection(5), 0);
    // Rows in section 0 are 44 high and start at 0, so row 2 starts at 2 * 44 = 88.
    EXPECT_EQ(table_->rectForRowAtIndexPath({0, 2}), (Rect{0, 88, 320, 44}));
    // The header of section 1 sits right after section 0's three rows, at 3 * 44 = 132.
    EXPECT_EQ(table_->rectForHeaderInSection(1), (Rect{0, 132, 320, 30}));
    // The first row of section 1 starts below the 30-point header, at 132 + 30 = 162, and is 60
    // high because tallSection1 is set.
    EXPECT_EQ(table_->rectForRowAtIndexPath({1, 0}), (Rect{0, 162, 320, 60}));
    EXPECT_EQ(table_->rectForSection(1), (Rect{0, 132, 320, 30 + 20 * 60}));
    // Row 20 lies past the last row of a 20-row section, so an empty Rect comes back.
    EXPECT_EQ(table_->rectForRowAtIndexPath({1, 20}), Rect{});
    EXPECT_EQ(table_->contentSize(), (Size{320, 132 + 30 + 1200}));

    struct Case {
        double y;
        std::optional<IndexPath> row;
    };
    // Boundary cases: 43.9 is still row 0 and 44 starts row 1. 140 falls inside the header (132 to
    // 162). 1361 is inside the last row (1302 to 1362). 1362 is the content's end and -1 is above
    // it.
    for (auto c : std::vector<Case>{{0, IndexPath{0, 0}},
                                    {43.9, IndexPath{0, 0}},
                                    {44, IndexPath{0, 1}},
                                    {140, std::nullopt},  // on the header
                                    {162, IndexPath{1, 0}},
                                    {1361, IndexPath{1, 19}},
                                    {1362, std::nullopt},  // below the rows
                                    {-1, std::nullopt}}) {
        EXPECT_EQ(table_->indexPathForRowAtPoint({100, c.y}), c.row) << c.y;
    }
}

TEST_F(TableViewTest, OnlyVisibleRowsAreBuiltAndCellsAreReusedByIdentifier) {
    attach();
    // 440 points of 44-point rows: ten rows.
    EXPECT_EQ(model_->made, 10);
    EXPECT_EQ(table_->indexPathsForVisibleRows().front(), (IndexPath{0, 0}));
    EXPECT_EQ(table_->indexPathsForVisibleRows().back(), (IndexPath{1, 6}));
    EXPECT_NE(table_->cellForRowAtIndexPath({1, 6}), nullptr);
    EXPECT_EQ(table_->cellForRowAtIndexPath({1, 7}), nullptr);

    // Half a row further: one row more in view, one new cell.
    table_->setContentOffset({0, 22});
    // At offset 22 the view spans 22 to 462, so row [1, 7] (418 to 462) comes into view half-shown
    // and needs one more cell.
    EXPECT_EQ(model_->made, 11);
    EXPECT_EQ(table_->visibleCells().size(), 11u);
    // Past the first row: its cell goes to the queue, and comes back for the next new row.
    auto first = table_->cellForRowAtIndexPath({0, 0});
    // At 44 row [0, 0] ends exactly at the top edge, so it leaves view and its cell is queued.
    table_->setContentOffset({0, 44});
    EXPECT_EQ(table_->cellForRowAtIndexPath({0, 0}), nullptr);
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(table_->reuseQueueSize("Cell"), 1u);
    // At 66 the view spans 66 to 506, which brings in row [1, 8] (484 to 528). That row dequeues
    // the queued cell, so made stays at 11.
    table_->setContentOffset({0, 66});
    EXPECT_EQ(model_->made, 11);
    EXPECT_EQ(table_->cellForRowAtIndexPath({1, 8}), first);
    EXPECT_EQ(first->superview(), table_);
    EXPECT_EQ(first->frame(), table_->rectForRowAtIndexPath({1, 8}));
    EXPECT_EQ(first->textLabel()->text(), "[1, 8]");

    // To the end and back: never more cells than fit, plus the one half row.
    for (double y = 0; y <= table_->maximumContentOffset().y; y += 7) table_->setContentOffset({0, y});
    table_->setContentOffset({0, 0});
    EXPECT_EQ(model_->made, 11);
    EXPECT_EQ(shownTexts().front(), "[0, 0]");
    // Subviews are exactly the cells in view.
    EXPECT_EQ(table_->subviews().size(), table_->visibleCells().size());

    // Cells without an identifier are never queued.
    EXPECT_EQ(table_->dequeueReusableCellWithIdentifier("Other"), nullptr);
    // The failed dequeue for "Other" must not touch the "Cell" queue.
    EXPECT_EQ(table_->reuseQueueSize("Cell"), 1u);
}

TEST_F(TableViewTest, ReloadTakesNewDataAndClearsTheSelection) {
    attach();
    table_->selectRowAtIndexPath(IndexPath{0, 1}, false, TableViewScrollPosition::None);
    EXPECT_TRUE(table_->cellForRowAtIndexPath({0, 1})->isSelected());
    // The table reports only selections made by touch to the delegate; this one came from code.
    EXPECT_TRUE(model_->selected.empty()) << "selecting from code tells nothing";
    model_->sizes = {2};
    table_->reloadData();
    EXPECT_EQ(table_->indexPathForSelectedRow(), std::nullopt);
    EXPECT_EQ(table_->visibleCells().size(), 2u);
    EXPECT_EQ(shownTexts(), (std::vector<std::string>{"[0, 0]", "[0, 1]"}));
    for (auto& cell : table_->visibleCells()) EXPECT_FALSE(cell->isSelected());
    // Ten cells were visible before the reload. Two are reused for the two remaining rows and the
    // other 8 go to the queue.
    EXPECT_EQ(table_->reuseQueueSize("Cell"), 8u);
    model_->sizes = {};
    table_->reloadData();
    EXPECT_TRUE(table_->visibleCells().empty());
    // With no rows at all, no point maps to a row.
    EXPECT_EQ(table_->indexPathForRowAtPoint({10, 10}), std::nullopt);
}

// Scrolled far down, a reload with fewer rows brings the offset back within
// the new content and shows its last rows, not an empty page.
TEST_F(TableViewTest, AReloadWithFewerRowsKeepsTheOffsetWithinTheContent) {
    model_->sizes = {200};
    attach();
    // Scrolls to the bottom: 8800 points of content minus the 440-point view leaves an offset of
    // 8360.
    table_->setContentOffset({0, 200 * 44 - 440});
    EXPECT_EQ(shownTexts().back(), "[0, 199]");
    struct Case {
        int rows;
        double offset;
        std::string last;
    };
    // 30 rows give 1320 points of content, so the offset is clamped to 1320 - 440 = 880. 4 rows
    // (176 points) fit in the view, so the offset becomes 0.
    for (const Case& c : {Case{30, 30 * 44 - 440, "[0, 29]"}, Case{4, 0, "[0, 3]"}}) {
        model_->sizes = {c.rows};
        table_->reloadData();
        EXPECT_EQ(table_->contentOffset().y, c.offset) << c.rows;
        ASSERT_FALSE(shownTexts().empty()) << c.rows;
        EXPECT_EQ(shownTexts().back(), c.last) << c.rows;
    }
}

TEST_F(TableViewTest, HeaderViewsSitOverTheirSectionsWhileInView) {
    model_->sizes = {3, 3, 30};
    model_->headers = {0, 2};
    attach();
    auto h0 = table_->headerViewForSection(0);
    auto h2 = table_->headerViewForSection(2);
    ASSERT_NE(h0, nullptr);
    EXPECT_EQ(table_->headerViewForSection(1), nullptr);
    EXPECT_EQ(h0->superview(), table_);
    EXPECT_EQ(h0->frame(), (Rect{0, 0, 320, 30}));
    // Section 0 takes 30 + 3 * 44 and section 1 has no header, so the header of section 2 starts
    // at 30 + 6 * 44 = 294.
    EXPECT_EQ(h2->frame(), (Rect{0, 30 + 6 * 44, 320, 30}));
    EXPECT_EQ(table_->rectForRowAtIndexPath({0, 0}).y(), 30);
    EXPECT_EQ(table_->rectForRowAtIndexPath({2, 0}).y(), 30 + 6 * 44 + 30);
    // Headers are drawn over the cells.
    EXPECT_EQ(table_->subviews().back(), h2);
    // At 600 the view spans 600 to 1040. Both headers lie above that range, so they leave the
    // table.
    table_->setContentOffset({0, 600});
    EXPECT_EQ(h0->superview(), nullptr);
    EXPECT_EQ(h2->superview(), nullptr);
}

TEST_F(TableViewTest, ATapSelectsARowAndALongPressDoesNot) {
    attach();
    std::vector<IndexPath> pressed;
    // Records a row only in the Began state, so each long press adds one entry however many state
    // changes follow.
    auto press = std::make_shared<LongPressGestureRecognizer>([&](const kv::ObjectPtr& s) {
        auto r = std::static_pointer_cast<GestureRecognizer>(s);
        if (r->state() != GestureState::Began) return;
        if (auto ip = table_->indexPathForRowAtPoint(r->locationInView(table_.get()))) pressed.push_back(*ip);
    });
    // The one-second hold lets longPressRow trigger this recognizer rather than a tap.
    press->setMinimumPressDuration(1.0);
    table_->addGestureRecognizer(press);

    ASSERT_TRUE(driver_.tapRow(table_, {1, 2}));
    EXPECT_EQ(model_->selected, (std::vector<IndexPath>{{1, 2}}));
    EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{1, 2}));
    EXPECT_TRUE(table_->cellForRowAtIndexPath({1, 2})->isSelected());

    ASSERT_TRUE(driver_.longPressRow(table_, {0, 1}));
    EXPECT_EQ(pressed, (std::vector<IndexPath>{{0, 1}}));
    EXPECT_EQ(model_->selected.size(), 1u);
    // The long press left the earlier selection in place and sent the delegate nothing.
    EXPECT_EQ(table_->indexPathForSelectedRow(), (IndexPath{1, 2}));

    // A drag selects nothing either; a tap on a row out of view scrolls to it first.
    ASSERT_TRUE(driver_.drag(table_, {0, -100}));
    EXPECT_EQ(model_->selected.size(), 1u);
    // Row [1, 19] starts at 968, below the 440-point view, so the driver has to scroll before
    // tapping.
    ASSERT_TRUE(driver_.tapRow(table_, {1, 19}));
    EXPECT_EQ(model_->selected.back(), (IndexPath{1, 19}));
    EXPECT_FALSE(table_->cellForRowAtIndexPath({1, 19}) == nullptr);
    table_->setAllowsSelection(false);
    ASSERT_TRUE(driver_.tapRow(table_, {1, 18}));
    // With selection off the tap still lands, but the delegate is not told, so the count stays at
    // 2.
    EXPECT_EQ(model_->selected.size(), 2u);
}

TEST_F(TableViewTest, AFlickGlidesThroughTheRowsAndAFingerThatStopsItSelectsNone) {
    model_->sizes = {10000};
    attach();
    // Flicked up by 300 points in a tenth of a second: it glides on, laying
    // the rows out as they come, and a tap on it as it goes stops it there.
    ASSERT_TRUE(driver_.drag(table_, {0, -300}, 6, 0.1));
    const double rest = table_->contentOffset().y;
    // The offset must exceed the 300 points dragged by more than 1000, which shows the glide
    // carried it much further.
    EXPECT_GT(rest, 300 + 1000);
    const int first = static_cast<int>(rest / 44);
    EXPECT_EQ(table_->indexPathsForVisibleRows().front(), (IndexPath{0, first}));
    // Although the glide passed well over a thousand rows, no more cells than one screenful plus
    // one exist.
    EXPECT_LE(model_->made, 11);

    auto& d = window_->touches();
    d.touchDown({160, 200});
    // Each step moves 50 points in a sixtieth of a second, a second flick of 300 points in 0.1
    // seconds.
    for (int i = 1; i <= 6; ++i) {
        kv::RunLoop::Current().advance(0.1 / 6);
        d.touchMove({160, 200 - 50.0 * i});
    }
    // The finger lifts at a point above the window, which is not a touchMove step. The run loop
    // then advances 0.3 seconds so the table is still gliding when tapped.
    d.touchUp({160, -100});
    kv::RunLoop::Current().advance(0.3);
    ASSERT_TRUE(table_->isDecelerating());
    // This tap only stops the glide. The offset after 2 more seconds must equal the one when it
    // stopped, and no row may be selected.
    ASSERT_TRUE(driver_.tapAt({160, 200}));
    const double stopped = table_->contentOffset().y;
    kv::RunLoop::Current().advance(2);
    EXPECT_EQ(table_->contentOffset().y, stopped);
    EXPECT_TRUE(model_->selected.empty());
    // At rest, a tap selects its row.
    ASSERT_TRUE(driver_.tapAt({160, 200}));
    EXPECT_EQ(model_->selected.size(), 1u);
}

TEST_F(TableViewTest, ScrollingToARow) {
    attach();
    struct Case {
        TableViewScrollPosition position;
        double y;
    };
    // Row [1, 10] starts at 13 * 44 = 572. Middle puts its centre (594) at mid-view: 594 - 220 =
    // 374. Bottom puts its lower edge (616) at the view's bottom: 616 - 440 = 176.
    for (auto c : std::vector<Case>{{TableViewScrollPosition::Top, 3 * 44 + 10 * 44},
                                    {TableViewScrollPosition::Middle, 3 * 44 + 10 * 44 + 22 - 220},
                                    {TableViewScrollPosition::Bottom, 3 * 44 + 11 * 44 - 440},
                                    {TableViewScrollPosition::Top, 3 * 44 + 10 * 44}}) {
        table_->scrollToRowAtIndexPath({1, 10}, c.position, false);
        EXPECT_EQ(table_->contentOffset().y, c.y);
    }
    // Never past the content's end.
    table_->scrollToRowAtIndexPath({1, 19}, TableViewScrollPosition::Top, false);
    // Top for row 19 would mean 968, but the content ends at 23 * 44 = 1012, so the offset is
    // clamped to 1012 - 440 = 572.
    EXPECT_EQ(table_->contentOffset().y, 23 * 44 - 440);
}

TEST_F(TableViewTest, ATenThousandRowTableBuildsOnlyWhatFits) {
    model_->sizes = {10000};
    attach();
    driver_.scrollTo(table_, {0, table_->maximumContentOffset().y}, true);
    EXPECT_EQ(table_->indexPathsForVisibleRows().back(), (IndexPath{0, 9999}));
    // Forty drags of 300 points back up bring in several hundred new rows. These ask for cells
    // repeatedly, yet made must stay at 11 or below.
    for (int i = 0; i < 40; ++i) driver_.drag(table_, {0, 300}, 3);
    EXPECT_LE(model_->made, 11);
    EXPECT_GT(model_->asked, 100);
}

}  // namespace
