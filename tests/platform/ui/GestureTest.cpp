/*
 * Tests how a tap recognizer and a long-press recognizer on one view share touches with each other
 * and with a button inside that view. The fixture builds a window, a panel and a button, and gives
 * each of the two recognizers and the button a callback that appends to `trace`, so each test
 * checks the whole order of events by comparing that list. Touches go through `window->touches()`,
 * and time moves only through the run loop's `advance`, so timings are exact and do not depend on
 * the wall clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

// Unlisted states map to "?", so an unexpected state shows up as "press:?" in a failing trace.
const char* stateName(GestureState s) {
    switch (s) {
        case GestureState::Began: return "Began";
        case GestureState::Changed: return "Changed";
        case GestureState::Ended: return "Ended";
        case GestureState::Cancelled: return "Cancelled";
        default: return "?";
    }
}

class GestureTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 320, 480});
        window->makeKeyAndVisible();
        // In window coordinates the panel covers y 100 to 300, so (200, 250) lands on the panel
        // away from the button.
        panel = std::make_shared<View>(Rect{0, 100, 320, 200});
        // The button sits at window x 10 to 110 and y 110 to 150, so (60, 130), which is
        // panel-local (60, 30), lands on it.
        button = std::make_shared<Button>(Rect{10, 10, 100, 40});
        window->addSubview(panel);
        panel->addSubview(button);
        tap = std::make_shared<TapGestureRecognizer>([this](const kv::ObjectPtr&) { trace.push_back("tap"); });
        // The state is read from the sender at each callback, so one press can add several
        // entries, such as Began and then Ended.
        press = std::make_shared<LongPressGestureRecognizer>([this](const kv::ObjectPtr& sender) {
            auto r = std::static_pointer_cast<GestureRecognizer>(sender);
            trace.push_back(std::string("press:") + stateName(r->state()));
        });
        // The tests time their touches around this one second, for example 0.99 and 0.02 on either
        // side of it, or 0.4 well below it.
        press->setMinimumPressDuration(1.0);
        button->addTarget([this](const kv::ObjectPtr&) { trace.push_back("button"); }, ControlEventTouchUpInside);
    }

    void TearDown() override {
        Window::clearKeyWindow();
        AppTest::TearDown();
    }

    // A touch at (x, y) in window coordinates held for `seconds`.
    void hold(Point p, double seconds) {
        window->touches().touchDown(p);
        kv::RunLoop::Current().advance(seconds);
        window->touches().touchUp(p);
        // Running until idle lets callbacks queued by the release fire before the caller checks
        // `trace`.
        kv::RunLoop::Current().runUntilIdle();
    }

    std::vector<std::string> trace;
    std::shared_ptr<Window> window;
    ViewPtr panel;
    std::shared_ptr<Button> button;
    std::shared_ptr<TapGestureRecognizer> tap;
    std::shared_ptr<LongPressGestureRecognizer> press;
};

// The 0.99 and 0.02 advances total 1.01 seconds, so Began fires inside the second advance. Ended
// fires as soon as the touch is released, without a run-loop pass, and the tap stays silent.
TEST_F(GestureTest, LongPressBeginsAtTheMinimumAndEndsOnReleaseWithoutATap) {
    panel->addGestureRecognizer(tap);
    panel->addGestureRecognizer(press);
    window->touches().touchDown({200, 250});
    kv::RunLoop::Current().advance(0.99);
    EXPECT_TRUE(trace.empty());
    kv::RunLoop::Current().advance(0.02);
    EXPECT_EQ(trace, (std::vector<std::string>{"press:Began"}));
    window->touches().touchUp({200, 250});
    EXPECT_EQ(trace, (std::vector<std::string>{"press:Began", "press:Ended"}));
}

TEST_F(GestureTest, ShortPressIsATap) {
    panel->addGestureRecognizer(tap);
    panel->addGestureRecognizer(press);
    hold({200, 250}, 0.4);
    EXPECT_EQ(trace, (std::vector<std::string>{"tap"}));
    // Five more seconds after the release shows that no long-press timer is still waiting.
    kv::RunLoop::Current().advance(5);
    EXPECT_EQ(trace, (std::vector<std::string>{"tap"})) << "no late long press";
}

TEST_F(GestureTest, ButtonInATappableViewGetsItsTap) {
    panel->addGestureRecognizer(tap);
    TestDriver driver(window);
    ASSERT_TRUE(driver.tap(button));
    EXPECT_EQ(trace, (std::vector<std::string>{"button"}));
    button->setEnabled(false);
    trace.clear();
    ASSERT_FALSE(driver.tap(button)) << "a disabled button takes no touch";
    // (60, 130) is inside the disabled button, so the panel's tap recognizer takes the touch.
    hold({60, 130}, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string>{"tap"})) << "the view's tap gets what the disabled button refuses";
}

TEST_F(GestureTest, LongPressOnAButtonDoesNotPressIt) {
    panel->addGestureRecognizer(press);
    // The press lasts 1.5 seconds, past the one-second minimum. The recognizer keeps the touch, so
    // the button is never highlighted and its action does not fire.
    hold({60, 130}, 1.5);
    EXPECT_EQ(trace, (std::vector<std::string>{"press:Began", "press:Ended"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(GestureTest, MovingAwayMakesBothFail) {
    panel->addGestureRecognizer(tap);
    panel->addGestureRecognizer(press);
    window->touches().touchDown({200, 250});
    // A 30-point move before the minimum has passed makes both recognizers fail, even though the
    // touch is then held for 2 seconds.
    window->touches().touchMove({200, 280});
    kv::RunLoop::Current().advance(2);
    window->touches().touchUp({200, 280});
    EXPECT_TRUE(trace.empty());
}

TEST_F(GestureTest, RecognizerReportsLocationInAView) {
    Point seen;
    auto where = std::make_shared<TapGestureRecognizer>([&](const kv::ObjectPtr& sender) {
        seen = std::static_pointer_cast<GestureRecognizer>(sender)->locationInView(panel.get());
    });
    panel->addGestureRecognizer(where);
    // A hold of zero seconds is an immediate down and up. (150, 170) minus the panel's origin (0,
    // 100) gives (150, 70).
    hold({150, 170}, 0);
    EXPECT_EQ(seen, (Point{150, 70}));
    EXPECT_EQ(where->view(), panel);
}

TEST_F(GestureTest, DelegateCanStopAGesture) {
    struct Refuse : GestureRecognizerDelegate {
        bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return false; }
    };
    auto refuse = std::make_shared<Refuse>();
    press->setDelegate(refuse);
    panel->addGestureRecognizer(tap);
    panel->addGestureRecognizer(press);
    // The delegate refuses the long press, so even a 2-second hold leaves the touch to the tap
    // recognizer.
    hold({200, 250}, 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"tap"})) << "a refused long press leaves the touch to the tap";
}

TEST_F(GestureTest, DriverLongPressUsesTheVirtualClock) {
    panel->addGestureRecognizer(press);
    TestDriver driver(window);
    double before = kv::RunLoop::Current().now();
    ASSERT_TRUE(driver.longPress(panel, 1.0));
    EXPECT_EQ(trace, (std::vector<std::string>{"press:Began", "press:Ended"}));
    // The driver moves the virtual clock forward by exactly the requested duration.
    EXPECT_DOUBLE_EQ(kv::RunLoop::Current().now() - before, 1.0);
}

}  // namespace
