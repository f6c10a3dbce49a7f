// The gallery: one screen built from a layout with every kind of view the
// renderer draws, rendered in Persian and in English into the test output
// folder (gallery-fa-*.png, gallery-en-*.png) for a person to look at. The
// checks are structural: sizes, fixed colours, where the ink falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PickerViewDataSource.h"
#include "platform/ui/PickerViewDelegate.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::render::Renderer;
using kv::render::Snapshot;
using rendertest::inkIn;
using rendertest::near;
using rendertest::pixelAt;

namespace {

// Header and footer colour, sampled in FormPage at points inside the top bar and the bottom bar;
// kPage is the page between them and also serves as the background that inkIn counts against on
// the form.
const Color kHeader = Color::rgb(0x16, 0x47, 0x69);
const Color kPage = Color::rgb(0xF4, 0xF6, 0xF8);

// The gallery's texts by key: Persian, then English.
const std::map<std::string, std::pair<std::string, std::string>> kTexts = {
    {"G.Title", {"نمونه صفحه‌ها", "Gallery"}},
    {"G.Done", {"تأیید", "Done"}},
    {"G.Account", {"سپرده ATM-0201 شماره ۰۲۰۱۱۲۳۴۵۶", "Deposit ATM-0201 No. 0201123456"}},
    {"G.Amount", {"۱۲,۵۰۰,۰۰۰ ریال", "12,500,000 IRR"}},
    {"G.Date", {"۱۴۰۲/۰۷/۱۵، ۱۰:۳۰", "2023/10/07, 10:30"}},
    {"G.Note",
     {"انتقال از کارت ۹۹۹۷-۹۹۵۱-۲۳۴۵-۶۷۸۹ به سپرده IR06-0990-0000 در ساعت ۱۴:۰۵ انجام شد.",
      "Transfer from card 9997-9951-2345-6789 to deposit IR06-0990-0000 done at 14:05."}},
    {"G.Chooser", {"انتخاب سپرده مبدا", "Choose the source deposit"}},
    {"G.Transfer", {"انتقال وجه", "Transfer"}},
    {"G.Cancel", {"انصراف", "Cancel"}},
    {"G.Check", {"نمایش کاراکترها", "Show characters"}},
    {"G.Status", {"در حال دریافت ۳ مورد", "Fetching 3 items"}},
    {"G.AlertTitle", {"خطا", "Error"}},
    {"G.AlertMessage", {"ارتباط با سرور برقرار نشد. کد خطا: ۵۰۳", "The server could not be reached. Error code: 503"}},
    {"G.Yes", {"بله", "Yes"}},
    {"G.No", {"خیر", "No"}},
    {"G.Sheet.Transfer", {"انتقال وجه", "Transfer"}},
    {"G.Sheet.Rename", {"تغییر نام", "Rename"}},
    {"G.Sheet.Delete", {"حذف", "Delete"}},
    {"G.Sheet.Cancel", {"انصراف", "Cancel"}},
    {"G.Waiting", {"لطفا منتظر بمانید...", "Please wait..."}},
    {"G.Placeholder", {"نام کاربری", "User name"}},
    {"G.Seg.Card", {"کارت", "Card"}},
    {"G.Seg.Deposit", {"سپرده", "Deposit"}},
    {"G.Seg.Loan", {"تسهیلات", "Loan"}},
    {"G.Section", {"سپرده‌های گروه %", "Deposit group %"}},
    {"G.Row", {"سپرده شماره %", "Deposit No. %"}},
    {"G.RowDetail", {"موجودی: % ریال", "Balance: % IRR"}},
    {"G.Month", {"مهر", "Mehr"}},
    {"G.Typed", {"علی رضایی", "Ali Rezaei"}},
};

// The help page of the gallery's web view.
const char* kHelpFa =
    "<h2>راهنمای انتقال وجه</h2>"
    "<p>برای انتقال، <b>سپرده مبدا</b> را انتخاب کنید و مبلغ را به ریال وارد کنید. "
    "<a href=\"pag_limits.html\">سقف انتقال</a> را ببینید.</p>"
    "<ul><li>حداکثر ۵۰,۰۰۰,۰۰۰ ریال در روز</li><li>کارمزد ندارد</li></ul>";
// Both help pages carry the same structure (heading, paragraph with bold text and a link, two-item
// list); dressUp loads the one for the current language with an empty base URL.
const char* kHelpEn =
    "<h2>Transfer help</h2>"
    "<p>To transfer, choose the <b>source deposit</b> and type the amount in rials. "
    "See the <a href=\"pag_limits.html\">transfer limits</a>.</p>"
    "<ul><li>At most 50,000,000 IRR a day</li><li>No fee</li></ul>";

// Built from kvtest::testsDirectory() rather than the working directory, so the layout is found
// wherever the test binary runs.
std::string layoutPath() {
    return (std::filesystem::path(kvtest::testsDirectory()) / "platform" / "render" / "layouts" / "Gallery.layout")
        .string();
}

// Returns null when the image is missing; dressUp passes that straight on as the background. The
// cap is half the width in points, rounded up and truncated to an integer, set on left and right
// only: a 21-point-wide image gets caps of (21 + 1) / 2 = 11, a 20-point one caps of 10.
ImagePtr stretched(const std::string& name) {
    auto image = Image::named(name);
    if (!image) return nullptr;
    const double cap = static_cast<int>((static_cast<int>(image->size().width) + 1) / 2);
    return image->resizableImageWithCapInsets({0, cap, 0, cap});
}

// Digits as the interface shows them.
std::string digits(const std::string& ascii, bool persian) {
    // English keeps ASCII digits. Otherwise each '0'..'9' byte becomes the multi-byte Persian
    // digit at that index, and every other byte is copied on its own, so UTF-8 text and separators
    // such as ',' pass through unchanged.
    if (!persian) return ascii;
    static const char* fa[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    for (char c : ascii) out += (c >= '0' && c <= '9') ? fa[c - '0'] : std::string(1, c);
    return out;
}

// Only the first '%' is replaced; a pattern without one comes back unchanged, e.g. "Deposit No. %"
// with "1010" gives "Deposit No. 1010".
std::string fill(std::string pattern, const std::string& value) {
    if (auto at = pattern.find('%'); at != std::string::npos) pattern.replace(at, 1, value);
    return pattern;
}

// Three sections of six deposits, each section under a grey header.
class GalleryList : public TableViewDataSource, public TableViewDelegate {
public:
    // Set by dressUp to the fixture's tr before reloadData, since every cell and header calls it;
    // persian picks digits and text side.
    std::function<std::string(const std::string&)> tr;
    bool persian = true;

    // Three sections of six rows; the 6 here must match the section * 6 + row numbering below and
    // in ListsPage.
    int numberOfSectionsInTableView(TableView&) override { return 3; }
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 6; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Cell");
        // Flattened row number 0..17. For section 1, row 4: n = 10, so the title shows 1010 and
        // the balance 22,500,000.
        const int n = path.section * 6 + path.row;
        cell->textLabel()->setText(fill(tr("G.Row"), digits(std::to_string(1000 + n), persian)));
        cell->detailTextLabel()->setText(fill(tr("G.RowDetail"), digits(std::to_string(12 + n) + ",500,000", persian)));
        cell->detailTextLabel()->setTextColor(Color::rgb(0x6B, 0x77, 0x82));
        // Both labels follow the reading side, so Persian rows are right-aligned and English rows
        // left-aligned.
        const TextAlignment side = persian ? TextAlignment::Right : TextAlignment::Left;
        cell->textLabel()->setTextAlignment(side);
        cell->detailTextLabel()->setTextAlignment(side);
        cell->imageView()->setImage(Image::named("ico-deposit.png"));
        // The disclosure mark stands on the right, where Persian rows begin their text.
        if (!persian) cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
        return cell;
    }
    // A fixed 320 by 24 label whose 0.27 grey is the colour ListsPage scans the list for; the two
    // spaces on each side keep the text off the label's edges.
    std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int section) override {
        auto header = std::make_shared<Label>(Rect{0, 0, 320, 24});
        header->setBackgroundColor(Color{0.27, 0.27, 0.27, 1});
        header->setTextColor(Color::white());
        header->setFont(Font::boldSystemFont(14));
        header->setText("  " + fill(tr("G.Section"), digits(std::to_string(section + 1), persian)) + "  ");
        header->setTextAlignment(persian ? TextAlignment::Right : TextAlignment::Left);
        return header;
    }
};

// A Persian date: day, month, year.
class GalleryDates : public PickerViewDataSource, public PickerViewDelegate {
public:
    std::function<std::string(const std::string&)> tr;
    bool persian = true;

    int numberOfComponentsInPickerView(PickerView&) override { return 3; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int component) override {
        // Day wheel 31 rows, month wheel 12, year wheel 100; any component other than 0 or 1 is
        // treated as the year.
        return component == 0 ? 31 : component == 1 ? 12 : 100;
    }
    std::string pickerViewTitleForRow(PickerView&, int row, int component) override {
        if (component == 0) return digits(std::to_string(row + 1), persian);
        // Month row 6 is the only row titled with a word (the one dressUp selects); every other
        // month shows its number. Year row r shows 1355 + r.
        if (component == 1) return row == 6 ? tr("G.Month") : digits(std::to_string(row + 1), persian);
        return digits(std::to_string(1355 + row), persian);
    }
};

// Parameterised by the language code, "fa" or "en"; GetParam() also names the snapshots.
class GalleryTest : public kvtest::AppTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Setting the metrics and then emptying the image cache makes every later Image::named load at
    // 2x for a 320 by 568 screen, before the window takes the screen's bounds. A failed ASSERT
    // here ends the test before its body runs.
    void SetUp() override {
        AppTest::SetUp();
        Screen::Current().setMetrics(2.0, {320, 568});
        Image::clearCache();
        persian = GetParam() == "fa";
        window = std::make_shared<Window>(Screen::Current().bounds());
        window->makeKeyAndVisible();

        // The layout is read and parsed from the tests folder; a parse failure prints the parser's
        // error text.
        auto text = kv::files::read(layoutPath());
        ASSERT_TRUE(text.has_value());
        std::string error;
        auto layout = Layout::parse(*text, "Gallery", &error);
        ASSERT_NE(layout, nullptr) << error;
        // Kept as a member because named() looks views up by id in result.named for the whole
        // test.
        result = layout->instantiate();
        ASSERT_TRUE(result.ok()) << result.error;
        root = result.objectAt<View>(0);
        ASSERT_NE(root, nullptr);
        // The root fills the application frame, which is why the tests add 20 points to every y
        // they sample.
        root->setFrame(Screen::Current().applicationFrame());
        window->addSubview(root);
        // localise runs before dressUp: it turns the layout's key texts into language texts, and
        // dressUp then translates the placeholders and segment titles itself and adds the
        // backgrounds.
        localise(*root);
        dressUp();
    }
    // Undoes every global the tests touch (first responder, keyboard, panels, key window,
    // application, screen metrics, image cache), so the next language instance starts from a fresh
    // state.
    void TearDown() override {
        if (auto responder = View::currentFirstResponder()) responder->resignFirstResponder();
        Keyboard::Current().reset();
        ButtonPanel::removeAllPanels();
        Window::clearKeyWindow();
        Application::Current().reset();
        Screen::Current().resetMetrics();
        Image::clearCache();
        AppTest::TearDown();
    }

    // An unknown key comes back unchanged, so any label text that is not a key in kTexts stays as
    // written in the layout.
    std::string tr(const std::string& key) const {
        auto it = kTexts.find(key);
        if (it == kTexts.end()) return key;
        return persian ? it->second.first : it->second.second;
    }

    // Texts into the language; English reads from the left.
    void localise(View& view) {
        if (auto* label = dynamic_cast<Label*>(&view)) {
            label->setText(tr(label->text()));
            if (!persian && label->textAlignment() == TextAlignment::Right)
                label->setTextAlignment(TextAlignment::Left);
        }
        // Only buttons whose normal-state title is non-empty get a translated title.
        if (auto* button = dynamic_cast<Button*>(&view)) {
            if (!button->titleForState(ControlStateNormal).empty())
                button->setTitle(tr(button->titleForState(ControlStateNormal)));
        }
        for (auto& sub : view.subviews()) localise(*sub);
    }

    // Null when the id is absent or the object is not a T; dressUp and the tests dereference the
    // result without checking.
    template <class T>
    std::shared_ptr<T> named(const std::string& id) {
        auto it = result.named.find(id);
        return it == result.named.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }

    // What the screens do in code after loading: stretched backgrounds.
    void dressUp() {
        // Done, transfer and chooser buttons get stretched backgrounds; the transfer and chooser
        // buttons also get a second image for the highlighted state, which FormPage's pressed
        // check relies on.
        auto done = named<Button>("btnDone");
        done->setBackgroundImage(stretched("confirm.png"));
        auto transfer = named<Button>("btnTransfer");
        transfer->setBackgroundImage(stretched("button-a.png"));
        transfer->setBackgroundImage(stretched("button-b.png"), ControlStateHighlighted);
        auto chooser = named<Button>("btnChooser");
        chooser->setBackgroundImage(stretched("button-c.png"));
        chooser->setBackgroundImage(stretched("button-d.png"), ControlStateHighlighted);
        chooser->setImage(Image::named("transfer-st.png"));

        // Both fields get the same stretched background, their placeholder used as a key, and left
        // alignment in English.
        for (const char* id : {"fldName", "fldPassword"}) {
            auto field = named<TextField>(id);
            field->setBackground(stretched("app-textfield-bg.png"));
            field->setPlaceholder(tr(field->placeholder()));
            if (!persian) field->setTextAlignment(TextAlignment::Left);
        }
        // A known secret, so the fields test can check it never appears in the displayed text.
        named<TextField>("fldPassword")->setText("s3cret-PIN");
        auto segments = named<SegmentedControl>("segKind");
        for (int i = 0; i < segments->numberOfSegments(); ++i)
            segments->setTitle(tr(segments->titleForSegmentAtIndex(i)), i);

        // The data sources are held in fixture members so they stay alive as long as the table and
        // picker use them; the lambdas capture this, which the fixture outlives.
        list = std::make_shared<GalleryList>();
        list->tr = [this](const std::string& k) { return tr(k); };
        list->persian = persian;
        auto table = named<TableView>("table");
        table->setDataSource(list);
        table->setDelegate(list);
        // Reloading first gives the table its rows, so the scroll that follows can find the rect
        // of index path {1, 4}.
        table->reloadData();
        // Row 10 of the list: the fifth row of the second section.
        table->scrollToRowAtIndexPath(IndexPath{1, 4}, TableViewScrollPosition::Top, false);

        dates = std::make_shared<GalleryDates>();
        dates->tr = [this](const std::string& k) { return tr(k); };
        dates->persian = persian;
        auto picker = named<PickerView>("picker");
        picker->setDataSource(dates);
        picker->setDelegate(dates);
        picker->reloadAllComponents();
        // selectRow(row, component, animated): day row 14, month row 6 (the named month), year row
        // 47, which ListsPage reads back.
        picker->selectRow(14, 0, false);
        picker->selectRow(6, 1, false);
        picker->selectRow(47, 2, false);

        // The Persian or English help page, with an empty base URL.
        named<WebView>("web")->loadHTMLString(persian ? kHelpFa : kHelpEn, "");
    }

    // The form page and the lists page occupy the same place; showing one means hiding the other.
    void showLists() {
        named<View>("pageForm")->setHidden(true);
        named<View>("pageLists")->setHidden(false);
    }

    // The file name is gallery-<language>-<what>; an empty path is reported but the test goes on.
    std::string shoot(const std::string& what) {
        std::string path = Snapshot::write("gallery-" + GetParam() + "-" + what);
        EXPECT_FALSE(path.empty());
        return path;
    }

    // Renders the whole window at scale 2, giving a 640 by 1136 surface for a 320 by 568 screen.
    kv::render::SurfacePtr frame() { return Renderer::Current().render(*window, 2); }

    // Overwritten in SetUp from the parameter before anything reads it.
    bool persian = true;
    std::shared_ptr<GalleryList> list;
    std::shared_ptr<GalleryDates> dates;
    std::shared_ptr<Window> window;
    LayoutResult result;
    ViewPtr root;
};

}  // namespace

// Every coordinate is in points times 2; the 20 is the root's top offset, 44 the header's height.
TEST_P(GalleryTest, FormPage) {
    shoot("form");
    auto s = frame();
    ASSERT_EQ(cairo_image_surface_get_width(s.get()), 640);
    ASSERT_EQ(cairo_image_surface_get_height(s.get()), 1136);
    // Header and footer in their colour, the page between them.
    EXPECT_TRUE(near(pixelAt(s.get(), 41 * 2, (20 + 40) * 2), kHeader));
    EXPECT_TRUE(near(pixelAt(s.get(), 70 * 2, (20 + 504 + 40) * 2), kHeader));
    EXPECT_TRUE(near(pixelAt(s.get(), 160 * 2, (20 + 44 + 240) * 2), kPage));
    // The account line starts at the reading side: Persian on the right, English on the left.
    const int top = (20 + 44 + 6) * 2, bottom = (20 + 44 + 28) * 2;
    // Ink in a strip 10 to 40 points from the left and one 280 to 310 points from the left; only
    // the strip on the reading side must hold any.
    const int leftInk = inkIn(s.get(), 10 * 2, top, 40 * 2, bottom, kPage);
    const int rightInk = inkIn(s.get(), 280 * 2, top, 310 * 2, bottom, kPage);
    EXPECT_GT(persian ? rightInk : leftInk, 0);
    // The pressed transfer button shows its own darker look.
    const auto normal = pixelAt(s.get(), 80 * 2, (20 + 44 + 320) * 2);
    named<Button>("btnTransfer")->setHighlighted(true);
    shoot("form-pressed");
    const auto pressed = pixelAt(frame().get(), 80 * 2, (20 + 44 + 320) * 2);
    // Darker here means a smaller sum of the three channels at the same point.
    EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b);
}

TEST_P(GalleryTest, FieldsShowPlaceholderBulletsAndTheCaretOverTheKeyboard) {
    auto name = named<TextField>("fldName");
    auto password = named<TextField>("fldPassword");
    auto s = frame();
    // The placeholder shows in grey on the empty field; the secret never shows.
    const Rect nameBox = name->convertRectToView(name->bounds(), nullptr);
    // The field's box in window coordinates, inset 20 pixels left and right and 8 top and bottom,
    // must hold pixels that are not white: the placeholder.
    EXPECT_GT(inkIn(s.get(), int(nameBox.minX() * 2) + 20, int(nameBox.minY() * 2) + 8, int(nameBox.maxX() * 2) - 20,
                    int(nameBox.maxY() * 2) - 8, Color::white()),
              0);
    EXPECT_EQ(password->displayText().find("s3cret"), std::string::npos);

    // The run loop is run until idle after typing so the keyboard has appeared before it is
    // checked and shot.
    ASSERT_TRUE(name->becomeFirstResponder());
    name->insertText(tr("G.Typed"));
    kv::RunLoop::Current().runUntilIdle();
    ASSERT_TRUE(Keyboard::Current().isVisible());
    shoot("keyboard");
    s = frame();
    // The keyboard covers the bottom 216 points in its grey.
    const Rect keys = Keyboard::Current().frame();
    // The keyboard's bottom edge sits at the screen's height of 568 points.
    EXPECT_NEAR(keys.maxY(), 568, 0.5);
    // Sampled 2 pixels in from the left and 4 pixels below the keyboard's top edge.
    EXPECT_TRUE(near(pixelAt(s.get(), 2, int(keys.minY() * 2) + 4), Color::rgb(0xD1, 0xD5, 0xDB)));
    // The caret sits at the end of the typed text: at its left in Persian, at its right in English.
    const auto caretColour = Color::rgb(0x1F, 0x5F, 0x8B);
    // Counts pixel columns along the field's middle row that match the caret colour within a
    // tolerance of 20; at least two are required, so a caret one pixel wide does not pass.
    int caretColumns = 0;
    for (int x = int(nameBox.minX() * 2); x < int(nameBox.maxX() * 2); ++x)
        if (near(pixelAt(s.get(), x, int(nameBox.midY() * 2)), caretColour, 20)) ++caretColumns;
    EXPECT_GE(caretColumns, 2);
}

// The lists page is shown before the snapshot and the frame, so the form is hidden in both.
TEST_P(GalleryTest, ListsPage) {
    showLists();
    shoot("lists");
    auto s = frame();
    auto table = named<TableView>("table");
    // The list is scrolled to its tenth row: the first row in view is row 10.
    auto rows = table->indexPathsForVisibleRows();
    ASSERT_FALSE(rows.empty());
    // The first visible index path, flattened as GalleryList numbers its rows, must be 10: section
    // 1, row 4.
    EXPECT_EQ(rows.front().section * 6 + rows.front().row, 10);
    // The scroll put that row's top exactly at the content offset, with no rounding allowed.
    EXPECT_EQ(table->contentOffset().y, table->rectForRowAtIndexPath(IndexPath{1, 4}).y());
    // A section header's grey shows somewhere in the list.
    bool header = false;
    const Rect t = table->convertRectToView(table->bounds(), nullptr);
    // Scans pixel column 320 (the screen's middle) down the table's height, one point at a time,
    // for the header grey within a tolerance of 3.
    for (int y = int(t.minY() * 2); y < int(t.maxY() * 2) && !header; y += 2)
        header = near(pixelAt(s.get(), 320, y), Color{0.27, 0.27, 0.27, 1}, 3);
    EXPECT_TRUE(header);
    // The picker's selected rows and the help text are drawn.
    auto picker = named<PickerView>("picker");
    EXPECT_EQ(picker->selectedRowInComponent(2), 47);
    const Rect p = picker->convertRectToView(picker->bounds(), nullptr);
    // A band 20 pixels above and below the picker's middle, across its full width, must hold more
    // than 200 non-white pixels.
    EXPECT_GT(inkIn(s.get(), int(p.minX() * 2), int(p.midY() * 2) - 20, int(p.maxX() * 2), int(p.midY() * 2) + 20,
                    Color::white()),
              200);
    // The same view looked up twice, once as WebView and once as View; its whole box must hold
    // more than 500 non-white pixels.
    const Rect w = named<WebView>("web")->convertRectToView(named<View>("web")->bounds(), nullptr);
    EXPECT_GT(
        inkIn(s.get(), int(w.minX() * 2), int(w.minY() * 2), int(w.maxX() * 2), int(w.maxY() * 2), Color::white()),
        500);
}

// The chosen row of each wheel reads as the clearest: its text is at least
// as dark as that of the rows above and below it, which fade towards the
// wheel's edges (the selection band lies beneath the text, never over it).
TEST_P(GalleryTest, TheChosenRowOfEachWheelIsAtLeastAsDarkAsItsNeighbours) {
    // The lists page is shown and the web view hidden, so the picker can grow into the space the
    // help text took.
    showLists();
    // At the height of the app's wheels, where the rows beside the chosen
    // one are hardly faded: the help text under it makes room.
    named<View>("web")->setHidden(true);
    auto picker = named<PickerView>("picker");
    // The picker's height is set to PickerView::kHeight and the window laid out again before
    // rendering, so the rows sit where that height puts them.
    Rect tall = picker->frame();
    tall.size.height = PickerView::kHeight;
    picker->setFrame(tall);
    window->layoutIfNeeded();
    shoot("picker");
    auto s = frame();
    const Rect p = picker->convertRectToView(picker->bounds(), nullptr);
    // The darkest pixel (sum of the channels) of a row of a wheel, a few
    // pixels in from the row's edges (where the band's lines run).
    auto darkest = [&](double left, double width, double rowTop, double rowHeight) {
        // Starts from the largest possible sum, 3 * 255; the loops step over pixels in a row inset
        // 3 points top and bottom and 2 points left and right.
        int least = 3 * 255;
        for (int y = int((rowTop + 3) * 2); y < int((rowTop + rowHeight - 3) * 2); ++y)
            for (int x = int((left + 2) * 2); x < int((left + width - 2) * 2); ++x) {
                const auto px = pixelAt(s.get(), x, y);
                least = std::min(least, px.r + px.g + px.b);
            }
        return least;
    };
    // The wheels sit side by side from the picker's left edge, each as wide as its row size; the
    // chosen row is centred on the picker's middle, its neighbours one row height above and below.
    double left = p.minX();
    for (int wheel = 0; wheel < picker->numberOfComponents(); ++wheel) {
        SCOPED_TRACE("wheel " + std::to_string(wheel));
        const Size row = picker->rowSizeForComponent(wheel);
        const double chosenTop = p.midY() - row.height / 2;
        const int chosen = darkest(left, row.width, chosenTop, row.height);
        const int above = darkest(left, row.width, chosenTop - row.height, row.height);
        const int below = darkest(left, row.width, chosenTop + row.height, row.height);
        // A sum under 360 means some pixel of the chosen row is clearly dark, i.e. its text was
        // drawn.
        EXPECT_LT(chosen, 3 * 120) << "the chosen row's text is drawn";
        EXPECT_LE(chosen, above);
        EXPECT_LE(chosen, below);
        left += row.width;
    }
}

TEST_P(GalleryTest, AlertOverTheDimLayer) {
    // The unobscured colour at 5 by 300 points, sampled before the alert exists.
    const auto before = pixelAt(frame().get(), 5 * 2, 300 * 2);
    auto alert = std::make_shared<AlertView>(tr("G.AlertTitle"), tr("G.AlertMessage"), nullptr, tr("G.No"),
                                             std::vector<std::string>{tr("G.Yes")});
    alert->show();
    shoot("alert");
    auto s = frame();
    const auto after = pixelAt(s.get(), 5 * 2, 300 * 2);
    // Everything around the alert is dimmed to about half.
    EXPECT_NEAR(after.r, before.r * 0.55, 8);
    EXPECT_NEAR(after.b, before.b * 0.55, 8);
    // The alert's box is in the middle of the screen, its text on it.
    const Rect box = alert->frame();
    // Pixels in the alert's frame that differ from rgb(30, 40, 60) are counted as ink; more than
    // 100 are needed.
    EXPECT_GT(inkIn(s.get(), int(box.minX() * 2), int(box.minY() * 2), int(box.maxX() * 2), int(box.maxY() * 2),
                    Color::rgb(30, 40, 60)),
              100);
}

// The destructive and cancel indices are the values addButtonWithTitle returns for the third and
// fourth buttons.
TEST_P(GalleryTest, ActionSheet) {
    auto sheet = std::make_shared<kv::ui::ActionSheet>();
    sheet->setTitle(tr("G.Account"));
    sheet->addButtonWithTitle(tr("G.Sheet.Transfer"));
    sheet->addButtonWithTitle(tr("G.Sheet.Rename"));
    sheet->setDestructiveButtonIndex(sheet->addButtonWithTitle(tr("G.Sheet.Delete")));
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle(tr("G.Sheet.Cancel")));
    sheet->showInView(root);
    shoot("sheet");
    auto s = frame();
    // The sheet rises from the bottom edge; above it the page is dimmed.
    const Rect f = sheet->frame();
    EXPECT_NEAR(f.maxY(), 568, 0.5);
    // Sampled 20 points above the sheet's top at the screen's middle; a channel sum under 480
    // counts as dimmed.
    const auto dimmed = pixelAt(s.get(), 160 * 2, int(f.minY() - 20) * 2);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 160);
}

TEST_P(GalleryTest, ProgressOverlay) {
    auto overlay = std::make_shared<ProgressOverlay>(window);
    window->addSubview(overlay);
    overlay->setLabelText(tr("G.Waiting"));
    overlay->setDimBackground(true);
    overlay->show(true);
    shoot("progress");
    auto s = frame();
    const Rect box = overlay->box()->frame();
    // The box is dark; its spinner and text are light.
    EXPECT_LT(pixelAt(s.get(), int(box.minX() + 4) * 2, int(box.midY()) * 2).r, 40);
    // More than 200 non-black pixels in the box: the spinner and label.
    EXPECT_GT(inkIn(s.get(), int(box.minX() * 2), int(box.minY() * 2), int(box.maxX() * 2), int(box.maxY() * 2),
                    Color::black()),
              200);
}

// What the window does each frame: lays out what asked for it, then paints
// only the marked areas over the picture it showed, and clears the marks.
void paintMarked(cairo_surface_t* shown, Window& window) {
    // Layout runs first, and its request is acknowledged before layoutIfNeeded, so the areas
    // painted include anything the layout marks. When every area is marked the clip is skipped and
    // the whole surface is repainted.
    auto& marks = DisplayMarks::Current();
    if (marks.isLayoutRequested()) {
        marks.layoutDone();
        window.layoutIfNeeded();
    }
    cairo_t* cr = cairo_create(shown);
    if (!marks.isAll()) Renderer::clipToAreas(cr, marks.areas(), 2, 2);
    // The clipped areas are painted black before the window is drawn, the same start a fresh
    // render has, so every marked pixel is redrawn from scratch rather than blended over the old
    // picture.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, 2, 2);
    Renderer::Current().draw(cr, window);
    cairo_destroy(cr);
    cairo_surface_flush(shown);
    // Clearing after painting means the next step's marks hold only what that step changed.
    marks.clear();
}

// The share of the picture's rows the marked areas cross.
double markedRows() {
    // Sums the marked areas' heights in points over the screen's 568; everything marked counts as
    // 1. Two 28-point areas give 56 / 568, about 0.1.
    auto& marks = DisplayMarks::Current();
    if (marks.isAll()) return 1;
    double rows = 0;
    for (const Rect& a : marks.areas()) rows += a.height();
    return rows / 568;
}

TEST_P(GalleryTest, PaintingOnlyTheMarkedAreasGivesTheWholePicture) {
    auto& marks = DisplayMarks::Current();
    // Marks are recorded against this window; the first full frame becomes the shown picture, and
    // the marks its layout left are cleared so the first step starts empty.
    marks.setShownRoot(window.get());
    window->layoutIfNeeded();
    auto shown = frame();
    marks.clear();
    // Looks a keyboard key up by name; an unknown name gives a default Key.
    auto key = [](const std::string& name) {
        for (const auto& k : Keyboard::Current().keys())
            if (k.name == name) return k;
        return Keyboard::Key{};
    };
    // A named change and the largest share of the picture's rows its marks may cross.
    struct Step {
        const char* what;
        std::function<void()> change;
        double mostRows;  // of the picture's, the marks may cross
    };
    // The steps run in order on one screen and build on each other: the keyboard steps need the
    // field typed into first. After the layout key the letter pressed comes from the other
    // alphabet: "b" in the Persian run, a Persian letter in the English run.
    const std::vector<Step> steps = {
        {"a label's text", [&] { named<Label>("lblAmount")->setText(persian ? "۹۸۰,۰۰۰ ریال" : "980,000 IRR"); }, 0.1},
        {"a pressed button", [&] { named<Button>("btnTransfer")->setHighlighted(true); }, 0.15},
        {"the segment chosen", [&] { named<SegmentedControl>("segKind")->setSelectedSegmentIndex(2); }, 0.15},
        {"the page dots", [&] { named<PageControl>("dots")->setCurrentPage(2); }, 0.15},
        {"a view moved",
         [&] {
             // Moves the image to a new centre, so both its old place and its new place must be
             // repainted.
             named<View>("imgCheck")->setCenter({40, 300});
         },
         0.5},
        {"a long label hidden", [&] { named<Label>("lblNote")->setHidden(true); }, 0.2},
        {"typing brings the keyboard",
         [&] {
             auto field = named<TextField>("fldName");
             field->becomeFirstResponder();
             field->insertText(tr("G.Typed"));
             kv::RunLoop::Current().runUntilIdle();
         },
         0.6},
        {"shift", [&] { Keyboard::Current().press(key("shift")); }, 0.45},
        {"the other layout", [&] { Keyboard::Current().press(key("layout")); }, 0.45},
        {"a letter typed", [&] { Keyboard::Current().press(key(persian ? "b" : "ب")); }, 0.5},
        {"the keyboard put away", [&] { named<TextField>("fldName")->resignFirstResponder(); }, 0.6},
        {"the spinner's next step",
         [&] {
             // Marks are collected, the clock is advanced by exactly one spinner step, and they
             // are collected again, so the step to the next spinner frame is what gets marked.
             named<ActivityIndicatorView>("spinner")->startAnimating();
             marks.tickAnimations();
             kv::RunLoop::Current().advance(1.0 / ActivityIndicatorView::kStepsPerSecond);
             marks.tickAnimations();
         },
         0.15},
        {"the lists page", [&] { showLists(); }, 1},
        {"the list scrolled",
         [&] {
             // A scroll of 137 points, a distance that does not land on a row boundary.
             named<TableView>("table")->setContentOffset({0, 137});
         },
         0.6},
        {"the picker spun", [&] { named<PickerView>("picker")->selectRow(3, 0, false); }, 0.6},
        {"an alert",
         [&] {
             auto alert = std::make_shared<AlertView>(tr("G.AlertTitle"), tr("G.AlertMessage"), nullptr, tr("G.No"),
                                                      std::vector<std::string>{tr("G.Yes")});
             alert->show();
         },
         1},
        {"the alert gone", [&] { ButtonPanel::removeAllPanels(); }, 1},
        {"the waiting overlay",
         [&] {
             auto overlay = std::make_shared<ProgressOverlay>(window);
             window->addSubview(overlay);
             overlay->setLabelText(tr("G.Waiting"));
             overlay->show(false);
         },
         1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Every change must leave marks pending; the first step that leaves none stops the test.
        ASSERT_TRUE(marks.isPending());
        EXPECT_LE(markedRows(), step.mostRows);
        // After painting only the marked areas, the shown picture must match a full fresh render
        // byte for byte across stride times height, the same size for both at scale 2.
        paintMarked(shown.get(), *window);
        auto whole = frame();
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(whole.get())) *
                             static_cast<size_t>(cairo_image_surface_get_height(whole.get()));
        ASSERT_EQ(
            std::memcmp(cairo_image_surface_get_data(shown.get()), cairo_image_surface_get_data(whole.get()), bytes), 0)
            << "the marked areas left a pixel that a whole paint draws otherwise";
    }
    // Detaches the window and clears the marks, so later tests do not record marks.
    marks.setShownRoot(nullptr);
    marks.clear();
}

// Each instance is named after its language, e.g. Languages/GalleryTest.FormPage/fa.
INSTANTIATE_TEST_SUITE_P(Languages, GalleryTest, ::testing::Values("fa", "en"),
                         [](const auto& info) { return info.param; });
