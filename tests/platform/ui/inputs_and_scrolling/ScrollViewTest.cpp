#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TestDriverInput.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;
using inputtest::Journal;

namespace {

class Watcher : public kv::Object, public ScrollViewDelegate {
public:
    explicit Watcher(Journal& j) : j_(j) {}
    void scrollViewDidScroll(ScrollView& s) override {
        ++scrolls;
        offsets.push_back(s.contentOffset());
        if (j_.lines.empty() || j_.lines.back() != "scroll") j_.add("scroll");
    }
    void scrollViewWillBeginDragging(ScrollView&) override { j_.add("will-begin-dragging"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { j_.add("did-end-decelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { j_.add("did-end-scrolling-animation"); }
    int scrolls = 0;
    std::vector<Point> offsets;

private:
    Journal& j_;
};

class ScrollViewTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        window_ = makeWindow();
        // Three pages side by side.
        pager_ = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
        pager_->setContentSize({960, 400});
        pager_->setPagingEnabled(true);
        window_->addSubview(pager_);
        watcher_ = std::make_shared<Watcher>(journal_);
        pager_->setDelegate(watcher_);
    }

    // A long list over the pager, covered by one button as wide as its content.
    std::shared_ptr<ScrollView> makeList() {
        auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
        list->setContentSize({320, 10000});
        listButton_ = std::make_shared<Button>(Rect{0, 0, 320, 10000});
        listButton_->addTarget([this](const kv::ObjectPtr&) { ++listPresses_; }, ControlEventTouchUpInside);
        list->addSubview(listButton_);
        window_->addSubview(list);
        listWatcher_ = std::make_shared<Watcher>(journal_);
        list->setDelegate(listWatcher_);
        return list;
    }
    // A finger moving up the list by `distance` points in `moves` moves
    // `interval` seconds apart, lifted where it was after resting `rest` seconds.
    void moveUp(double distance, int moves, double interval, double rest, bool lift = true) {
        auto& d = window_->touches();
        d.touchDown({160, 350});
        for (int i = 1; i <= moves; ++i) {
            kv::RunLoop::Current().advance(interval);
            d.touchMove({160, 350 - distance * i / moves});
        }
        if (rest > 0) kv::RunLoop::Current().advance(rest);
        if (lift) d.touchUp({160, 350 - distance});
    }

    std::shared_ptr<Window> window_;
    std::shared_ptr<ScrollView> pager_;
    std::shared_ptr<Button> listButton_;
    int listPresses_ = 0;
    std::shared_ptr<Watcher> listWatcher_;
    Journal journal_;
    std::shared_ptr<Watcher> watcher_;
    TestDriverInput driver_;
};

TEST_F(ScrollViewTest, AnOffsetSetWithoutAnimationTellsInsideTheCallAndOnlyOnChange) {
    pager_->setContentOffset({320, 0});
    EXPECT_EQ(watcher_->scrolls, 1);
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(pager_->bounds().origin, (Point{320, 0}));
    pager_->setContentOffset({320, 0});
    EXPECT_EQ(watcher_->scrolls, 1);
    driver_.settle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"scroll"}));
}

TEST_F(ScrollViewTest, AnAnimatedOffsetMovesOnLaterTurnsAndEndsWithTheAnimationEnd) {
    pager_->setContentOffset({640, 0}, true);
    EXPECT_EQ(watcher_->scrolls, 0);
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(pager_->isScrollAnimating());
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(watcher_->scrolls, 0) << "time has not moved yet";
    kv::RunLoop::Current().advance(0.1);
    EXPECT_GT(watcher_->scrolls, 1);
    EXPECT_GT(pager_->contentOffset().x, 0);
    EXPECT_LT(pager_->contentOffset().x, 640);
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{640, 0}));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"scroll", "did-end-scrolling-animation"}));
    // The steps only go forward.
    for (size_t i = 1; i < watcher_->offsets.size(); ++i) EXPECT_GE(watcher_->offsets[i].x, watcher_->offsets[i - 1].x);
    // An animated move to where it already is tells nothing.
    journal_.clear();
    pager_->setContentOffset({640, 0}, true);
    driver_.settle();
    EXPECT_TRUE(journal_.lines.empty());
}

TEST_F(ScrollViewTest, AMoveWithoutAnimationStopsARunningAnimationSilently) {
    pager_->setContentOffset({640, 0}, true);
    kv::RunLoop::Current().advance(0.05);
    pager_->setContentOffset({320, 0});
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"scroll"}));
}

TEST_F(ScrollViewTest, ADragPagesAndEndsWithDeceleration) {
    ASSERT_TRUE(driver_.page(pager_, +1));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging", "scroll", "did-end-decelerating"}));
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_FALSE(pager_->isDragging());
    EXPECT_FALSE(pager_->isDecelerating());

    // Less than half a page slowly: back to the page it started on.
    journal_.clear();
    ASSERT_TRUE(driver_.drag(pager_, {-100, 0}));
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(journal_.lines.back(), "did-end-decelerating");
    // Back one page, and never past the ends.
    ASSERT_TRUE(driver_.page(pager_, -1));
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));
    journal_.clear();
    ASSERT_TRUE(driver_.page(pager_, -1));
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging"})) << "nothing moved";
}

TEST_F(ScrollViewTest, AQuickShortSwipeFlipsThePage) {
    auto& d = window_->touches();
    d.touchDown({200, 200});
    kv::RunLoop::Current().advance(0.01);
    d.touchMove({170, 200});
    kv::RunLoop::Current().advance(0.01);
    d.touchMove({140, 200});  // 3000 points a second
    d.touchUp({140, 200});
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
}

TEST_F(ScrollViewTest, ASmallMoveIsNoDragAndAFixedAxisPassesTheTouchOn) {
    // An inner vertical list inside the horizontal pager.
    auto inner = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    inner->setContentSize({320, 1000});
    pager_->addSubview(inner);
    auto innerWatcher = std::make_shared<Watcher>(journal_);
    inner->setDelegate(innerWatcher);

    ASSERT_TRUE(driver_.drag(inner, {5, 5}));
    EXPECT_TRUE(journal_.lines.empty());

    ASSERT_TRUE(driver_.drag(inner, {0, -150}));
    EXPECT_EQ(inner->contentOffset(), (Point{0, 150}));
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));
    EXPECT_EQ(watcher_->scrolls, 0);

    // Sideways, the inner list cannot move: the pager takes the drag.
    ASSERT_TRUE(driver_.drag(inner, {-200, 0}));
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(inner->contentOffset(), (Point{0, 150}));

    // A drag stops at the content's end.
    pager_->setContentOffset({0, 0});
    ASSERT_TRUE(driver_.drag(inner, {0, -2000}, 4));
    EXPECT_EQ(inner->contentOffset(), (Point{0, 600}));
    // With scrolling off nothing moves.
    inner->setScrollEnabled(false);
    pager_->setScrollEnabled(false);
    journal_.clear();
    ASSERT_TRUE(driver_.drag(inner, {0, 300}));
    ASSERT_TRUE(driver_.drag(inner, {300, 0}));
    EXPECT_TRUE(journal_.lines.empty());
}

TEST_F(ScrollViewTest, ADragThatStartsOnAButtonTurnsThePageAndATapStillPresses) {
    // A menu page: a wide button inside a vertical list inside the pager.
    auto inner = std::make_shared<ScrollView>(Rect{0, 0, 320, 400});
    inner->setContentSize({320, 400});
    pager_->addSubview(inner);
    auto button = std::make_shared<Button>(Rect{10, 150, 300, 100});
    inner->addSubview(button);
    int pressed = 0, cancelled = 0;
    button->addTarget([&](const kv::ObjectPtr&) { ++pressed; }, ControlEventTouchUpInside | ControlEventTouchUpOutside);
    button->addTarget([&](const kv::ObjectPtr&) { ++cancelled; }, ControlEventTouchCancel);

    // The button's middle is (160, 200) in the window.
    auto swipe = [&](double dx, double dy) {
        auto& d = window_->touches();
        d.touchDown({160, 200});
        for (int i = 1; i <= 10; ++i) {
            kv::RunLoop::Current().advance(0.05);
            d.touchMove({160 + dx * i / 10, 200 + dy * i / 10});
        }
        d.touchUp({160 + dx, 200 + dy});
        driver_.settle();
    };
    swipe(-200, 0);
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(pressed, 0);
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(button->isHighlighted());

    // Back, and a tap on the button is the button's alone.
    pager_->setContentOffset({0, 0});
    journal_.clear();
    ASSERT_TRUE(driver_.tap(button));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));
    EXPECT_TRUE(journal_.lines.empty());
    // A small move inside the button is still a press.
    swipe(4, 3);
    EXPECT_EQ(pressed, 2);
}

TEST_F(ScrollViewTest, AFlickedListGlidesSlowingDownAndStopsOnceOnAWholePoint) {
    auto list = makeList();
    auto& loop = kv::RunLoop::Current();
    moveUp(200, 5, 0.02, 0);  // 2,000 points a second as it lifts
    const double released = list->contentOffset().y;
    EXPECT_TRUE(list->isDecelerating());
    EXPECT_TRUE(list->isScrollIndicatorShown());
    loop.advance(0.2);
    const double a = list->contentOffset().y;
    loop.advance(0.2);
    const double b = list->contentOffset().y;
    EXPECT_GT(a - released, 0);
    EXPECT_GT(b - a, 0);
    EXPECT_LT(b - a, a - released) << "it slows down";
    loop.advance(5);
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_FALSE(list->isScrollIndicatorShown());
    const double rest = list->contentOffset().y;
    // Its speed falls to a thousandth in about 3.5 s: it went about half of
    // its speed a second.
    EXPECT_NEAR(rest - released, 2000 / (-1000 * std::log(ScrollView::kDecelerationRate)), 15);
    EXPECT_EQ(rest, std::round(rest));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging", "scroll", "did-end-decelerating"}));
    for (size_t i = 1; i < listWatcher_->offsets.size(); ++i)
        EXPECT_GE(listWatcher_->offsets[i].y, listWatcher_->offsets[i - 1].y);
    EXPECT_EQ(listPresses_, 0);
    EXPECT_EQ(pager_->contentOffset(), (Point{0, 0}));

    // Flicked towards its end, it stops there and tells it once.
    journal_.clear();
    list->setContentOffset({0, 9000});
    moveUp(200, 5, 0.02, 0);
    loop.advance(5);
    EXPECT_EQ(list->contentOffset(), (Point{0, 9600}));
    EXPECT_EQ(journal_.lines,
              (std::vector<std::string>{"scroll", "will-begin-dragging", "scroll", "did-end-decelerating"}));
    // At the end already, a flick on towards it glides nowhere.
    journal_.clear();
    moveUp(200, 5, 0.02, 0);
    EXPECT_FALSE(list->isDecelerating());
    loop.advance(5);
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging"}));
}

TEST_F(ScrollViewTest, AFingerOnAGlidingListStopsItAndPressesNothing) {
    auto list = makeList();
    auto& loop = kv::RunLoop::Current();
    moveUp(200, 5, 0.02, 0);
    loop.advance(0.3);
    ASSERT_TRUE(list->isDecelerating());
    auto& marks = DisplayMarks::Current();
    marks.clear();  // as a frame painted them
    auto& d = window_->touches();
    d.touchDown({160, 200});
    const double stopped = list->contentOffset().y;
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_TRUE(list->needsDisplay()) << "its indicator goes";
    d.touchUp({160, 200});
    loop.advance(3);
    EXPECT_EQ(list->contentOffset().y, stopped);
    EXPECT_EQ(listPresses_, 0) << "the finger that stops a glide is no tap";
    EXPECT_FALSE(listButton_->isHighlighted());
    EXPECT_EQ(journal_.lines.back(), "scroll") << "a stopped glide tells no end";
    // At rest, a tap is the button's again.
    ASSERT_TRUE(driver_.tapAt({160, 200}));
    EXPECT_EQ(listPresses_, 1);
}

TEST_F(ScrollViewTest, AReleasedDragMarksTheListSoItsIndicatorGoes) {
    auto list = makeList();
    auto& marks = DisplayMarks::Current();
    struct Case {
        const char* name;
        double interval, rest;
        bool cancelled;
    };
    for (const Case& c : {Case{"rested, then lifted", 0.05, 0.5, false}, Case{"all at once", 0, 0, false},
                          Case{"cancelled", 0.05, 0, true}}) {
        list->setContentOffset({0, 0});
        moveUp(150, 5, c.interval, c.rest, false);
        ASSERT_TRUE(list->isDragging()) << c.name;
        EXPECT_TRUE(list->isScrollIndicatorShown()) << c.name;
        marks.clear();  // the frame that shows the drag's last step
        if (c.cancelled) window_->touches().touchCancel();
        else window_->touches().touchUp({160, 200});
        EXPECT_FALSE(list->isDecelerating()) << c.name << ": nothing to glide";
        EXPECT_FALSE(list->isScrollIndicatorShown()) << c.name;
        EXPECT_TRUE(list->needsDisplay()) << c.name << ": no frame would take the indicator away";
        EXPECT_EQ(list->contentOffset().y, 150) << c.name;
    }
    EXPECT_EQ(listPresses_, 0);
}

TEST_F(ScrollViewTest, AWheelMovesAListWithinItsContentAndTurnsAPageARun) {
    auto& loop = kv::RunLoop::Current();
    auto list = makeList();
    // A list: by the delta, held within the content, only along its axis.
    EXPECT_TRUE(list->scrollByWheel({0, 40}));
    EXPECT_EQ(list->contentOffset(), (Point{0, 40}));
    EXPECT_TRUE(list->isScrollIndicatorShown());
    EXPECT_TRUE(list->scrollByWheel({0, -100}));
    EXPECT_EQ(list->contentOffset(), (Point{0, 0}));
    EXPECT_FALSE(list->scrollByWheel({40, 0})) << "it cannot move sideways";
    EXPECT_FALSE(list->scrollByWheel({0, 0}));
    list->setContentOffset({0, 9590});
    EXPECT_TRUE(list->scrollByWheel({0, 40}));
    EXPECT_EQ(list->contentOffset(), (Point{0, 9600}));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging", "scroll"})) << "one run";
    // The run ends after a pause: the indicator goes, and the list is marked for it.
    DisplayMarks::Current().clear();
    loop.advance(ScrollView::kWheelRunGap + 0.05);
    EXPECT_FALSE(list->isScrollIndicatorShown());
    EXPECT_TRUE(list->needsDisplay());
    list->removeFromSuperview();

    // The pager: one page a run, however many turns it has.
    journal_.clear();
    EXPECT_FALSE(pager_->scrollByWheel({0, 40}));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pager_->scrollByWheel({40, 0}));
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"will-begin-dragging", "scroll", "did-end-decelerating"}));
    // A touchpad's small steps add up before the page turns.
    loop.advance(ScrollView::kWheelRunGap + 0.05);
    EXPECT_TRUE(pager_->scrollByWheel({5, 0}));
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{320, 0}));
    for (int i = 0; i < 4; ++i) pager_->scrollByWheel({5, 0});
    driver_.settle();
    EXPECT_EQ(pager_->contentOffset(), (Point{640, 0}));
    // Back, and never past the first page.
    for (int page : {320, 0, 0}) {
        loop.advance(ScrollView::kWheelRunGap + 0.05);
        pager_->scrollByWheel({-40, 0});
        driver_.settle();
        EXPECT_EQ(pager_->contentOffset(), (Point{static_cast<double>(page), 0}));
    }
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesAsLittleAsNeeded) {
    auto list = std::make_shared<ScrollView>(Rect{0, 0, 320, 200});
    list->setContentSize({320, 1000});
    struct Case {
        Rect rect;
        double expected;
    };
    for (auto c : std::vector<Case>{{{0, 100, 320, 50}, 0},        // already in view
                                    {{0, 300, 320, 50}, 150},      // below: bottom edges meet
                                    {{0, 100, 320, 50}, 100},      // above: top edges meet
                                    {{0, 950, 320, 100}, 800},     // held within the content
                                    {{0, 400, 320, 400}, 400}}) {  // taller than the view: its top
        list->scrollRectToVisible(c.rect, false);
        EXPECT_EQ(list->contentOffset().y, c.expected) << toString(c.rect);
    }
}

TEST_F(ScrollViewTest, APageIndicatorTapStepsTowardsTheTappedSide) {
    auto dots = std::make_shared<PageControl>(Rect{100, 420, 120, 36});
    window_->addSubview(dots);
    dots->setNumberOfPages(3);
    int changes = 0;
    dots->addTarget([&](const kv::ObjectPtr&) { ++changes; }, ControlEventValueChanged);
    driver_.tapAt({210, 438});  // right half
    EXPECT_EQ(dots->currentPage(), 1);
    driver_.tapAt({210, 438});
    EXPECT_EQ(dots->currentPage(), 2);
    driver_.tapAt({210, 438});  // already the last page
    EXPECT_EQ(dots->currentPage(), 2);
    EXPECT_EQ(changes, 2);
    driver_.tapAt({110, 438});  // left half
    EXPECT_EQ(dots->currentPage(), 1);
    EXPECT_EQ(changes, 3);
    // Setting from code sends nothing and is held within the pages.
    dots->setCurrentPage(7);
    EXPECT_EQ(dots->currentPage(), 2);
    dots->setNumberOfPages(1);
    EXPECT_EQ(dots->currentPage(), 0);
    EXPECT_EQ(changes, 3);
}

}  // namespace
