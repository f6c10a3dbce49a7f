#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
