// The screen bases fit their layout to the view they are given: with the
// status bar shown or hidden, on the tall and the short screen, the header
// stays at the top, the footer sits at the bottom and the scroller (with the
// page indicator under it) takes the height between; pages take the
// scroller's height.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "tests/view/DemoScreens.h"
#include "tests/view/ViewTestSupport.h"

namespace {

using kv::ui::Rect;
using viewtest::DemoFormController;
using viewtest::DemoPanoController;
using viewtest::ViewTest;

struct FitCase {
    const char* name;
    double screenHeight;
    bool statusBarHidden;
    double viewHeight;
};

class ScreenFitTest : public ViewTest, public ::testing::WithParamInterface<FitCase> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage("en");
        kv::ui::ClassRegistry::Current().registerClass<viewtest::DemoPage>("DemoPage");
        kv::ui::ClassRegistry::Current().registerClass<viewtest::DemoFormView>("DemoFormView");
        kv::ui::Screen::Current().setMetrics(2.0, {320, GetParam().screenHeight});
        kv::ui::LayoutLoader::clearCache();
        kv::ui::Application::Current().setStatusBarHidden(GetParam().statusBarHidden);
        window = std::make_shared<kv::ui::Window>(kv::ui::Screen::Current().bounds());
        window->makeKeyAndVisible();
        window->setTextDirection(kv::ui::TextDirection::LeftToRight);
    }
    void TearDown() override {
        nav.reset();
        ViewTest::TearDown();
    }

    void show(const std::shared_ptr<VWBaseViewController>& screen) {
        nav = kv::ui::NavigationController::withRootViewController(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
    }

    // Header on top, footer at the bottom of the view, the scroller from
    // the header down to `scrollerBottom`.
    void expectFitted(VWBaseViewController& screen, const kv::ui::View& scroller, double scrollerBottom) {
        const double height = GetParam().viewHeight;
        EXPECT_EQ(screen.view()->frame().height(), height);
        EXPECT_EQ(screen.MyHeader()->frame(), (Rect{0, 0, 320, 44}));
        EXPECT_EQ(screen.MyFooter()->frame(), (Rect{0, height - 44, 320, 44}));
        EXPECT_EQ(scroller.frame(), (Rect{0, 44, 320, scrollerBottom - 44}));
    }

    std::shared_ptr<kv::ui::NavigationController> nav;
};

TEST_P(ScreenFitTest, AFormScreenFillsItsViewAndItsPageTheScroller) {
    auto screen = std::make_shared<DemoFormController>();
    show(screen);
    const double height = GetParam().viewHeight;
    expectFitted(*screen, *screen->MyScroller(), height - 44);
    ASSERT_TRUE(screen->page);
    EXPECT_EQ(screen->page->frame().height(), height - 88);
    EXPECT_EQ(screen->page->MyScroller()->frame().height(), height - 88) << "the page's own scroller follows it";
    shoot(std::string("fit-form-") + GetParam().name);

    // Coming back after another screen keeps the fitted frames.
    nav->pushViewController(std::make_shared<DemoFormController>(), false);
    nav->popViewControllerAnimated(false);
    kv::RunLoop::Current().runUntilIdle();
    expectFitted(*screen, *screen->MyScroller(), height - 44);
    EXPECT_EQ(screen->page->MyScroller()->frame().height(), height - 88);
}

// A screen that lays a full-height overlay (hidden, like the progress
// overlay) over its layout once the layout has loaded.
class OverlaidPanoController : public DemoPanoController {
public:
    void viewDidLoad() override {
        DemoPanoController::viewDidLoad();
        auto overlay = std::make_shared<kv::ui::View>(kv::ui::Screen::Current().bounds());
        overlay->setHidden(true);
        view()->addSubview(overlay);
    }
};

TEST_P(ScreenFitTest, APagedScreenFillsItsViewWithTheIndicatorAboveTheFooter) {
    // The overlay, taller than anything in the layout, must not take the
    // scroller's place as the part that stretches.
    auto screen = std::make_shared<OverlaidPanoController>();
    show(screen);
    const double height = GetParam().viewHeight;
    expectFitted(*screen, *screen->MyScroller(), height - 64);
    EXPECT_EQ(screen->MyPager()->frame(), (Rect{0, height - 64, 320, 20}));
    ASSERT_EQ(screen->MyViews().size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(screen->MyViews()[i]->frame(), (Rect{320.0 * static_cast<double>(i), 0, 320, height - 108}));
    EXPECT_EQ(screen->MyScroller()->contentSize(), (kv::ui::Size{960, height - 108}));
    shoot(std::string("fit-pano-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(FitCase{"tall-no-status-bar", 568, true, 568},
                                           FitCase{"tall-status-bar", 568, false, 548},
                                           FitCase{"short-no-status-bar", 480, true, 480},
                                           FitCase{"short-status-bar", 480, false, 460}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (auto& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

}  // namespace
