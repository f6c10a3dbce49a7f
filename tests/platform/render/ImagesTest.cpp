#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::render::Renderer;
using rendertest::pixelAt;

namespace {

// Every image name the screens use.
const std::vector<std::string> kImageNames = {
    "app-textfield-bg", "button-a",     "button-b",       "button-c",     "button-d",         "confirm",
    "ico-add",          "ico-back",     "ico-branchinfo", "ico-card",     "ico-checked",      "ico-checkno",
    "ico-cheque-i",     "ico-cheque-o", "ico-cheque",     "ico-currency", "ico-currencyrate", "ico-deposit",
    "ico-exit",         "ico-failure",  "ico-filter",     "ico-gears",    "ico-grouper-c",    "ico-grouper-o",
    "ico-iban",         "ico-interest", "ico-list",       "ico-load",     "ico-loan",         "ico-loanplan",
    "ico-obligee",      "ico-obligor",  "ico-periodics",  "ico-search",   "ico-signin",       "ico-standingorder",
    "ico-success",      "ico-transfer", "ico_about",      "transfer-st",
};

const std::vector<std::string> kBackgrounds = {"button-a", "button-b", "button-c",
                                               "button-d", "confirm",  "app-textfield-bg"};

class ImagesTest : public kvtest::AppTest {
protected:
    void TearDown() override {
        Screen::Current().resetMetrics();
        Image::clearCache();
        AppTest::TearDown();
    }
};

// The half-width cap the screens give their stretched backgrounds.
ImagePtr stretched(const std::string& name) {
    auto image = Image::named(name + ".png");
    if (!image) return nullptr;
    const double w = static_cast<int>((static_cast<int>(image->size().width) + 1) / 2);
    return image->resizableImageWithCapInsets({0, w, 0, w});
}

}  // namespace

TEST_F(ImagesTest, EveryImageTheScreensUseIsInTheBundleAtBothScales) {
    for (const auto& name : kImageNames) {
        SCOPED_TRACE(name);
        Screen::Current().setMetrics(1.0, {320, 480});
        Image::clearCache();
        auto one = Image::named(name + ".png");
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->scale(), 1);
        Screen::Current().setMetrics(2.0, {320, 568});
        Image::clearCache();
        auto two = Image::named(name + ".png");
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(two->scale(), 2);
        // The same size in points: the 2x file has twice the pixels.
        EXPECT_EQ(one->size(), two->size());
        EXPECT_GE(one->size().width, 16);
    }
}

TEST_F(ImagesTest, StretchedBackgroundsKeepTheirCornersAndFillTheMiddle) {
    Renderer renderer;
    for (const auto& name : kBackgrounds) {
        SCOPED_TRACE(name);
        auto image = stretched(name);
        ASSERT_NE(image, nullptr);
        auto view = std::make_shared<ImageView>(Rect{0, 0, 240, image->size().height});
        view->setImage(image);
        auto surface = renderer.render(*view, 2);
        const int w = cairo_image_surface_get_width(surface.get());
        const int h = cairo_image_surface_get_height(surface.get());
        ASSERT_EQ(w, 480);
        // Rounded corners stay transparent; the stretched middle is opaque
        // and of one colour along the row.
        EXPECT_EQ(pixelAt(surface.get(), 0, 0).a, 0);
        EXPECT_EQ(pixelAt(surface.get(), w - 1, h - 1).a, 0);
        auto middle = pixelAt(surface.get(), w / 2, h / 2);
        auto nearCap = pixelAt(surface.get(), 40, h / 2);
        EXPECT_EQ(middle.a, 255);
        EXPECT_NEAR(middle.r, nearCap.r, 2);
        EXPECT_NEAR(middle.g, nearCap.g, 2);
        EXPECT_NEAR(middle.b, nearCap.b, 2);
    }
}

// A stretched image painted once and then copied (a screen's buttons) looks
// as its slices painted in place, at each size, kept or forgotten: at most
// a level of one channel apart on a few bytes where the stretched middle is
// sampled (the copy's transform rounds its last bit apart), never more.
// (An alpha a hair under one paints the slices in place, and cairo still
// paints it as opaque.)
TEST_F(ImagesTest, AStretchedImageCopiedFromItsKeptLookLooksAsItsSlicesPaintedInPlace) {
    Screen::Current().setMetrics(2.0, {320, 568});
    Image::clearCache();
    const auto paint = [](kv::render::ImagePainter& painter, const Image& image, const Rect& dest, double alpha) {
        auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 200);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0.9, 0.5, 0.2);
        cairo_paint(cr);
        cairo_scale(cr, 2, 2);
        painter.draw(cr, image, dest, alpha);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        return surface;
    };
    // Bytes apart, and by how much at most.
    const auto apart = [](cairo_surface_t* a, cairo_surface_t* b) {
        const int size = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
        const unsigned char* pa = cairo_image_surface_get_data(a);
        const unsigned char* pb = cairo_image_surface_get_data(b);
        std::pair<int, int> found{0, 0};
        for (int i = 0; i < size; ++i) {
            const int d = std::abs(pa[i] - pb[i]);
            found.first += d != 0;
            found.second = std::max(found.second, d);
        }
        return found;
    };
    kv::render::ImagePainter kept;
    for (const auto& name : kBackgrounds) {
        auto image = stretched(name);
        ASSERT_NE(image, nullptr);
        for (const Rect& dest :
             {Rect{10, 16, 300, 44}, Rect{10, 70, 300, 44}, Rect{0, 0, 151.5, 37}, Rect{3, 40, 8, 50}}) {
            SCOPED_TRACE(name + " " + std::to_string(dest.width()) + "x" + std::to_string(dest.height()));
            kv::render::ImagePainter inPlace;
            auto want = paint(inPlace, *image, dest, 0.9999999);
            for (int round = 0; round < 2; ++round) {
                auto got = paint(kept, *image, dest, 1);
                const auto [bytes, most] = apart(got, want);
                EXPECT_LE(bytes, 16);
                EXPECT_LE(most, 1);
                cairo_surface_destroy(got);
            }
            cairo_surface_destroy(want);
        }
        kept.clear();
    }
}

namespace {

// A stretchable test image of `w` by `h` pixels, drawn by `draw` and written
// as a PNG into `folder`.
ImagePtr drawnImage(const std::string& folder, const std::string& name, int w, int h, double scale,
                    const EdgeInsets& caps, const std::function<void(cairo_t*)>& draw) {
    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    const std::string path = folder + "/" + name + ".png";
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    auto image = Image::withContentsOfFile(path, scale);
    return image ? image->resizableImageWithCapInsets(caps) : nullptr;
}

// A rounded button: plain along its middle, its edge and its shade.
void roundedButton(cairo_t* cr, int w, int h) {
    const double r = h / 3.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, w - r - 1, r + 1, r, -M_PI / 2, 0);
    cairo_arc(cr, w - r - 1, h - r - 1, r, 0, M_PI / 2);
    cairo_arc(cr, r + 1, h - r - 1, r, M_PI / 2, M_PI);
    cairo_arc(cr, r + 1, r + 1, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(shade, 0, 0.2, 0.5, 0.8, 0.9);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0.05, 0.2, 0.4, 1);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

// A stretched image's look is made by copying the one column (or row) a
// plain stretch paints at every place; it must be the very look its slices
// give painted whole by the filter: for the screens' backgrounds and for
// drawn ones whose middle is not plain (a gradient along the stretch), whose
// plain run ends just past the middle, or whose caps are on all four sides,
// at each scale the screens and the tests use, stretched, shrunk and kept
// at their size.
TEST_F(ImagesTest, AStretchedImageLooksTheSameWhetherItsPlainMiddleIsCopiedOrPaintedWhole) {
    const std::string folder = dataRoot_ + "/drawn-images";
    std::filesystem::create_directories(folder);
    for (const double scale : {1.0, 2.0, 3.0}) {
        Screen::Current().setMetrics(scale >= 2 ? 2.0 : 1.0, {320, 568});
        Image::clearCache();
        std::vector<std::pair<std::string, ImagePtr>> images;
        for (const auto& name : kBackgrounds) images.emplace_back(name, stretched(name));
        const int w = 21 * 2, h = 30 * 2;
        images.emplace_back("gradient middle",
                            drawnImage(folder, "gradient", w, h, 2, {0, 10, 0, 10}, [&](cairo_t* cr) {
                                cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
                                cairo_pattern_add_color_stop_rgb(p, 0, 1, 0, 0);
                                cairo_pattern_add_color_stop_rgb(p, 1, 0, 0, 1);
                                cairo_set_source(cr, p);
                                cairo_paint(cr);
                                cairo_pattern_destroy(p);
                            }));
        images.emplace_back("plain just past the middle",
                            drawnImage(folder, "narrow", w, h, 2, {0, 10, 0, 10}, [&](cairo_t* cr) {
                                roundedButton(cr, w, h);
                                // A stripe on each side, one pixel from the stretched middle.
                                cairo_set_source_rgb(cr, 1, 1, 0);
                                cairo_rectangle(cr, 18, 0, 1, h);
                                cairo_rectangle(cr, 23, 0, 1, h);
                                cairo_fill(cr);
                            }));
        images.emplace_back("four caps", drawnImage(folder, "four", w, h, 2, {12, 9, 12, 9},
                                                    [&](cairo_t* cr) { roundedButton(cr, w, h); }));
        images.emplace_back("one axis plain", drawnImage(folder, "rows", w, h, 2, {12, 9, 12, 9}, [&](cairo_t* cr) {
                                roundedButton(cr, w, h);
                                cairo_set_source_rgb(cr, 0, 1, 0);
                                cairo_rectangle(cr, 0, 28, w, 1);
                                cairo_fill(cr);
                            }));
        for (const auto& entry : images) {
            const std::string& name = entry.first;
            const ImagePtr image = entry.second;
            ASSERT_NE(image, nullptr) << name;
            const double iw = image->size().width, ih = image->size().height;
            for (const Size size : {Size{300, ih}, Size{151, ih + 3}, Size{iw, ih}, Size{iw + 1, ih - 4},
                                    Size{8, 2 * ih}, Size{97, ih / 2}, Size{2 * iw, 3 * ih}}) {
                SCOPED_TRACE(name + " at " + std::to_string(scale) + "x, " + std::to_string(size.width) + " by " +
                             std::to_string(size.height));
                const int pw = static_cast<int>(std::lround(size.width * scale));
                const int ph = static_cast<int>(std::lround(size.height * scale));
                const auto paint = [&](double alpha) {
                    kv::render::ImagePainter painter;
                    auto* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
                    cairo_t* cr = cairo_create(surface);
                    cairo_scale(cr, scale, scale);
                    painter.draw(cr, *image, {0, 0, size.width, size.height}, alpha);
                    cairo_destroy(cr);
                    cairo_surface_flush(surface);
                    return surface;
                };
                // An alpha a hair under one paints every slice whole, and
                // cairo paints it as opaque.
                auto whole = paint(0.9999999);
                auto copied = paint(1);
                const int bytes = cairo_image_surface_get_stride(whole) * ph;
                int apart = 0;
                for (int i = 0; i < bytes; ++i)
                    apart += cairo_image_surface_get_data(whole)[i] != cairo_image_surface_get_data(copied)[i];
                EXPECT_EQ(apart, 0);
                // Something was painted, all across.
                EXPECT_GT(pixelAt(copied, pw / 2, ph / 2).a, 0);
                cairo_surface_destroy(whole);
                cairo_surface_destroy(copied);
            }
        }
    }
}

// A sheet of every image for a person to look at: icons on white and on the
// dark header colour, and the backgrounds stretched behind titles.
TEST_F(ImagesTest, ContactSheet) {
    auto sheet = std::make_shared<View>(Rect{0, 0, 320, 568});
    sheet->setBackgroundColor(Color::white());
    auto dark = std::make_shared<View>(Rect{0, 200, 320, 140});
    dark->setBackgroundColor(Color::rgb(0x16, 0x47, 0x69));
    sheet->addSubview(dark);
    int i = 0;
    for (const auto& name : kImageNames) {
        if (std::find(kBackgrounds.begin(), kBackgrounds.end(), name) != kBackgrounds.end()) continue;
        auto image = Image::named(name + ".png");
        ASSERT_NE(image, nullptr) << name;
        for (int row = 0; row < 2; ++row) {
            auto iv = std::make_shared<ImageView>(image);
            iv->setFrame(
                {8.0 + (i % 8) * 39, 8.0 + (i / 8) * 39 + row * 210, image->size().width, image->size().height});
            sheet->addSubview(iv);
        }
        ++i;
    }
    double y = 420;
    const std::vector<std::pair<std::string, std::string>> titled = {
        {"button-a", "Transfer"},     {"button-b", "انتقال وجه"}, {"button-c", "Choose a deposit"},
        {"button-d", "انتخاب سپرده"}, {"confirm", "Done"},        {"app-textfield-bg", ""}};
    for (size_t k = 0; k < titled.size(); ++k) {
        auto image = stretched(titled[k].first);
        auto button = std::make_shared<Button>(Rect{k % 2 ? 168.0 : 8.0, y + (k / 2) * 44, 144, image->size().height});
        button->setBackgroundImage(image);
        button->setTitle(titled[k].second);
        if (titled[k].first == "button-c" || titled[k].first == "button-d")
            button->setTitleColor(Color::rgb(0x22, 0x2B, 0x33));
        else button->setTitleShadowColor(Color{0, 0, 0, 0.35});
        sheet->addSubview(button);
    }
    std::string path = kv::render::Snapshot::write("images-sheet", sheet.get());
    ASSERT_FALSE(path.empty());
    auto surface = Renderer::Current().render(*sheet, 2);
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 640);
    EXPECT_EQ(cairo_image_surface_get_height(surface.get()), 1136);
}
