// The flat and the grouped list pages: the state table over both classes
// (loading, failure with and without "Return", success, no rows, Return,
// populate), the factories, the one-second long press, and the common
// cell (its closures and the row height).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/TestDriver.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWExpandableListView.h"
#include "src/View/VWListView.h"
#include "src/View/VWViewCell.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;

namespace {

// A list page of texts, one VWViewCell per row, that counts its long presses.
template <class Base>
class TextListPage : public Base {
public:
    // The section is ignored: the row index picks an entry straight from the page's flat
    // DataSource. A queued "Cell" is reused before a new cell is made.
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
        if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-deposit.png");
        cell->lblHeader()->setText(this->DataSource().at(static_cast<size_t>(path.row)).asText());
        return cell;
    }
    // Only the Began state is counted, so one press counts once however many state changes follow
    // it.
    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override {
        if (press.state() == kv::ui::GestureState::Began) ++longPresses;
    }
    int longPresses = 0;
};
using FlatTextPage = TextListPage<VWListView>;
using GroupedTextPage = TextListPage<VWExpandableListView>;

// One surface over both list classes.
struct Subject {
    // Handles for the same parts of either class, so one list of steps can drive both.
    std::shared_ptr<VWBaseView> page;
    std::shared_ptr<kv::ui::TableView> table;
    std::shared_ptr<kv::ui::Label> label;
    std::shared_ptr<kv::ui::Button> button;
    std::shared_ptr<kv::ui::ActivityIndicatorView> indicator;
    std::function<void(const std::string&)> loading;
    std::function<void(const std::string&, bool)> failure;
    std::function<void(const VWListRows&)> success;
    std::function<void()> back;
    std::function<void(const VWListRows&)> populateWith;
    std::function<bool()> isLoading;
    std::function<size_t()> rows;
    std::function<int()> longPresses;
};

// An empty Subject comes back if the factory fails, and callers check page before using the rest.
// success passes "unused" because a success leaves the label empty.
Subject flat(const kv::Array& rows) {
    auto p = VWListView::newInstanceFromClassNameAndDataSource<FlatTextPage>("FlatTextPage", rows);
    if (!p) return {};
    return {p, p->MyTable(), p->MyLabel(), p->MyButton(), p->MyIndicator(),
            [p](const std::string& m) { p->setStateOnLoadingWithMessage(m); },
            [p](const std::string& m, bool b) { p->setStateOnFailureWithMessage(m, b); },
            [p](const VWListRows& r) { p->setStateOnSuccessWithMessage("unused", r); },
            // The "Return" button as the customer taps it.
            [p] { kv::ui::TestDriver().tap(p->MyButton()); },
            [p](const VWListRows& r) { p->populateWithDataSource(r); }, [p] { return p->isLoading(); },
            [p] { return p->DataSource().size(); }, [p] { return p->longPresses; }};
}

// The same handles for the grouped class, which names its table, label, button and indicator
// differently.
Subject grouped(const kv::Array& rows) {
    auto p = VWExpandableListView::newInstanceFromClassNameAndDataSource<GroupedTextPage>("GroupedTextPage", rows);
    if (!p) return {};
    return {p,
            p->ViewTable(),
            p->InfoLabel(),
            p->BackButton(),
            p->Indicator(),
            [p](const std::string& m) { p->setStateOnLoadingWithMessage(m); },
            [p](const std::string& m, bool b) { p->setStateOnFailureWithMessage(m, b); },
            [p](const VWListRows& r) { p->setStateOnSuccessWithMessage("unused", r); },
            [p] { kv::ui::TestDriver().tap(p->BackButton()); },
            [p](const VWListRows& r) { p->populateWithDataSource(r); },
            [p] { return p->isLoading(); },
            [p] { return p->DataSource().size(); },
            [p] { return p->longPresses; }};
}

// Parameterised by "flat" or "grouped". SetUp registers both text pages so the factories can find
// them by name.
class ListViewTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage("en");
        auto& registry = kv::ui::ClassRegistry::Current();
        registry.registerClass<FlatTextPage>("FlatTextPage");
        registry.registerClass<GroupedTextPage>("GroupedTextPage");
    }
    // A page that fails to be made is returned as is, without being framed or added to the window.
    Subject make(const kv::Array& rows) {
        auto s = GetParam() == "flat" ? flat(rows) : grouped(rows);
        if (s.page) {
            s.page->setFrame({0, 0, 320, 440});
            window->addSubview(s.page);
            window->layoutIfNeeded();
        }
        return s;
    }
    // Looks the key up in the current language, so expectations follow setLanguage("en").
    static std::string text(const std::string& key) { return CELocalizedText::textForKey(key); }
};

// What a step must leave: visibility of table, button and label, the label text, spinner, loading
// flag and row count.
struct Expect {
    bool tableHidden;
    bool buttonHidden;
    bool labelHidden;
    std::string labelKey;  // "" for an empty label; "=..." for a literal text
    bool spinning;
    bool loading;
    size_t rows;
};

// The steps run in order on one page, each starting from the state the last one left. For example,
// after two rows succeed, a failure hides the table but keeps both rows and shows "Return".
// Tapping it brings the table back. A failure flagged true hides the button instead.
TEST_P(ListViewTest, StatesFollowTheirTable) {
    auto s = make({});
    ASSERT_TRUE(s.page);
    const kv::Array two{kv::Value("0201-4455667-1"), kv::Value("0201-4455667-2")};
    struct Step {
        std::string what;
        std::function<void()> act;
        Expect expect;
    };
    const std::vector<Step> steps = {
        {"made with no rows", [] {}, {false, true, false, "ListView.NoDataAvailable", false, false, 0}},
        {"loading", [&] { s.loading(""); }, {true, true, false, "ListView.OnLoadingStatus", true, true, 0}},
        {"loading with a message", [&] { s.loading("Fetching 3"); }, {true, true, false, "=Fetching 3", true, true, 0}},
        {"success", [&] { s.success(two); }, {false, true, true, "", false, false, 2}},
        {"failure with rows to return to",
         [&] {
             s.loading("");
             s.failure("", false);
         },
         {true, false, false, "ErrorMessage.ListView.FailureLoading", false, false, 2}},
        {"Return", [&] { s.back(); }, {false, true, true, "", false, false, 2}},
        {"failure with nothing to return to",
         [&] { s.failure("Server said no", true); },
         {true, true, false, "=Server said no", false, false, 2}},
        {"populate keeps a hidden table hidden",
         [&] { s.populateWith(two); },
         {true, true, true, "=Server said no", false, false, 2}},
        {"empty success keeps the old rows",
         [&] { s.success({}); },
         {true, true, false, "ListView.NoRecordFound", false, false, 2}},
        {"success while nothing loads",
         [&] {
             // The indicator is started by hand without entering the loading state; success must
             // still stop it.
             s.indicator->startAnimating();
             s.success(two);
         },
         {false, true, true, "", false, false, 2}},
        {"populate with no rows",
         [&] { s.populateWith({}); },
         {false, true, false, "ListView.NoDataAvailable", false, false, 0}},
        {"failure, then Return with no rows",
         [&] {
             // With no rows left, Return keeps the table hidden and shows NoRecordFound instead of
             // an empty table.
             s.failure("", false);
             s.back();
         },
         {true, true, false, "ListView.NoRecordFound", false, false, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        const auto& e = step.expect;
        EXPECT_EQ(s.table->isHidden(), e.tableHidden);
        EXPECT_EQ(s.button->isHidden(), e.buttonHidden);
        EXPECT_EQ(s.label->isHidden(), e.labelHidden);
        // "" means an empty label, "=x" the literal x, and anything else a localised key.
        const std::string label = e.labelKey.empty()              ? ""
                                  : e.labelKey.rfind("=", 0) == 0 ? e.labelKey.substr(1)
                                                                  : text(e.labelKey);
        EXPECT_EQ(s.label->text(), label);
        EXPECT_EQ(s.indicator->isAnimating(), e.spinning);
        EXPECT_EQ(s.isLoading(), e.loading);
        EXPECT_EQ(s.rows(), e.rows);
        // The table's own count must match the data source, which shows that each state change
        // reloads it.
        EXPECT_EQ(s.table->numberOfRowsInSection(0), static_cast<int>(e.rows));
        // The button's title is checked only while it is shown.
        if (!e.buttonHidden) {
            EXPECT_EQ(s.button->titleForState(kv::ui::ControlStateNormal), text("Return"));
        }
    }
}

// Rows that learn their length after the first frame (a statement of
// thousands of lines): the table lists the rows known at once; on the loop's
// next turn the rows learn their length, once, and the table lists them all.
TEST_P(ListViewTest, RowsThatLearnTheirLengthAreListedWholeATurnLater) {
    auto s = make({});
    ASSERT_TRUE(s.page);
    for (const bool bySuccess : {false, true}) {
        SCOPED_TRACE(bySuccess ? "success" : "populate");
        auto known = std::make_shared<size_t>(3);
        auto learnt = std::make_shared<int>(0);
        // The closures give the count, the value of a row, and a one-time step that raises the
        // count. The count is shared through shared_ptr so that all three see it, and it is reset
        // to 3 for each pass.
        const VWListRows rows([known] { return *known; },
                              [](size_t row) { return kv::Value("row " + std::to_string(row)); },
                              [known, learnt] {
                                  *known = 500;
                                  ++*learnt;
                              });
        if (bySuccess) s.success(rows);
        else s.populateWith(rows);
        EXPECT_EQ(s.table->numberOfRowsInSection(0), 3);
        EXPECT_EQ(*learnt, 0) << "the length was learnt before the first frame";
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(*learnt, 1);
        EXPECT_EQ(s.rows(), 500u);
        EXPECT_EQ(s.table->numberOfRowsInSection(0), 500);
    }
}

// A press of 0.9 seconds does not reach the page and one of 1.0 does. The table's first recognizer
// is a long press with a minimum of 1.0 whose delegate is the page.
TEST_P(ListViewTest, OnlyAPressOfASecondReachesThePage) {
    auto s = make({kv::Value("0201-4455667-1"), kv::Value("0201-4455667-2")});
    ASSERT_TRUE(s.page);
    // The rows are shown through success before pressing, so that row 1 is on screen for the
    // driver.
    s.success(kv::Array{kv::Value("0201-4455667-1"), kv::Value("0201-4455667-2")});
    window->layoutIfNeeded();
    kv::ui::TestDriverInput driver;
    ASSERT_TRUE(driver.longPressRow(s.table, {0, 1}, 0.9));
    EXPECT_EQ(s.longPresses(), 0);
    ASSERT_TRUE(driver.longPressRow(s.table, {0, 1}, 1.0));
    EXPECT_EQ(s.longPresses(), 1);
    auto press = std::dynamic_pointer_cast<kv::ui::LongPressGestureRecognizer>(s.table->gestureRecognizers().at(0));
    ASSERT_TRUE(press);
    EXPECT_EQ(press->minimumPressDuration(), 1.0);
    EXPECT_EQ(press->delegate(), std::dynamic_pointer_cast<kv::ui::GestureRecognizerDelegate>(s.page));
}

// A table's data source and delegate that takes no long presses.
class TableRolesOnly : public ZNView, public kv::ui::TableViewDataSource, public kv::ui::TableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(kv::ui::TableView&, int) override { return 0; }
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView&,
                                                                          const kv::ui::IndexPath&) override {
        return nullptr;
    }
};

// A registered class lacking the long-press role and a name not registered both give no page and
// log "Non-Conformal Class" with that name.
TEST_P(ListViewTest, ClassesWithoutTheThreeRolesMakeNoPage) {
    kv::ui::ClassRegistry::Current().registerClass<TableRolesOnly>("TableRolesOnly");
    for (const std::string name : {"TableRolesOnly", "NoSuchList"}) {
        SCOPED_TRACE(name);
        log_.clear();
        const bool made = GetParam() == "flat" ? VWListView::newInstanceFromClassName(name) != nullptr
                                               : VWExpandableListView::newInstanceFromClassName(name) != nullptr;
        EXPECT_FALSE(made);
        EXPECT_TRUE(log_.contains("Non-Conformal Class " + name));
    }
}

// The height comes from VWViewCell::getRowHeight: the delegate returns 60 and the table lays row 0
// out at 60.
TEST_P(ListViewTest, RowsAreAsTallAsTheCommonCell) {
    auto s = make({kv::Value("a")});
    ASSERT_TRUE(s.page);
    EXPECT_EQ(VWViewCell::getRowHeight(), 60);
    auto delegate = std::dynamic_pointer_cast<kv::ui::TableViewDelegate>(s.page);
    EXPECT_EQ(delegate->tableViewHeightForRowAtIndexPath(*s.table, {0, 0}), 60);
    EXPECT_EQ(s.table->rectForRowAtIndexPath({0, 0}).height(), 60);
}

// Each parameterised test runs once for the flat list and once for the grouped one.
INSTANTIATE_TEST_SUITE_P(BothLists, ListViewTest, ::testing::Values("flat", "grouped"));

class ListPageTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage("en");
        // Only the grouped page is registered, because the flat checks below use the built-in
        // VWListView name.
        kv::ui::ClassRegistry::Current().registerClass<GroupedTextPage>("GroupedTextPage");
    }
};

// A grouped page made without rows has a #F4F6F8 table that stays opaque after appearing, while
// one made with rows has a clear table. A flat page's table is clear after appearing.
TEST_F(ListPageTest, OnlyAGroupedPageMadeWithRowsHasAClearTable) {
    auto plain = VWExpandableListView::newInstanceFromClassName("GroupedTextPage");
    auto withRows = VWExpandableListView::newInstanceFromClassNameAndDataSource("GroupedTextPage", {kv::Value("a")});
    ASSERT_TRUE(plain && withRows);
    EXPECT_EQ(plain->ViewTable()->backgroundColor(), *kv::ui::Color::parse("#F4F6F8"));
    EXPECT_TRUE(withRows->ViewTable()->backgroundColor().isClear());
    plain->onViewWillAppear(false);
    EXPECT_FALSE(plain->ViewTable()->backgroundColor().isClear());
    EXPECT_EQ(plain->ViewTable()->dataSource(), std::dynamic_pointer_cast<kv::ui::TableViewDataSource>(plain));
    EXPECT_EQ(plain->ViewTable()->delegate(), std::dynamic_pointer_cast<kv::ui::TableViewDelegate>(plain));

    auto flatPage = VWListView::newInstanceFromClassName("VWListView");
    ASSERT_TRUE(flatPage);
    flatPage->onViewWillAppear(false);
    EXPECT_TRUE(flatPage->MyTable()->backgroundColor().isClear());
}

// The tick starts hidden but already carries its normal background image. Taps before any closure
// is set must still succeed and do nothing. Once set, each closure receives the cell itself, in
// tap order.
TEST_F(ListPageTest, TheCellsIconAndTickRunTheirClosuresWhenSet) {
    auto cell = VWViewCell::newInstanceWithIconName("ico-card.png");
    ASSERT_TRUE(cell);
    cell->setFrame({0, 0, 320, 60});
    window->addSubview(cell);
    window->layoutIfNeeded();
    EXPECT_TRUE(cell->btnCheck()->isHidden());
    EXPECT_TRUE(cell->btnCheck()->backgroundImageForState(kv::ui::ControlStateNormal));
    EXPECT_EQ(cell->lblHeader()->text(), "");
    EXPECT_EQ(cell->imgIcon()->image()->name(), "ico-card.png");

    kv::ui::TestDriver driver;
    EXPECT_TRUE(driver.tap(cell->imgIcon()));  // nothing set: nothing happens
    // The tick starts hidden, so it is shown before it is tapped.
    cell->btnCheck()->setHidden(false);
    EXPECT_TRUE(driver.tap(cell->btnCheck()));

    std::vector<std::string> heard;
    cell->setOnIconClicked([&](const std::shared_ptr<VWViewCell>& c) { heard.push_back(c == cell ? "icon" : "?"); });
    cell->setOnTickClicked([&](const std::shared_ptr<VWViewCell>& c) { heard.push_back(c == cell ? "tick" : "?"); });
    EXPECT_TRUE(driver.tap(cell->imgIcon()));
    EXPECT_TRUE(driver.tap(cell->btnCheck()));
    EXPECT_EQ(heard, (std::vector<std::string>{"icon", "tick"}));
}

}  // namespace
