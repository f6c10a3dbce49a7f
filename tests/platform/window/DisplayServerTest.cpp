// Runs under a display: xvfb-run -a ctest --test-dir build -L window
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/window/PhoneWindow.h"
#include "tests/platform/window/DisplayServerPixels.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::window::PhoneWindow;
using kvtest::DisplayServerPixels;

namespace {

// Pixels that differ between what the display server shows and a picture of
// the same size (a PNG the window wrote), in the rows [top, bottom).
int differing(const DisplayServerPixels& shown, const std::string& png, int top, int bottom) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
    EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS) << png;
    EXPECT_EQ(cairo_image_surface_get_width(picture), shown.width);
    EXPECT_EQ(cairo_image_surface_get_height(picture), shown.height);
    int count = -1;
    if (cairo_image_surface_get_width(picture) == shown.width &&
        cairo_image_surface_get_height(picture) == shown.height) {
        count = 0;
        const unsigned char* data = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
                count += p != shown.at(x, y);
            }
    }
    cairo_surface_destroy(picture);
    return count;
}

int differing(const DisplayServerPixels& a, const DisplayServerPixels& b, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < a.width; ++x) count += a.at(x, y) != b.at(x, y);
    return count;
}

// A window at zoom 1 over a tree with a few small parts that change.
class DisplayServerTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(std::getenv("DISPLAY")) << "the window tests need a display: run them under xvfb-run -a";
        Application::Current().setStatusBarHidden(true);
        window = std::make_shared<Window>(Screen::Current().bounds());
        window->setBackgroundColor(Color::white());
        badge = std::make_shared<View>(Rect{284, 12, 24, 24});
        badge->setBackgroundColor(Color::rgb(0, 0, 255));
        window->addSubview(badge);
        label = std::make_shared<Label>(Rect{20, 260, 280, 40});
        label->setBackgroundColor(Color::white());
        label->setText("Balance");
        window->addSubview(label);
        footer = std::make_shared<View>(Rect{0, 540, 320, 20});
        footer->setBackgroundColor(Color::rgb(200, 200, 200));
        window->addSubview(footer);
        window->makeKeyAndVisible();
        PhoneWindow::Options options;
        options.zoom = 1;
        phone = PhoneWindow::open(options);
        ASSERT_NE(phone, nullptr);
        ASSERT_TRUE(kvtest::keepShownWhenCovered(SDL_GetWindowFromID(phone->windowId())))
            << "the display server keeps no covered window's pixels";
        phone->pumpEvents();  // the window's own start-up events
    }
    void TearDown() override {
        phone.reset();
        Window::clearKeyWindow();
        Application::Current().reset();
        AppTest::TearDown();
    }

    DisplayServerPixels shown() {
        auto pixels = kvtest::shownByDisplayServer(SDL_GetWindowFromID(phone->windowId()));
        EXPECT_TRUE(pixels) << "the display server's image of the window could not be read";
        return pixels ? *pixels : DisplayServerPixels{};
    }
    // Paints the whole tree, shows it, and answers the PNG of that paint.
    std::string wholePaint(const std::string& name) {
        const std::string path = kv::files::join(kvtest::outputDirectory(), name + ".png");
        EXPECT_TRUE(phone->screenshot(path));
        return path;
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<View> badge;
    std::shared_ptr<Label> label;
    std::shared_ptr<View> footer;
    std::unique_ptr<PhoneWindow> phone;
};

}  // namespace

// A frame that paints a small area shows only the rows it crossed: what the
// display server shows after it, everywhere, is what a whole paint shows.
TEST_F(DisplayServerTest, AfterAPartialFrameTheDisplayShowsWhatAWholePaintShows) {
    EXPECT_TRUE(phone->displayTick());
    // What the desktop tells a new window (shown, exposed) may ask for a frame or two; then it rests.
    for (int i = 0; i < 10 && phone->displayTick(); ++i) {
    }
    {
        const auto first = shown();
        ASSERT_EQ(first.width, 320);
        ASSERT_EQ(first.height, 568);
        EXPECT_EQ(differing(first, wholePaint("display-first"), 0, 568), 0);
    }

    struct Change {
        const char* what;
        std::function<void()> make;
        int top, bottom;  // the rows it changes, in window pixels
    };
    const Change changes[] = {
        {"a label's text mid-screen", [&] { label->setText("12,500,000 IRR"); }, 260, 300},
        {"a badge at the top", [&] { badge->setBackgroundColor(Color::rgb(255, 0, 0)); }, 12, 36},
        {"a footer at the bottom", [&] { footer->setBackgroundColor(Color::rgb(0, 160, 0)); }, 540, 560},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        const auto before = shown();
        change.make();
        ASSERT_TRUE(phone->displayTick());
        // A partial frame: a few rows painted, and only those handed to the display.
        EXPECT_GT(phone->lastFrameRows(), 0);
        EXPECT_LE(phone->lastFrameRows(), 0.1);
        const auto after = shown();
        ASSERT_EQ(after.height, before.height);
        // The change reached the display, and nothing else moved.
        EXPECT_GT(differing(before, after, change.top, change.bottom), 0);
        EXPECT_EQ(differing(before, after, 0, change.top - 2), 0);
        EXPECT_EQ(differing(before, after, change.bottom + 2, after.height), 0);
        EXPECT_EQ(differing(after, wholePaint(std::string("display-whole-") + std::to_string(&change - changes)), 0,
                            after.height),
                  0);
    }
}
