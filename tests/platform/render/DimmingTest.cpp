// The dimming behind alerts and action sheets: each pixel under it is dimmed
// once, whether the window paints the whole picture or only what changed
// over the picture it shows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "tests/platform/render/Pixels.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::render::Renderer;
using rendertest::Pixel;
using rendertest::pixelAt;

namespace {

constexpr double kScale = 2;
// The header's ends and the bottom bar: nothing in them changes while the alert is up.
const Color kHeader = Color::rgb(40, 130, 200);
const Color kBar = Color::rgb(200, 160, 60);

ViewPtr box(const Rect& frame, const Color& color) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(color);
    return v;
}

class DimmingTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Application::Current().setStatusBarHidden(true);
        window = std::make_shared<Window>(Rect{0, 0, 320, 568});
        window->setBackgroundColor(Color::white());
        window->addSubview(box({0, 0, 320, 44}, Color::rgb(90, 90, 90)));
        window->addSubview(box({0, 0, 43, 44}, kHeader));
        window->addSubview(box({277, 0, 43, 44}, kHeader));
        window->addSubview(box({0, 525, 320, 43}, kBar));
        label = std::make_shared<Label>(Rect{20, 120, 280, 40});
        label->setText("12,500,000 IRR");
        window->addSubview(label);
        window->makeKeyAndVisible();
        DisplayMarks::Current().setShownRoot(window.get());
    }
    void TearDown() override {
        ButtonPanel::removeAllPanels();
        DisplayMarks::Current().clear();
        DisplayMarks::Current().setShownRoot(nullptr);
        Window::clearKeyWindow();
        Application::Current().reset();
        AppTest::TearDown();
    }

    // What the window does each frame: paints only the marked areas over the
    // picture it shows (all of it when all is marked), then clears the marks.
    void paintMarked(cairo_surface_t* shown) {
        auto& marks = DisplayMarks::Current();
        window->layoutIfNeeded();
        cairo_t* cr = cairo_create(shown);
        if (!marks.isAll()) Renderer::clipToAreas(cr, marks.areas(), kScale, kScale);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_scale(cr, kScale, kScale);
        renderer.draw(cr, *window);
        cairo_destroy(cr);
        cairo_surface_flush(shown);
        marks.clear();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Label> label;
    Renderer renderer;
};

bool samePixel(const Pixel& a, const Pixel& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// The colour under the dim layer once: the layer is black at 0.45.
bool dimmedOnce(const Pixel& dimmed, const Pixel& plain) {
    auto once = [](int dim, int was) { return std::abs(dim - was * 0.55) <= 1.5; };
    return once(dimmed.r, plain.r) && once(dimmed.g, plain.g) && once(dimmed.b, plain.b);
}

}  // namespace

TEST_F(DimmingTest, AnyPanelOverTheScreenDimsEachPixelOnceInPartialAndWholePaints) {
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    const std::vector<Case> cases = {
        {"an alert", [] { std::make_shared<AlertView>("", "The data cannot be stored.", nullptr, "OK")->show(); }},
        {"two alerts queued",
         [] {
             std::make_shared<AlertView>("", "The data cannot be stored.", nullptr, "OK")->show();
             std::make_shared<AlertView>("", "Type the second password.", nullptr, "OK")->show();
         }},
        {"an action sheet",
         [this] {
             auto sheet = std::make_shared<ActionSheet>();
             sheet->addButtonWithTitle("Transfer");
             sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
             sheet->showInView(window);
         }},
    };
    const Pixel headerEnd{40, 130, 200, 255};
    const Pixel bar{200, 160, 60, 255};
    const int headerX[] = {10 * 2, 300 * 2};
    const int headerY = 20 * 2, barY = 545 * 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->setText("12,500,000 IRR");
        auto shown = renderer.render(*window, kScale);
        for (int x : headerX) ASSERT_TRUE(samePixel(pixelAt(shown.get(), x, headerY), headerEnd));
        DisplayMarks::Current().clear();

        c.show();
        paintMarked(shown.get());
        // Then what lies under the dimming changes, twice: each frame paints
        // that label's area only.
        label->setText("9,800,000 IRR");
        ASSERT_FALSE(DisplayMarks::Current().isAll());
        paintMarked(shown.get());
        label->setText("7,100,000 IRR");
        paintMarked(shown.get());

        auto whole = renderer.render(*window, kScale);
        int differing = 0;
        const int w = cairo_image_surface_get_width(whole.get()), h = cairo_image_surface_get_height(whole.get());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!samePixel(pixelAt(shown.get(), x, y), pixelAt(whole.get(), x, y))) ++differing;
        EXPECT_EQ(differing, 0);
        for (int x : headerX) {
            EXPECT_TRUE(dimmedOnce(pixelAt(shown.get(), x, headerY), headerEnd)) << x;
            EXPECT_TRUE(dimmedOnce(pixelAt(whole.get(), x, headerY), headerEnd)) << x;
        }
        // The sheet covers the bottom bar itself.
        if (!ActionSheet::topSheet()) {
            EXPECT_TRUE(dimmedOnce(pixelAt(shown.get(), 160 * 2, barY), bar));
            EXPECT_TRUE(dimmedOnce(pixelAt(whole.get(), 160 * 2, barY), bar));
        }
        ButtonPanel::removeAllPanels();
    }
}
