// The paged screen: page order by language, the first-appearance set-up and
// the once-only jump, the half-width swipe rule, indicator taps and the
// deferred steps. Writes view-pano-*.png in both languages.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "tests/view/DemoScreens.h"

using namespace viewtest;

namespace {

// Each test runs once per language code given to the suite, "fa" or "en", and `persian` tells the
// two apart. The tests build a DemoPanoController with show, then drive it through its own
// callbacks or through the test driver.
class PanoTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The language is set before any screen is shown because the page order depends on it.
    // DemoPage is registered by name here, before show loads the screen's layout.
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        kv::ui::ClassRegistry::Current().registerClass<DemoPage>("DemoPage");
    }
    // The screen and the navigation controller are released before the base tear-down runs.
    void TearDown() override {
        screen.reset();
        nav.reset();
        ViewTest::TearDown();
    }
    // jumpOnAppear must be set before the controller reaches the window, because the jump is
    // decided on the first appearance. runUntilIdle lets that appearance finish before the page
    // count is checked.
    void show(bool jump = true) {
        screen = std::make_shared<DemoPanoController>();
        screen->jumpOnAppear = jump;
        nav = kv::ui::NavigationController::withRootViewController(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_EQ(screen->MyViews().size(), 3u);
    }
    // position is the place in MyViews, counted from the left, not the logical page, so in Persian
    // keyAt(0) is "C". The cast takes every page to be a DemoPage.
    std::string keyAt(int position) const {
        return std::static_pointer_cast<DemoPage>(screen->MyViews().at(static_cast<size_t>(position)))->key;
    }
    // Gives an empty key when there is no current page, so tests can compare it without a null
    // check.
    std::string currentKey() const {
        auto page = std::static_pointer_cast<DemoPage>(screen->CurrentPage());
        return page ? page->key : "";
    }
    // rfind with start 0 is a prefix test. It keeps the page-change entries in the order they were
    // traced and drops the lifecycle entries.
    std::vector<std::string> changes() const {
        std::vector<std::string> out;
        for (auto& t : screen->trace)
            if (t.rfind("onPageChanged", 0) == 0) out.push_back(t);
        return out;
    }
    // A page is exactly as wide as the scroller's frame, and the expected offsets and frames below
    // are built from this width.
    double width() const { return screen->MyScroller()->frame().width(); }
    // A finger moving the content to `x` (the drag clears the flag first).
    void dragTo(double x) {
        // Calling the drag start by hand makes the following offset change count as a finger move
        // rather than a move made by the controller.
        screen->scrollViewWillBeginDragging(*screen->MyScroller());
        screen->MyScroller()->setContentOffset({x, 0}, false);
    }

    std::shared_ptr<DemoPanoController> screen;
    std::shared_ptr<kv::ui::NavigationController> nav;
    kv::ui::TestDriverInput driver;
};

}  // namespace

// In Persian the logical first page "A" sits at position 2, so CurrentPageIndex is a position, not
// a logical number.
TEST_P(PanoTest, FirstAppearanceShowsTheFirstLogicalPageWithItsTitleAndFooter) {
    show();
    const bool english = GetParam() == "en";
    // English lists A, B, C; Persian lists them from the right: C, B, A.
    EXPECT_EQ(keyAt(0) + keyAt(1) + keyAt(2), english ? "ABC" : "CBA");
    EXPECT_EQ(screen->MyPager()->numberOfPages(), 3);
    EXPECT_EQ(screen->MyScroller()->contentSize().width, 3 * width());
    // Pages sit edge to edge: with a width of 320 the x values are 0, 320 and 640.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(screen->MyViews()[i]->frame().x(), i * width());
    EXPECT_EQ(currentKey(), "A");
    EXPECT_EQ(screen->CurrentPageIndex(), english ? 0 : 2);
    EXPECT_EQ(screen->MyHeaderText()->text(), tr(kDemoTexts, "Demo.Page.A", persian));
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    EXPECT_TRUE(screen->MyFooterItemB()->isHidden());
    EXPECT_FALSE(screen->MyFooterItemD()->isHidden());
    // Persian jumps to position 2 and announces it; English starts there and does not.
    EXPECT_EQ(changes(), english ? std::vector<std::string>{} : std::vector<std::string>{"onPageChanged 2"});
    // Every page got its load hook once, in page order, before the appearance hooks.
    auto loads = std::count_if(screen->trace.begin(), screen->trace.end(),
                               [](auto& t) { return t.find("onViewDidLoad") != std::string::npos; });
    EXPECT_EQ(loads, 3);
    // Entries 0 to 2 are the three load hooks, so entry 3 is the first appearance hook, and it
    // belongs to the leftmost page.
    EXPECT_EQ(screen->trace.at(0), keyAt(0) + ".onViewDidLoad");
    EXPECT_EQ(screen->trace.at(3), keyAt(0) + ".onViewWillAppear");
    shoot("pano-first-page");
    // The paged screen refuses landscape.
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(kv::ui::InterfaceOrientation::LandscapeRight));
}

TEST_P(PanoTest, ComingBackLeavesThePageTheCustomerChose) {
    show();
    // One page towards "B": +1 takes English from position 0 to 1, and -1 takes Persian from
    // position 2 to 1.
    driver.page(screen->MyScroller(), GetParam() == "en" ? 1 : -1);
    EXPECT_EQ(currentKey(), "B");
    // Pushing another screen and popping it makes this screen disappear and appear again without
    // loading again. That is why "B" sees exactly one disappearance and one load.
    nav->pushViewController(std::make_shared<DemoPanoController>(), false);
    nav->popViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_EQ(currentKey(), "B") << "the once-only jump does not run again";
    EXPECT_EQ(std::count(screen->trace.begin(), screen->trace.end(), "B.onViewDidDisappear"), 1);
    EXPECT_EQ(std::count(screen->trace.begin(), screen->trace.end(), "B.onViewDidLoad"), 1);
}

// With w = 320 the steps run 159→0, 160→1, 159→0, 480→2, 960→2 (clamped), -320→0 and 320→1. The
// 960 step stays on page 2 and announces nothing, which leaves five changes.
TEST_P(PanoTest, SwipeChangesThePageWhenTheNextIsMoreThanHalfInView) {
    show(false);
    screen->trace.clear();
    const double w = width();
    struct Step {
        double x;
        int page;
    } steps[] = {{w / 2 - 1, 0}, {w / 2, 1}, {w / 2 - 1, 0}, {w * 1.5, 2}, {w * 3, 2}, {-w, 0}, {w, 1}};
    for (auto& s : steps) {
        dragTo(s.x);
        EXPECT_EQ(screen->CurrentPageIndex(), s.page) << "x = " << s.x;
        EXPECT_EQ(screen->MyPager()->currentPage(), s.page) << "x = " << s.x;
    }
    EXPECT_EQ(changes(), (std::vector<std::string>{"onPageChanged 1", "onPageChanged 0", "onPageChanged 2",
                                                   "onPageChanged 0", "onPageChanged 1"}));
    // While the controller moves the pages itself, movements are not page changes.
    screen->setRotating(true);
    screen->MyScroller()->setContentOffset({0, 0}, false);
    EXPECT_EQ(screen->CurrentPageIndex(), 1);
    screen->setRotating(false);
}

// A zero-width scroller is checked first and then an empty page list. Neither may produce a page
// change, and with no pages CurrentPage is null.
TEST_P(PanoTest, NoPageChangeWithoutWidthOrPages) {
    show(false);
    screen->trace.clear();
    auto scroller = screen->MyScroller();
    scroller->setFrame({0, 44, 0, 440});
    dragTo(100);
    EXPECT_TRUE(changes().empty());
    scroller->setFrame({0, 44, 320, 440});
    screen->MyViews().clear();
    dragTo(400);
    EXPECT_TRUE(changes().empty());
    EXPECT_EQ(screen->CurrentPage(), nullptr);
}

TEST_P(PanoTest, JumpsRespectTheOnceFlagAndTheRange) {
    show(false);
    screen->trace.clear();
    // Both 3 and -1 fall outside the three pages and are ignored, so the index stays at 0.
    screen->setPageTo(3, false);
    screen->setPageTo(-1, false);
    EXPECT_EQ(screen->CurrentPageIndex(), 0);
    // This once-only jump moves nothing, yet it uses up the once, so the jump to 2 that follows is
    // ignored.
    screen->setPageTo(0, true);
    EXPECT_TRUE(changes().empty()) << "a jump to the page shown moves nothing and tells nothing";
    screen->setPageTo(2, true);
    EXPECT_EQ(screen->CurrentPageIndex(), 0) << "a second once-only jump does nothing";
    // A plain jump moves at once and sets IsPageControlUsed. After it, a once-only jump takes
    // effect again.
    screen->setPageTo(1, false);
    EXPECT_EQ(screen->CurrentPageIndex(), 1);
    EXPECT_TRUE(screen->IsPageControlUsed());
    screen->setPageTo(2, true);
    EXPECT_EQ(screen->CurrentPageIndex(), 2) << "a jump without once clears the flag";
}

// Three changes are expected in all: 0→1, 1→2 and 2→1. The third nextPage, at the last page, adds
// none.
TEST_P(PanoTest, StepsMoveWithAnimationAndTheIndexFollowsWhenItEnds) {
    show(false);
    screen->trace.clear();
    screen->backPage();
    EXPECT_EQ(screen->MyPager()->currentPage(), 0) << "nothing before the first page";
    screen->nextPage();
    EXPECT_EQ(screen->MyPager()->currentPage(), 1);
    EXPECT_EQ(screen->CurrentPageIndex(), 0) << "the index waits for the animation";
    EXPECT_EQ(currentKey(), keyAt(0));
    EXPECT_TRUE(changes().empty());
    driver.settle();
    EXPECT_EQ(screen->CurrentPageIndex(), 1);
    EXPECT_EQ(changes(), std::vector<std::string>{"onPageChanged 1"}) << "once, when the animation ends";
    EXPECT_EQ(screen->MyHeaderText()->text(), tr(kDemoTexts, "Demo.Page.B", persian));
    screen->nextPage();
    driver.settle();
    screen->nextPage();
    driver.settle();
    EXPECT_EQ(screen->CurrentPageIndex(), 2) << "nothing beyond the last page";
    screen->backPage();
    driver.settle();
    EXPECT_EQ(screen->CurrentPageIndex(), 1);
    EXPECT_EQ(changes().size(), 3u);
}

// The indicator's box is turned into window coordinates (a null target view) so the tap lands 10
// points inside its right edge. The index updates at the tap, and settle only moves the content to
// one page width.
TEST_P(PanoTest, IndicatorTapAnnouncesAtOnceAndTheMoveAddsNothing) {
    show(false);
    screen->trace.clear();
    auto pager = screen->MyPager();
    // A tap on the indicator's right half moves it one page on.
    const auto box = pager->convertRectToView(pager->bounds(), nullptr);
    ASSERT_TRUE(driver.tapAt({box.maxX() - 10, box.midY()}));
    EXPECT_EQ(screen->CurrentPageIndex(), 1);
    driver.settle();
    EXPECT_EQ(changes(), std::vector<std::string>{"onPageChanged 1"});
    EXPECT_EQ(screen->MyScroller()->contentOffset().x, width());
    EXPECT_TRUE(screen->IsPageControlUsed());
    screen->scrollViewWillBeginDragging(*screen->MyScroller());
    EXPECT_FALSE(screen->IsPageControlUsed()) << "the next drag clears the flag";
}

// Replacing the navigation controller drops the last outside reference. The weak pointers then
// show that neither the screen nor its first page is kept alive by a cycle.
TEST_P(PanoTest, AScreenPoppedIsFreedWithItsPages) {
    show();
    std::weak_ptr<DemoPanoController> weakScreen = screen;
    std::weak_ptr<VWBaseView> weakPage = screen->MyViews().front();
    auto root = std::make_shared<DemoPanoController>();
    nav = kv::ui::NavigationController::withRootViewController(root);
    window->setRootViewController(nav);
    screen.reset();
    driver.runUntilIdle();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPage.expired());
}

// gtest registers every TEST_P of the suite wherever it stands in the file, so the tests below
// also run in both languages.
INSTANTIATE_TEST_SUITE_P(Languages, PanoTest, ::testing::Values("fa", "en"));

// Turning upright at width 300 gives a content size of 3 × 300 = 900 and puts page 2 at x = 600.
// Page 1 stays shown at offset 1 × 300 = 300, no change is announced, and the rotating flag is
// cleared by didRotate.
TEST_P(PanoTest, TurningBackUprightLaysThePagesOutAgainWithoutAPageChange) {
    show(false);
    dragTo(width());
    screen->trace.clear();
    auto scroller = screen->MyScroller();
    screen->willRotateToInterfaceOrientation(kv::ui::InterfaceOrientation::Portrait, 0.3);
    scroller->setFrame({0, 44, 300, 440});
    screen->willAnimateRotationToInterfaceOrientation(kv::ui::InterfaceOrientation::Portrait, 0.3);
    screen->didRotateFromInterfaceOrientation(kv::ui::InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(scroller->contentSize(), (kv::ui::Size{900, 440}));
    EXPECT_EQ(screen->MyViews()[2]->frame(), (kv::ui::Rect{600, 0, 300, 440}));
    EXPECT_EQ(scroller->contentOffset().x, 300);
    EXPECT_TRUE(changes().empty());
    EXPECT_FALSE(screen->Rotating());
}

// The form is appended to MyViews so the keyboard button reaches its field. The button's handler
// is called directly with no sender.
TEST_P(PanoTest, KeyboardButtonHidesTheKeyboardOfTheFormPages) {
    show(false);
    auto form = std::make_shared<VWFormView>();
    auto field = std::make_shared<ZNTextField>(kv::ui::Rect{10, 10, 200, 30});
    form->addSubview(field);
    window->addSubview(form);
    field->setEventHandler(form);
    screen->MyViews().push_back(form);
    ASSERT_TRUE(driver.focus(field));
    screen->btnKeyboard_clicked(nullptr);
    EXPECT_FALSE(field->isFirstResponder());
}
