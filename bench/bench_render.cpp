// Rendering a full 320x568-point screen at 2x (640x1136 pixels): a header
// and footer with stretched buttons, and a table scrolled from its tenth row
// (sections under grey headers; each row an icon, a Persian title and an
// amount in Persian digits). The table's own work per step is included.
// Goal: under 8 ms per frame.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstdlib>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"

using namespace kv::ui;

namespace {

// Writes each decimal digit of value as a Persian digit and puts a comma after every group of
// three counted from the right, so 12500000 gives ۱۲,۵۰۰,۰۰۰. Each character is indexed as a
// digit, so it takes the non-negative numbers given here.
std::string persianDigits(long value) {
    static const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string plain = std::to_string(value), out;
    int n = static_cast<int>(plain.size());
    for (int i = 0; i < n; ++i) {
        out += digits[plain[static_cast<size_t>(i)] - '0'];
        // (n - i - 1) is how many digits follow position i. With 8 digits a comma goes after i = 1
        // (six follow) and i = 4 (three follow), but never after the last digit.
        if ((n - i - 1) % 3 == 0 && i != n - 1) out += ",";
    }
    return out;
}

// Returns null when the image is not found. Otherwise the second and fourth cap insets are half
// the image's width rounded up, for example 31 for a width of 61 or 30 for a width of 60.
ImagePtr stretched(const std::string& name) {
    auto image = Image::named(name);
    if (!image) return nullptr;
    double cap = static_cast<int>((static_cast<int>(image->size().width) + 1) / 2);
    return image->resizableImageWithCapInsets({0, cap, 0, cap});
}

// Rows of the table: deposits with an icon, a Persian title and an amount.
class Deposits : public TableViewDataSource, public TableViewDelegate {
public:
    // There are 10 sections of 20 rows, so 200 rows in all.
    int numberOfSectionsInTableView(TableView&) override { return 10; }
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 20; }
    // Only a newly made "Cell" gets its icon, alignments and grey detail colour. A dequeued cell
    // keeps those, but still holds an earlier row's texts, so both texts are set on every call.
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Subtitle, "Cell");
            cell->imageView()->setImage(Image::named("ico-deposit.png"));
            cell->textLabel()->setTextAlignment(TextAlignment::Right);
            cell->detailTextLabel()->setTextAlignment(TextAlignment::Right);
            cell->detailTextLabel()->setTextColor(Color::rgb(0x6B, 0x77, 0x82));
        }
        // This is the row's index over all sections. Section 2, row 5 gives 45, so the title uses
        // 1045 and the amount is 12500000 + 45 × 731 = 12532895.
        const int n = path.section * 20 + path.row;
        cell->textLabel()->setText("سپرده کوتاه‌مدت " + persianDigits(1000 + n));
        cell->detailTextLabel()->setText(persianDigits(12500000L + n * 731) + " ریال");
        return cell;
    }
    // A new label is made for every header the table asks for, because headers are not reused.
    std::shared_ptr<View> tableViewViewForHeaderInSection(TableView&, int section) override {
        auto header = std::make_shared<Label>(Rect{0, 0, 320, 24});
        header->setBackgroundColor(Color{0.27, 0.27, 0.27, 1});
        header->setTextColor(Color::white());
        header->setTextAlignment(TextAlignment::Right);
        header->setText("گروه " + persianDigits(section + 1));
        return header;
    }
};

// Keeps the window, the table and its data source alive together for as long as the frames are
// drawn.
struct Screen_ {
    std::shared_ptr<Window> window;
    std::shared_ptr<TableView> table;
    std::shared_ptr<Deposits> rows;
};

// Within the page, the 44-point header, the 460-point table starting at 44 and the 44-point footer
// starting at 504 fill its 548 points exactly.
Screen_ buildScreen() {
    Screen_ screen;
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 568});
    window->makeKeyAndVisible();
    auto page = std::make_shared<View>(Rect{0, 20, 320, 548});
    page->setBackgroundColor(Color::rgb(0xF4, 0xF6, 0xF8));
    window->addSubview(page);

    auto header = std::make_shared<View>(Rect{0, 0, 320, 44});
    header->setBackgroundColor(Color::rgb(0x16, 0x47, 0x69));
    auto back = std::make_shared<Button>(Rect{6, 6, 32, 32});
    back->setBackgroundImage(Image::named("ico-back.png"));
    auto done = std::make_shared<Button>(Rect{244, 7, 70, 30});
    done->setBackgroundImage(stretched("confirm.png"));
    done->setTitle("تأیید");
    auto title = std::make_shared<Label>(Rect{48, 0, 190, 44});
    title->setText("صورتحساب سپرده");
    title->setFont(Font::boldSystemFont(17));
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    header->addSubview(back);
    header->addSubview(title);
    header->addSubview(done);
    page->addSubview(header);

    screen.rows = std::make_shared<Deposits>();
    screen.table = std::make_shared<TableView>(Rect{0, 44, 320, 460});
    screen.table->setRowHeight(52);
    screen.table->setBackgroundColor(Color::white());
    screen.table->setDataSource(screen.rows);
    screen.table->setDelegate(screen.rows);
    screen.table->reloadData();
    screen.table->scrollToRowAtIndexPath(IndexPath{0, 10}, TableViewScrollPosition::Top, false);
    page->addSubview(screen.table);

    auto footer = std::make_shared<View>(Rect{0, 504, 320, 44});
    footer->setBackgroundColor(Color::rgb(0x16, 0x47, 0x69));
    const char* icons[] = {"ico-load.png", "ico-add.png", "ico-filter.png", "ico_about.png"};
    for (int i = 0; i < 4; ++i) {
        // The four footer buttons sit at x = 18, 98, 178 and 258, 80 points apart.
        auto b = std::make_shared<Button>(Rect{18.0 + i * 80, 6, 32, 32});
        b->setBackgroundImage(Image::named(icons[i]));
        footer->addSubview(b);
    }
    page->addSubview(footer);
    screen.window = window;
    return screen;
}

// Drawing uses points: the screen metrics are set to scale 2, and each context is scaled by 2, so
// 320x568 points fill the 640x1136-pixel surface.
void renderFrames(benchmark::State& state, bool coldText) {
    Screen::Current().setMetrics(2.0, {320, 568});
    Screen_ screen = buildScreen();
    auto& renderer = kv::render::Renderer::Current();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    // Each frame scrolls by a few points, as a drag does, so rows come and go.
    const double start = screen.table->contentOffset().y;
    double offset = start;
    for (auto _ : state) {
        offset += 3;
        // The offset wraps back to its start after 120 rows of 52 points (6240 points), which is
        // 2080 frames of 3 points each.
        if (offset > start + 120 * 52) offset = start;
        screen.table->setContentOffset({0, offset});
        // Layout runs inside the timed loop, so the table's placing of rows for the new offset
        // counts toward the frame.
        screen.window->layoutIfNeeded();
        // Clearing comes after layout and before drawing, so every text on the frame is laid out
        // again.
        if (coldText) renderer.text().clearCache();
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        renderer.draw(cr, *screen.window);
        cairo_destroy(cr);
        // The surface is flushed and its data passed to DoNotOptimize so that the drawing cannot
        // be skipped as unused.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    // Only the last frame drawn is written, and only when the variable names a file.
    if (const char* out = std::getenv("KV_BENCH_RENDER_PNG")) cairo_surface_write_to_png(surface, out);
    cairo_surface_destroy(surface);
    state.SetLabel(coldText ? "640x1136 px, every text laid out afresh" : "640x1136 px, table scrolled from row 10");
}

void BM_RenderScrolledListScreen(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(BM_RenderScrolledListScreen)->Unit(benchmark::kMillisecond);

// The worst case: no text layout kept from the frame before.
void BM_RenderScrolledListScreenColdText(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderScrolledListScreenColdText)->Unit(benchmark::kMillisecond);

}  // namespace
