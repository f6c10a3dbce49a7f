/*
 * Tests for basic controls: how a button picks its title and colour per state, when it sends touch
 * events, how images load by name from a temporary bundle, and the behaviour of image views,
 * activity indicators and a progress overlay. pngHeader writes only the start of a PNG file, which
 * is enough for an image's pixel size to be read. For each test the fixture points the bundle
 * directory at a fresh folder under the test's data root and clears the image cache. TearDown
 * restores the saved bundle directory and the screen metrics so that later tests start from the
 * defaults.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressOverlay.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

// The start of a PNG file: signature and header chunk with the size.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string s("\x89PNG\r\n\x1a\n", 8);
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width and height are each written as four bytes, most significant first. A width of 30
    // becomes the bytes 0, 0, 0, 30.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0');  // checksum, not read
    return s;
}

class ControlsTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        savedBundle_ = kv::Paths::bundleDirectory();
        // dataRoot_ comes from the AppTest fixture. Images written by writeImage land in this
        // folder, which is the bundle used for lookups.
        bundle_ = kv::files::join(dataRoot_, "bundle");
        kv::files::createDirectories(bundle_);
        kv::Paths::setBundleDirectory(bundle_);
        // Cached images from an earlier test would otherwise be returned without reading the new
        // bundle.
        Image::clearCache();
    }
    void TearDown() override {
        Image::clearCache();
        Screen::Current().resetMetrics();
        kv::Paths::setBundleDirectory(savedBundle_);
        Window::clearKeyWindow();
        AppTest::TearDown();
    }
    void writeImage(const std::string& file, uint32_t w, uint32_t h) {
        ASSERT_TRUE(kv::files::writeAtomically(kv::files::join(bundle_, file), pngHeader(w, h)));
    }
    std::string savedBundle_, bundle_;
};

TEST_F(ControlsTest, ButtonLooksFallBackToNormal) {
    Button b;
    b.setTitle("Send");
    b.setTitle("Sending", ControlStateHighlighted);
    b.setTitleColor(Color::black());
    b.setTitleColor(Color::gray(), ControlStateDisabled);
    b.setTitle("On", ControlStateSelected);

    struct Case {
        unsigned state;
        const char* title;
    };
    // States with no title of their own fall back to the normal title, so Disabled gives "Send".
    // With Selected and Highlighted both set, the selected title "On" is expected rather than the
    // highlighted "Sending".
    for (auto c : {Case{ControlStateNormal, "Send"}, Case{ControlStateHighlighted, "Sending"},
                   Case{ControlStateDisabled, "Send"}, Case{ControlStateSelected, "On"},
                   Case{ControlStateSelected | ControlStateHighlighted, "On"}}) {
        EXPECT_EQ(b.titleForState(c.state), c.title) << c.state;
    }
    EXPECT_EQ(b.currentTitleColor(), Color::black());
    b.setEnabled(false);
    // Disabling the button makes its state exactly ControlStateDisabled, so the gray colour set
    // for that state is used.
    EXPECT_EQ(b.state(), ControlStateDisabled);
    EXPECT_EQ(b.currentTitleColor(), Color::gray());
    EXPECT_EQ(b.backgroundImageForState(ControlStateNormal), nullptr);
}

TEST_F(ControlsTest, TouchUpInsideOnlyWhenReleasedOverTheButton) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto b = std::make_shared<Button>(Rect{10, 10, 100, 40});
    window->addSubview(b);
    std::vector<std::string> events;
    b->addTarget([&](const kv::ObjectPtr& s) { events.push_back(s == b ? "inside" : "?"); }, ControlEventTouchUpInside);
    b->addTarget([&](const kv::ObjectPtr&) { events.push_back("outside"); }, ControlEventTouchUpOutside);
    // (20, 20) lies inside the button's frame (10, 10, 100, 40), while (200, 200) lies outside it.
    // The first press is released outside and the second inside, giving "outside" and then
    // "inside".
    window->touches().touchDown({20, 20});
    EXPECT_TRUE(b->isHighlighted());
    window->touches().touchMove({200, 200});
    EXPECT_FALSE(b->isHighlighted());
    window->touches().touchUp({200, 200});
    window->touches().touchDown({20, 20});
    window->touches().touchUp({21, 21});
    EXPECT_EQ(events, (std::vector<std::string>{"outside", "inside"}));
}

TEST_F(ControlsTest, ImagesComeFromTheBundleByName) {
    writeImage("ico-back.png", 30, 20);
    writeImage("confirm.png", 40, 30);
    writeImage("confirm@2x.png", 80, 60);
    Screen::Current().setMetrics(1.0, {320, 480});
    auto back = Image::named("ico-back.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), (Size{30, 20}));
    // Leaving out ".png" is expected to return the same cached pointer as the full name.
    EXPECT_EQ(Image::named("ico-back"), back) << "the type may be left out; images are kept";
    EXPECT_EQ(Image::named("confirm.png")->scale(), 1);

    // The cache is cleared before the scale changes. Without this, the 1x image already loaded
    // would be returned again.
    Image::clearCache();
    Screen::Current().setMetrics(2.0, {320, 568});
    auto retina = Image::named("confirm.png");
    EXPECT_EQ(retina->scale(), 2);
    // At scale 2 the 80×60 @2x file is chosen, and its size reads as 40×30, the pixel size divided
    // by the scale.
    EXPECT_EQ(retina->size(), (Size{40, 30})) << "sizes are in points";

    EXPECT_EQ(Image::named("missing.png"), nullptr);
    EXPECT_TRUE(log_.contains("WARNING: image not found: missing.png"));
    writeImage("bad.png", 0, 0);
    // A header that declares 0×0 pixels gives no image.
    EXPECT_EQ(Image::named("bad.png"), nullptr);
}

TEST_F(ControlsTest, StretchableImagesKeepTheirCaps) {
    writeImage("confirm.png", 41, 30);
    auto image = Image::named("confirm.png");
    ASSERT_TRUE(image);
    EXPECT_FALSE(image->isStretchable());
    auto caps = image->resizableImageWithCapInsets({0, 21, 0, 21});
    EXPECT_TRUE(caps->isStretchable());
    EXPECT_EQ(caps->capInsets(), (EdgeInsets{0, 21, 0, 21}));
    EXPECT_FALSE(image->isStretchable()) << "the original stays as it was";

    auto old = image->stretchableImageWithLeftCapWidth(21, 0);
    // The width is 41 and the left cap is 21, so the right cap is 41 − 21 − 1 = 19, leaving one
    // stretchable column. A top cap of 0 gives top and bottom insets of 0.
    EXPECT_EQ(old->capInsets(), (EdgeInsets{0, 21, 0, 19})) << "one point in the middle stretches; all the height";
    EXPECT_EQ(old->leftCapWidth(), 21);
    EXPECT_EQ(old->topCapHeight(), 0);
}

TEST_F(ControlsTest, ImageViewFromALayoutValueToleratesAMissingImage) {
    ImageView view;
    // setLayoutValue reports success even when the named image does not exist, leaving image()
    // null.
    EXPECT_TRUE(view.setLayoutValue("image", kv::Value("nothing.png")));
    EXPECT_EQ(view.image(), nullptr);
    EXPECT_FALSE(view.isUserInteractionEnabled());
}

TEST_F(ControlsTest, ActivityIndicatorHidesWhenStopped) {
    ActivityIndicatorView spinner;
    EXPECT_TRUE(spinner.isHidden());
    spinner.startAnimating();
    EXPECT_TRUE(spinner.isAnimating());
    EXPECT_FALSE(spinner.isHidden());
    spinner.setHidesWhenStopped(false);
    spinner.stopAnimating();
    // With hidesWhenStopped turned off, stopping leaves the spinner visible.
    EXPECT_FALSE(spinner.isHidden());
}

TEST_F(ControlsTest, ProgressOverlayIsHiddenUntilShownAndStaysInItsView) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    window->makeKeyAndVisible();
    auto screen = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto button = std::make_shared<Button>(Rect{10, 10, 100, 40});
    window->addSubview(screen);
    screen->addSubview(button);
    int taps = 0;
    button->addTarget([&](const kv::ObjectPtr&) { ++taps; }, ControlEventTouchUpInside);

    auto overlay = std::make_shared<ProgressOverlay>(screen);
    screen->addSubview(overlay);
    overlay->setDimBackground(true);
    overlay->setLabelText("Please wait");
    EXPECT_FALSE(overlay->isShowing());
    // Before it is shown, the overlay already takes the bounds of the view passed to its
    // constructor.
    EXPECT_EQ(overlay->frame(), screen->bounds());

    TestDriver driver(window);
    // This tap happens before the overlay shows, which makes taps 1. The final tap after hide()
    // makes it 2.
    EXPECT_TRUE(driver.tap(button));
    overlay->show(true);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_TRUE(overlay->indicator()->isAnimating());
    EXPECT_NE(driver.viewWithText("Please wait"), nullptr);
    EXPECT_FALSE(driver.tap(button)) << "the overlay takes the touches while it shows";
    overlay->hide(true);
    // Hiding keeps the overlay in its superview. Only its label disappears from what the driver
    // can find, and touches reach the button again.
    EXPECT_EQ(overlay->superview(), screen);
    EXPECT_EQ(driver.viewWithText("Please wait"), nullptr);
    EXPECT_TRUE(driver.tap(button));
    EXPECT_EQ(taps, 2);
}

}  // namespace
