// The information view: every row style and value rule (a reused cell
// included), Persian digits in values only, the value provider, the
// by-name factory, the item screen (ready rows, row file, header buttons),
// and which layout or layout object each page takes for the screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TestDriver.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/View/VWExpandableListView.h"
#include "src/View/VWInfoView.h"
#include "src/View/VWInfoViewCell.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWInfoViewRowFile.h"
#include "src/View/VWInfoViewWide.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWListView.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;

namespace {

// Header rows (Style 1) are expected to paint the cell this exact colour, and the comparison is an
// exact match on the cell's backgroundColor.
const kv::ui::Color kGrey{0.27, 0.27, 0.27, 1};

// Wraps rows into a data source with a single section: rowsOf({a, b}) gives [[a, b]], so the rows
// are section 0, rows 0 and 1.
kv::Value rowsOf(std::initializer_list<kv::Value> rows) { return kv::Array{kv::Value(kv::Array(rows))}; }

class InfoViewTest : public ViewTest {
protected:
    // The repositories are freed before the deposit is made so that no currency or entity from an
    // earlier test is seen. The deposit gets IRR from the current currency repository, an amount
    // of 1234567 and an IBAN, and the style cases compute their expected values from these.
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage("en");
        OMRepository::freeCurrentRepositories();
        deposit = OMDeposit::newWithNumberAndName("0201-4455667-1", "Savings 7", 0);
        deposit->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
        deposit->setWithdrawable(kv::Decimal(1234567));
        deposit->setIBAN("IR880990102680020817909002");
    }
    // The page is dropped before the repositories are freed and before the base fixture tears down
    // the window.
    void TearDown() override {
        page.reset();
        OMRepository::freeCurrentRepositories();
        ViewTest::TearDown();
    }

    // A page on the window showing these rows of the deposit.
    void show(const kv::Value& rows) {
        // An ASSERT inside a void helper returns only from show, not from the calling test, so a
        // failed factory still lets the caller run on with a null page. The corn is set before
        // populate because populate reads the rows against it. populate runs once the page is on
        // the window, and layoutIfNeeded then lays the table out.
        page = VWInfoView::newInstanceFromClassNameAndDataSource("VWItemViewPage", rows);
        ASSERT_TRUE(page);
        page->setCorn(deposit);
        page->setFrame({0, 0, 320, 440});
        window->addSubview(page);
        page->populate();
        window->layoutIfNeeded();
    }
    // Asks the page in its data-source role with its own table, so the cell is the one the page
    // builds for that path rather than one the table is showing.
    std::shared_ptr<kv::ui::TableViewCell> cellAt(int section, int row) {
        return page->tableViewCellForRowAtIndexPath(*page->TableView(), {section, row});
    }
    // Wide cells have no title label here, so they report "(wide)", which the Style 3 cases list
    // as their title.
    static std::string titleOf(const std::shared_ptr<kv::ui::TableViewCell>& cell) {
        auto ordinary = std::dynamic_pointer_cast<VWInfoViewCell>(cell);
        return ordinary ? ordinary->lblTitle()->text() : "(wide)";
    }
    // Anything that is not an ordinary cell is taken to be a wide cell.
    static std::string valueOf(const std::shared_ptr<kv::ui::TableViewCell>& cell) {
        if (auto ordinary = std::dynamic_pointer_cast<VWInfoViewCell>(cell)) return ordinary->lblValue()->text();
        return std::static_pointer_cast<VWInfoViewWide>(cell)->lblValue()->text();
    }

    OMDepositPtr deposit;
    std::shared_ptr<VWInfoView> page;
};

// One row dictionary and the cell it must give: wide or ordinary, its title, its value, its
// background, whether the title is white, whether an image shows, and whether a VWInfoView warning
// is logged.
struct StyleCase {
    std::string what;
    kv::Dictionary row;
    bool wide;
    std::string title;
    // Computed from the deposit when set.
    std::function<std::string(const OMDeposit&)> value;
    kv::ui::Color background;
    bool whiteTitle;
    bool image;
    // True when the row's property has no text form, such as a flag or a list, and the page logs a
    // warning for it.
    bool warns;
};

// Each case builds its own page. The cases show the rules. Style 2 follows PropertyName, including
// a dotted path through Currency, and ignores Value. An amount that was never set reads "Needs
// update". Non-empty PropertyArgs switch the currency text from Name to Description, while empty
// ones count as none. HasValueProvider with no provider falls back to the property. Style 3
// prefers PropertyName over Value. Style 4 shows Value with no title unless it names a property.
// An unknown style shows nothing.
TEST_F(InfoViewTest, EachStyleAndValueRuleFillsItsCell) {
    const auto white = kv::ui::Color::white();
    // Makes a value function that ignores the deposit and returns a fixed text, for cases whose
    // value does not depend on it.
    auto text = [](const char* t) { return [t](const OMDeposit&) { return std::string(t); }; };
    // clang-format off
    const std::vector<StyleCase> cases = {
        {"header with image", {{"Style", 1}, {"Title", "Deposit"}, {"Image", "ico-deposit.png"}}, false, "Deposit", text(""), kGrey, true, true, false},
        {"header without image", {{"Style", 1}, {"Title", "Plain"}}, false, "Plain", text(""), kGrey, true, false, false},
        {"title and value", {{"Style", 2}, {"Title", "Number"}, {"PropertyName", "Number"}}, false, "Number", text("0201-4455667-1"), white, false, false, false},
        {"key path through a reference", {{"Style", 2}, {"Title", "Code"}, {"PropertyName", "Currency.Code"}}, false, "Code", text("IRR"), white, false, false, false},
        {"amount", {{"Style", 2}, {"Title", "A"}, {"PropertyName", "Withdrawable"}}, false, "A", text("1,234,567"), white, false, false, false},
        {"the no-value amount", {{"Style", 2}, {"Title", "B"}, {"PropertyName", "NetDeposited"}}, false, "B", text("Needs update"), white, false, false, false},
        {"arguments", {{"Style", 2}, {"Title", "C"}, {"PropertyName", "Currency"}, {"PropertyArgs", kv::Dictionary{{"Locale", "Persian"}}}}, false, "C", [](const OMDeposit& d) {return d.Currency()->Description();}, white, false, false, false},
        {"empty arguments count as none", {{"Style", 2}, {"Title", "C"}, {"PropertyName", "Currency"}, {"PropertyArgs", kv::Dictionary{}}}, false, "C", [](const OMDeposit& d) {return d.Currency()->Name();}, white, false, false, false},
        {"no property name", {{"Style", 2}, {"Title", "Empty"}, {"Value", "ignored"}}, false, "Empty", text(""), white, false, false, false},
        {"unknown property", {{"Style", 2}, {"Title", "X"}, {"PropertyName", "Nope"}}, false, "X", text(""), white, false, false, false},
        {"a flag has no text", {{"Style", 2}, {"Title", "F"}, {"PropertyName", "IsPreferred"}}, false, "F", text(""), white, false, false, true},
        {"a list has no text", {{"Style", 2}, {"Title", "L"}, {"PropertyName", "Statements"}}, false, "L", text(""), white, false, false, true},
        {"provider asked, none set", {{"Style", 2}, {"Title", "P"}, {"PropertyName", "Name"}, {"HasValueProvider", true}}, false, "P", text("Savings 7"), white, false, false, false},
        {"wide fixed value", {{"Style", 3}, {"Value", "A long fixed text"}}, true, "(wide)", text("A long fixed text"), white, false, false, false},
        {"wide entity value", {{"Style", 3}, {"PropertyName", "IBAN"}, {"Value", "ignored"}}, true, "(wide)", text("IR880990102680020817909002"), white, false, false, false},
        {"fixed text", {{"Style", 4}, {"Title", "ignored"}, {"Value", "A note"}}, false, "", text("A note"), white, false, false, false},
        {"fixed text naming a property is left alone", {{"Style", 4}, {"Title", "T"}, {"PropertyName", "Number"}, {"Value", "V"}}, false, "", text(""), white, false, false, false},
        {"unknown style is left alone", {{"Style", 7}, {"Title", "T"}, {"PropertyName", "Number"}}, false, "", text(""), white, false, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log is cleared per case so that the warns check sees only this case's output.
        log_.clear();
        show(rowsOf({kv::Value(c.row)}));
        auto cell = cellAt(0, 0);
        ASSERT_TRUE(cell);
        EXPECT_EQ(std::dynamic_pointer_cast<VWInfoViewWide>(cell) != nullptr, c.wide);
        // Wide rows are 72 tall and every other row 36, whatever the style.
        EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(*page->TableView(), {0, 0}), c.wide ? 72 : 36);
        EXPECT_EQ(titleOf(cell), c.title);
        EXPECT_EQ(valueOf(cell), c.value(*deposit));
        EXPECT_EQ(cell->backgroundColor(), c.background);
        // Title colour and image are checked only on ordinary cells, because wide cells have
        // neither.
        if (auto ordinary = std::dynamic_pointer_cast<VWInfoViewCell>(cell)) {
            EXPECT_EQ(ordinary->lblTitle()->textColor() == kv::ui::Color::white(), c.whiteTitle);
            EXPECT_EQ(ordinary->imgImage()->image() != nullptr, c.image);
        }
        EXPECT_EQ(log_.contains("WARNING: VWInfoView"), c.warns);
        // Taken off the window so that the next case's page is alone there.
        page->removeFromSuperview();
    }
}

// A section that is not an array still counts as a section, but with zero rows, so two sections
// appear. A row that is not a dictionary still counts as a row: it gives an empty ordinary cell of
// height 36 and leaves the following row unaffected.
TEST_F(InfoViewTest, SectionsAndRowsOfTheWrongShapeAreEmpty) {
    kv::Value rows = kv::Array{
        kv::Value("not a section"),
        kv::Value(kv::Array{kv::Value("not a row"), kv::Value(kv::Dictionary{{"Style", 2}, {"Title", "T"}})})};
    show(rows);
    EXPECT_EQ(page->numberOfSectionsInTableView(*page->TableView()), 2);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->TableView(), 0), 0);
    ASSERT_EQ(page->tableViewNumberOfRowsInSection(*page->TableView(), 1), 2);
    auto empty = cellAt(1, 0);
    EXPECT_EQ(titleOf(empty), "");
    EXPECT_EQ(valueOf(empty), "");
    EXPECT_EQ(titleOf(cellAt(1, 1)), "T");
    EXPECT_EQ(page->tableViewHeightForRowAtIndexPath(*page->TableView(), {1, 0}), 36);
}

TEST_F(InfoViewTest, AReusedCellStartsFresh) {
    // A header cell with its image and white title goes to the reuse queue...
    show(rowsOf({kv::Value(kv::Dictionary{{"Style", 1}, {"Title", "Head"}, {"Image", "ico-deposit.png"}})}));
    // The cell is taken from the table rather than the page, so it goes through the table's reuse
    // queue.
    auto header = std::dynamic_pointer_cast<VWInfoViewCell>(page->TableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(header);
    // The title colour a freshly made cell has; a reused cell must return to it.
    const auto freshTitle = kv::ui::Color::parse("#164769");
    ASSERT_TRUE(freshTitle);

    // ...and serves a fixed-text row naming a property, which sets nothing itself.
    page->setDataSource(rowsOf({kv::Value(kv::Dictionary{{"Style", 4}, {"PropertyName", "Number"}})}));
    page->populate();
    window->layoutIfNeeded();
    auto reused = std::dynamic_pointer_cast<VWInfoViewCell>(page->TableView()->cellForRowAtIndexPath({0, 0}));
    // Same object, so what follows is a reset of a reused cell and not a new cell.
    ASSERT_EQ(reused, header);
    EXPECT_EQ(reused->imgImage()->image(), nullptr);
    EXPECT_EQ(reused->lblTitle()->text(), "");
    EXPECT_EQ(reused->lblTitle()->textColor(), *freshTitle);
    EXPECT_EQ(reused->backgroundColor(), kv::ui::Color::white());

    // A wide row never takes an ordinary cell from the queue, nor the reverse.
    page->setDataSource(rowsOf({kv::Value(kv::Dictionary{{"Style", 3}, {"Value", "W"}})}));
    page->populate();
    window->layoutIfNeeded();
    auto wide = std::dynamic_pointer_cast<VWInfoViewWide>(page->TableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->lblValue()->text(), "W");
}

// Records the property name of each item it is asked about. It returns text built from the corn's
// Number, so a computed value can be told apart from the property's own value.
class RecordingProvider : public VWInfoViewValueProvider {
public:
    std::string getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) override {
        asked.push_back(item.PropertyName());
        return "computed 12 for " + corn->valueForKey("Number").asText();
    }
    // Only ordinary cells are retitled; wide cells are left as the page made them.
    void prepareCellView(kv::ui::TableViewCell& cell, const VWInfoViewItem& item, const OMEntityPtr&) override {
        if (auto ordinary = dynamic_cast<VWInfoViewCell*>(&cell))
            ordinary->lblTitle()->setText("restyled " + item.Title());
    }
    std::vector<std::string> asked;
};

// The provider is set after show, and the cells are built afterwards by cellAt, so they already
// see it. Only the rows with HasValueProvider reach the provider, both the ordinary row and the
// wide Style 3 row, while the Name row keeps its property value.
TEST_F(InfoViewTest, TheProviderComputesOnlyTheRowsThatAskForIt) {
    auto provider = std::make_shared<RecordingProvider>();
    show(rowsOf({kv::Value(kv::Dictionary{
                     {"Style", 2}, {"Title", "Sum"}, {"PropertyName", "Total"}, {"HasValueProvider", true}}),
                 kv::Value(kv::Dictionary{{"Style", 2}, {"Title", "Name"}, {"PropertyName", "Name"}}),
                 kv::Value(kv::Dictionary{{"Style", 3}, {"PropertyName", "Wide"}, {"HasValueProvider", true}})}));
    page->setValueProvider(provider);
    auto sum = cellAt(0, 0);
    EXPECT_EQ(valueOf(sum), "computed 12 for 0201-4455667-1");
    EXPECT_EQ(titleOf(sum), "restyled Sum");
    EXPECT_EQ(valueOf(cellAt(0, 1)), "Savings 7");
    EXPECT_EQ(valueOf(cellAt(0, 2)), "computed 12 for 0201-4455667-1");
    // The recorded order follows the order in which the cells were requested, (0,0) then (0,2),
    // and never includes the Name row.
    EXPECT_EQ(provider->asked, (std::vector<std::string>{"Total", "Wide"}));
}

TEST_F(InfoViewTest, ValuesAloneTakePersianDigitsInThePersianInterface) {
    struct Case {
        std::string language;
        std::string value;
    };
    // The Persian-digit form of the withdrawable amount that the fa interface must show.
    const std::string persian = "\u06F1,\u06F2\u06F3\u06F4,\u06F5\u06F6\u06F7";
    // "PERSIAN" is a marker that selects the persian string. German falls back to Latin digits
    // just as English does.
    for (const auto& c : std::vector<Case>{{"fa", "PERSIAN"}, {"en", "1,234,567"}, {"de", "1,234,567"}}) {
        SCOPED_TRACE(c.language);
        setLanguage(c.language);
        show(rowsOf({kv::Value(kv::Dictionary{{"Style", 2}, {"Title", "Row 12"}, {"PropertyName", "Withdrawable"}}),
                     kv::Value(kv::Dictionary{{"Style", 4}, {"Value", "Branch 305"}})}));
        EXPECT_EQ(valueOf(cellAt(0, 0)), c.value == "PERSIAN" ? persian : c.value);
        // The title "Row 12" keeps its Latin digits even in fa, because only values are converted.
        EXPECT_EQ(titleOf(cellAt(0, 0)), "Row 12");
        // A Style 4 fixed text is a value too, so its digits change in fa; the expectation is
        // built with the same library function rather than a literal.
        EXPECT_EQ(valueOf(cellAt(0, 1)),
                  c.value == "PERSIAN" ? USString::persianizeDigitsInString("Branch 305") : "Branch 305");
        page->removeFromSuperview();
    }
    // Guards that the fa expectation really differs from the Latin one, since otherwise the fa
    // case would prove nothing.
    EXPECT_NE(persian, "1,234,567");
}

// A registered class without the table data-source and delegate roles yields no page. An unknown
// name also yields none and logs the "Non-Conformal Class" line. A page that is made serves as its
// own table's data source and delegate.
TEST_F(InfoViewTest, AClassWithoutTheTableRolesMakesNoPage) {
    kv::ui::ClassRegistry::Current().registerClass<ZNView>("InfoPageWithoutRoles");
    EXPECT_EQ(VWInfoView::newInstanceFromClassName("InfoPageWithoutRoles"), nullptr);
    EXPECT_EQ(VWInfoView::newInstanceFromClassName("NoSuchPage"), nullptr);
    EXPECT_TRUE(log_.contains("Non-Conformal Class NoSuchPage"));
    auto made = VWInfoView::newInstanceFromClassName("VWItemViewPage");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TableView()->dataSource(), std::dynamic_pointer_cast<kv::ui::TableViewDataSource>(made));
    EXPECT_EQ(made->TableView()->delegate(), std::dynamic_pointer_cast<kv::ui::TableViewDelegate>(made));
}

// The "Deposit" file loads into an array data source with at least one section. A file that is not
// found leaves the data source none with zero sections. A name climbing out of the row folder with
// "../" also gives no sections.
TEST_F(InfoViewTest, ARowFileIsReadOnceWhileTheRowsAreKept) {
    page = VWInfoView::newInstanceFromClassNameAndCornAndFile("VWItemViewPage", deposit, "Deposit");
    ASSERT_TRUE(page && page->DataSource().isArray());
    EXPECT_GT(page->numberOfSectionsInTableView(*page->TableView()), 0);
    auto missing = VWInfoView::newInstanceFromClassNameAndCornAndFile("VWItemViewPage", deposit, "NoSuchRows");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->DataSource().isNone());
    EXPECT_EQ(missing->numberOfSectionsInTableView(*missing->TableView()), 0);
    auto sneaky = VWInfoView::newInstanceFromClassNameAndCornAndFile("VWItemViewPage", deposit, "../Localizable-en");
    EXPECT_EQ(sneaky->numberOfSectionsInTableView(*sneaky->TableView()), 0);
}

class ItemScreenTest : public InfoViewTest {
protected:
    // The root is shown and the loop is run until idle before the screen is pushed without
    // animation. The loop runs again so the screen's appearance work finishes before any check.
    // Each call replaces the window's root, so a loop may push again.
    void push(const std::shared_ptr<VWItemViewController>& item) {
        screen = item;
        root = std::make_shared<kv::ui::ViewController>();
        nav = kv::ui::NavigationController::withRootViewController(root);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
        nav->pushViewController(screen, false);
        kv::RunLoop::Current().runUntilIdle();
        window->layoutIfNeeded();
    }
    // Screen, navigation controller and root are released before the base fixture frees the
    // repositories and window.
    void TearDown() override {
        screen.reset();
        nav.reset();
        root.reset();
        InfoViewTest::TearDown();
    }
    std::shared_ptr<VWItemViewController> screen;
    std::shared_ptr<kv::ui::ViewController> root;
    std::shared_ptr<kv::ui::NavigationController> nav;
};

// Ready rows make a raw data source with exactly one page. That page points back to the screen and
// takes its view name from the header text. It has no corn and no file. The Amount row's "ignored"
// Value stays unseen, because Style 2 reads only the property and there is no entity.
TEST_F(ItemScreenTest, ReadyRowsShowWithoutAFileOrAnEntity) {
    push(VWItemViewController::initWithDataSource(
        rowsOf({kv::Value(kv::Dictionary{{"Style", 1}, {"Title", "Receipt"}}),
                kv::Value(kv::Dictionary{
                    {"Style", 2}, {"Title", "Amount"}, {"Value", "ignored"}, {"PropertyName", "Amount"}})}),
        "Details"));
    ASSERT_TRUE(screen->IsRawDataSource());
    auto itemPage = screen->ViewPage();
    ASSERT_TRUE(itemPage);
    EXPECT_EQ(screen->MyViews().size(), 1u);
    EXPECT_EQ(itemPage->screen(), screen);
    EXPECT_EQ(screen->MyHeaderText()->text(), "Details");
    EXPECT_EQ(itemPage->ViewName(), "Details");
    EXPECT_EQ(itemPage->Corn(), nullptr);
    EXPECT_EQ(itemPage->File(), "");
    auto amount = std::dynamic_pointer_cast<VWInfoViewCell>(itemPage->TableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->lblTitle()->text(), "Amount");
    EXPECT_EQ(amount->lblValue()->text(), "");
}

TEST_F(ItemScreenTest, TheRowFileIsReadAtTheFirstAppearanceAndAnyHeaderButtonCloses) {
    // Each tag pushes a new screen, so both header buttons are shown to close it.
    for (unsigned tag : {1u, 2u}) {
        SCOPED_TRACE(tag);
        push(VWItemViewController::initWithCornAndFileAndViewName(deposit, "Deposit", "Deposit 7"));
        auto itemPage = screen->ViewPage();
        ASSERT_TRUE(itemPage);
        EXPECT_EQ(itemPage->Corn(), deposit);
        EXPECT_EQ(itemPage->File(), "Deposit");
        auto number = std::dynamic_pointer_cast<VWInfoViewCell>(itemPage->TableView()->cellForRowAtIndexPath({0, 1}));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->lblValue()->text(), "\u20660201-4455667-1\u2069");  // one left-to-right run
        ASSERT_EQ(nav->viewControllers().size(), 2u);
        // The pop completes only after the loop runs, which is why the count is checked after
        // runUntilIdle.
        screen->onHeaderItemClicked(tag);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(nav->viewControllers().size(), 1u);
    }
}

// The provider passed to the initializer is kept by the screen and shared with its page.
// valueTextOf on an item built from bare args reaches it and yields the text built from the
// deposit's Number.
TEST_F(ItemScreenTest, AProviderMadeForTheScreenLivesAsLongAsTheScreen) {
    push(VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(deposit, "Deposit", "Deposit 7",
                                                                              std::make_shared<RecordingProvider>()));
    ASSERT_TRUE(screen->ValueProvider());
    EXPECT_EQ(screen->ViewPage()->ValueProvider(), screen->ValueProvider());
    auto sum = VWInfoViewItem::initWithArgs(kv::Dictionary{{"PropertyName", "Total"}, {"HasValueProvider", true}});
    EXPECT_EQ(screen->ViewPage()->valueTextOf(*sum), "computed 12 for 0201-4455667-1");
}

// Screen scale and height in points, then the expected info layout name, list layout index,
// grouped layout name and table height.
struct ScreenCase {
    double scale;
    double height;
    std::string infoName;
    size_t listIndex;
    std::string groupedName;
    double pageHeight;
};

// Only scale 2 with height 568 picks the R layouts, index 1 and 440-tall tables. Every other pair
// gives the base layouts and 352. The pages here get no frame, so the heights come from the chosen
// layouts.
TEST_F(InfoViewTest, TallRetinaScreensTakeTheTallLayouts) {
    for (const auto& c : std::vector<ScreenCase>{{2.0, 568, "VWInfoViewR", 1, "VWExpandableListViewR", 440},
                                                 {2.0, 480, "VWInfoView", 0, "VWExpandableListView", 352},
                                                 {1.0, 568, "VWInfoView", 0, "VWExpandableListView", 352},
                                                 {1.0, 480, "VWInfoView", 0, "VWExpandableListView", 352}}) {
        SCOPED_TRACE(std::to_string(c.scale) + " " + std::to_string(c.height));
        // Set before each factory call, because the layout choices below are read from the current
        // screen at each call.
        kv::ui::Screen::Current().setMetrics(c.scale, {320, c.height});
        EXPECT_EQ(VWInfoView::getNibName(), c.infoName);
        EXPECT_EQ(VWListView::getNibNameIndex(), c.listIndex);
        EXPECT_EQ(VWExpandableListView::getNibName(), c.groupedName);
        auto info = VWInfoView::newInstanceFromClassName("VWItemViewPage");
        ASSERT_TRUE(info && info->TableView());
        EXPECT_EQ(info->TableView()->frame().height(), c.pageHeight);
        auto list = VWListView::newInstanceFromClassName("VWListView");
        ASSERT_TRUE(list && list->MyTable());
        EXPECT_EQ(list->MyTable()->frame().height(), c.pageHeight);
        auto grouped = VWExpandableListView::newInstanceFromClassName("VWExpandableListView");
        ASSERT_TRUE(grouped && grouped->ViewTable());
        EXPECT_EQ(grouped->ViewTable()->frame().height(), c.pageHeight);
    }
}

}  // namespace

TEST_F(InfoViewTest, EveryTitleOfTheBundlesRowFilesShowsWholeInBothLanguages) {
    for (const std::string language : {"fa", "en"}) {
        setLanguage(language);
        // The folder holding the "Deposit" row file for this language; every file in it is then
        // loaded.
        const auto folder = std::filesystem::path(VWInfoViewRowFile::pathOf("Deposit", language)).parent_path();
        size_t titles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string file = entry.path().stem().string();
            // Titles and header images only: no value is looked up.
            kv::Array sections;
            const kv::Value rowFile = VWInfoViewRowFile::loadInLanguage(file, language);
            for (const auto& section : rowFile.array()) {
                kv::Array rows;
                for (const auto& row : section.array()) {
                    const int64_t style = row["Style"].asInteger();
                    // Only header and title-value rows are kept, with just Style, Title and Image,
                    // so the shown sections match the built ones index for index.
                    if (style != VWInfoViewItem::kStyleHeader && style != VWInfoViewItem::kStyleTitleValue) continue;
                    rows.push_back(kv::Value(
                        kv::Dictionary{{"Style", row["Style"]}, {"Title", row["Title"]}, {"Image", row["Image"]}}));
                }
                sections.push_back(kv::Value(rows));
            }
            show(kv::Value(sections));
            for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
                for (int r = 0; r < static_cast<int>(sections[static_cast<size_t>(s)].array().size()); ++r) {
                    auto cell = std::dynamic_pointer_cast<VWInfoViewCell>(cellAt(s, r));
                    ASSERT_TRUE(cell);
                    const auto& title = *cell->lblTitle();
                    // showsWhole reports whether the label's text fits without being cut; the
                    // failure message names the language, file and title.
                    EXPECT_TRUE(showsWhole(title)) << language << " " << file << ": " << title.text();
                    ++titles;
                }
            }
            page->removeFromSuperview();
        }
        // Counted per language so that an empty or missing folder cannot pass with no titles
        // checked.
        EXPECT_GT(titles, 50u) << language;
    }
}
