// Rendering a full 320x568-point screen at 2x (640x1136 pixels): a header
// and footer with stretched buttons, and a list scrolled to its tenth row,
// each row with an icon, a Persian title and an amount in Persian digits.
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
#include "platform/ui/Window.h"

using namespace kv::ui;

namespace {

std::string persianDigits(long value) {
    static const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string plain = std::to_string(value), out;
    int n = static_cast<int>(plain.size());
    for (int i = 0; i < n; ++i) {
        out += digits[plain[static_cast<size_t>(i)] - '0'];
        if ((n - i - 1) % 3 == 0 && i != n - 1) out += ",";
    }
    return out;
}

ImagePtr stretched(const std::string& name) {
    auto image = Image::named(name);
    if (!image) return nullptr;
    double cap = static_cast<int>((static_cast<int>(image->size().width) + 1) / 2);
    return image->resizableImageWithCapInsets({0, cap, 0, cap});
}

// The list stands in for a table: rows as subviews of a clipping view whose
// bounds origin is the scroll offset.
std::shared_ptr<Window> buildScreen(int rows, double rowHeight, int firstRow) {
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
    done->setTitle("تایید");
    auto title = std::make_shared<Label>(Rect{48, 0, 190, 44});
    title->setText("صورتحساب سپرده");
    title->setFont(Font::boldSystemFont(17));
    title->setTextColor(Color::white());
    title->setTextAlignment(TextAlignment::Center);
    header->addSubview(back);
    header->addSubview(title);
    header->addSubview(done);
    page->addSubview(header);

    auto list = std::make_shared<View>(Rect{0, 44, 320, 460});
    list->setClipsToBounds(true);
    list->setBackgroundColor(Color::white());
    auto icon = Image::named("ico-deposit.png");
    for (int i = 0; i < rows; ++i) {
        auto row = std::make_shared<View>(Rect{0, i * rowHeight, 320, rowHeight});
        auto separator = std::make_shared<View>(Rect{0, rowHeight - 1, 320, 1});
        separator->setBackgroundColor(Color::rgb(0xDD, 0xE2, 0xE7));
        auto image = std::make_shared<ImageView>(Rect{280, (rowHeight - 32) / 2, 32, 32});
        image->setImage(icon);
        auto name = std::make_shared<Label>(Rect{10, 4, 262, 24});
        name->setText("سپرده کوتاه‌مدت " + persianDigits(1000 + i));
        name->setTextAlignment(TextAlignment::Right);
        name->setFont(Font::boldSystemFont(15));
        auto amount = std::make_shared<Label>(Rect{10, 28, 262, 20});
        amount->setText(persianDigits(12500000L + i * 731) + " ریال");
        amount->setTextAlignment(TextAlignment::Right);
        amount->setFont(Font::systemFont(14));
        amount->setTextColor(Color::rgb(0x6B, 0x77, 0x82));
        row->addSubview(image);
        row->addSubview(name);
        row->addSubview(amount);
        row->addSubview(separator);
        list->addSubview(row);
    }
    list->setBoundsOrigin({0, firstRow * rowHeight});
    page->addSubview(list);

    auto footer = std::make_shared<View>(Rect{0, 504, 320, 44});
    footer->setBackgroundColor(Color::rgb(0x16, 0x47, 0x69));
    const char* icons[] = {"ico-load.png", "ico-add.png", "ico-filter.png", "ico_about.png"};
    for (int i = 0; i < 4; ++i) {
        auto b = std::make_shared<Button>(Rect{18.0 + i * 80, 6, 32, 32});
        b->setBackgroundImage(Image::named(icons[i]));
        footer->addSubview(b);
    }
    page->addSubview(footer);
    return window;
}

void renderFrames(benchmark::State& state, bool coldText) {
    Screen::main().setMetrics(2.0, {320, 568});
    auto window = buildScreen(200, 52, 10);
    auto& renderer = kv::render::Renderer::shared();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    // Each frame scrolls by a few points, as a drag does, so rows come and go.
    double offset = 10 * 52;
    auto list = window->subviews()[0]->subviews()[1];
    for (auto _ : state) {
        offset += 3;
        if (offset > 150 * 52) offset = 10 * 52;
        list->setBoundsOrigin({0, offset});
        if (coldText) renderer.text().clearCache();
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, 2, 2);
        renderer.draw(cr, *window);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    if (const char* out = std::getenv("KV_BENCH_RENDER_PNG")) cairo_surface_write_to_png(surface, out);
    cairo_surface_destroy(surface);
    state.SetLabel(coldText ? "640x1136 px, every text laid out afresh" : "640x1136 px, list scrolled from row 10");
}

void BM_RenderScrolledListScreen(benchmark::State& state) { renderFrames(state, false); }
BENCHMARK(BM_RenderScrolledListScreen)->Unit(benchmark::kMillisecond);

// The worst case: no text layout kept from the frame before.
void BM_RenderScrolledListScreenColdText(benchmark::State& state) { renderFrames(state, true); }
BENCHMARK(BM_RenderScrolledListScreenColdText)->Unit(benchmark::kMillisecond);

}  // namespace
