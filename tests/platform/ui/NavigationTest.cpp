/*
 * Checks the order in which view controllers hear their load and appearance events as a navigation
 * stack is first shown, pushed and popped, and as modal screens are presented and dismissed. The
 * fixture builds a window whose root is a navigation controller holding screen A, keeps B and C
 * ready, and clears the trace so each test sees only its own events. A table of cases drives one
 * parameterised test. That test compares the trace right after the call and again once the run
 * loop is idle, so it shows which events of an animated transition wait for the loop. Further
 * tests check the stack contents, the view parents, modal chains and orientation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

using Trace = std::vector<std::string>;

// Records its events as "<name>.<event>".
class Screen_ : public ViewController {
public:
    // The trace is owned by the caller, not by the screen, so it must outlive every Screen_ that
    // writes to it.
    Screen_(std::string name, Trace* trace) : name_(std::move(name)), trace_(trace) {}
    void viewDidLoad() override { log("load"); }
    // A trailing asterisk marks an animated event, so a single string tells an animated transition
    // from a plain one.
    void viewWillAppear(bool a) override { log(a ? "willAppear*" : "willAppear"); }
    void viewDidAppear(bool a) override { log(a ? "didAppear*" : "didAppear"); }
    void viewWillDisappear(bool a) override { log(a ? "willDisappear*" : "willDisappear"); }
    void viewDidDisappear(bool a) override { log(a ? "didDisappear*" : "didDisappear"); }

private:
    void log(const std::string& e) { trace_->push_back(name_ + "." + e); }
    std::string name_;
    Trace* trace_;
};

class NavigationTest : public kvtest::AppTest {
protected:
    // A is made root before the window shows it. The load and appear events that showing causes
    // are cleared at the end, so each test starts with A on screen and an empty trace.
    void SetUp() override {
        AppTest::SetUp();
        a = std::make_shared<Screen_>("A", &trace);
        b = std::make_shared<Screen_>("B", &trace);
        c = std::make_shared<Screen_>("C", &trace);
        nav = NavigationController::withRootViewController(a);
        window = std::make_shared<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        trace.clear();
    }
    void TearDown() override {
        // Releases the key window made in SetUp so it is not left key for the next test.
        Window::clearKeyWindow();
        AppTest::TearDown();
    }

public:
    Trace trace;
    std::shared_ptr<Screen_> a, b, c;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

// Uses its own trace, stack and window, because the fixture clears exactly the first-showing
// events this test wants to see.
TEST_F(NavigationTest, RootAppearsWhenTheWindowShows) {
    Trace t;
    auto root = std::make_shared<Screen_>("R", &t);
    auto stack = NavigationController::withRootViewController(root);
    EXPECT_TRUE(t.empty()) << "nothing loads before the stack is shown";
    auto w = std::make_shared<Window>();
    w->setRootViewController(stack);
    w->makeKeyAndVisible();
    // Nothing loaded at construction; the root loads and appears only once the window is made key
    // and visible, in the order load, willAppear, didAppear.
    EXPECT_EQ(t, (Trace{"R.load", "R.willAppear", "R.didAppear"}));
    EXPECT_EQ(root->view()->window(), w);
}

// One transition. setup is run and settled on the loop before tracing starts. atOnce is what act
// logs synchronously, and afterTurn is what the loop adds. For example, an animated push logs
// B.load, A.willDisappear* and B.willAppear* at once, and the two did events only after the turn.
struct Case {
    const char* name;
    std::function<void(NavigationTest&)> setup;  // not traced
    std::function<void(NavigationTest&)> act;
    Trace atOnce;     // during the call
    Trace afterTurn;  // added once the loop has run
};

// The int parameter is an index into cases(), so each case runs and reports as its own test.
class NavigationTraceTest : public NavigationTest, public ::testing::WithParamInterface<int> {};

// A function-local static builds the table once, on first use; the instantiation reads its size
// and every test reads its entries.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"push animated",
         nullptr,
         [](NavigationTest& t) { t.nav->pushViewController(t.b, true); },
         {"B.load", "A.willDisappear*", "B.willAppear*"},
         {"A.didDisappear*", "B.didAppear*"}},
        {"push plain",
         nullptr,
         [](NavigationTest& t) { t.nav->pushViewController(t.b, false); },
         {"B.load", "A.willDisappear", "B.willAppear", "A.didDisappear", "B.didAppear"},
         {}},
        {"pop animated",
         [](NavigationTest& t) { t.nav->pushViewController(t.b, false); },
         [](NavigationTest& t) { t.nav->popViewControllerAnimated(true); },
         {"B.willDisappear*", "A.willAppear*"},
         {"B.didDisappear*", "A.didAppear*"}},
        {"pop to root skips the middle",
         [](NavigationTest& t) {
             // B is only passed over: popping to the root traces C leaving and A appearing, and
             // nothing for B.
             t.nav->pushViewController(t.b, false);
             t.nav->pushViewController(t.c, false);
         },
         [](NavigationTest& t) { t.nav->popToRootViewControllerAnimated(true); },
         {"C.willDisappear*", "A.willAppear*"},
         {"C.didDisappear*", "A.didAppear*"}},
        {"present animated",
         nullptr,
         [](NavigationTest& t) { t.nav->presentModalViewController(t.b, true); },
         {"B.load", "A.willDisappear*", "B.willAppear*"},
         {"A.didDisappear*", "B.didAppear*"}},
        {"dismiss animated",
         [](NavigationTest& t) { t.nav->presentModalViewController(t.b, false); },
         [](NavigationTest& t) { t.nav->dismissModalViewControllerAnimated(true); },
         {"B.willDisappear*", "A.willAppear*"},
         {"B.didDisappear*", "A.didAppear*"}},
        {"present right after dismiss",
         [](NavigationTest& t) { t.nav->presentModalViewController(t.b, false); },
         [](NavigationTest& t) {
             // Dismissed through B itself. The next present starts before the loop runs, so C's
             // load and will events follow A's willAppear* at once, and after the turn the did
             // events of both transitions come in call order.
             t.b->dismissModalViewControllerAnimated(true);
             t.nav->presentModalViewController(t.c, true);
         },
         {"B.willDisappear*", "A.willAppear*", "C.load", "A.willDisappear*", "C.willAppear*"},
         {"B.didDisappear*", "A.didAppear*", "A.didDisappear*", "C.didAppear*"}},
        {"pop with one screen does nothing",
         nullptr,
         [](NavigationTest& t) { EXPECT_EQ(t.nav->popViewControllerAnimated(true), nullptr); },
         {},
         {}},
        {"dismiss with nothing presented does nothing",
         nullptr,
         [](NavigationTest& t) { t.nav->dismissModalViewControllerAnimated(true); },
         {},
         {}},
    };
    return all;
}

TEST_P(NavigationTraceTest, EventsComeInOrder) {
    const Case& c = cases()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(c.name);
    if (c.setup) {
        c.setup(*this);
        // Lets setup's delayed did events finish before the clear; otherwise they would land in
        // act's trace.
        kv::RunLoop::Current().runUntilIdle();
        trace.clear();
    }
    c.act(*this);
    EXPECT_EQ(trace, c.atOnce);
    kv::RunLoop::Current().runUntilIdle();
    // After the turn the trace must be exactly atOnce followed by afterTurn, so the loop may
    // neither repeat nor reorder an event logged during the call.
    Trace all = c.atOnce;
    all.insert(all.end(), c.afterTurn.begin(), c.afterTurn.end());
    EXPECT_EQ(trace, all);
}

// Range's end is exclusive, giving indices 0 to size minus one.
INSTANTIATE_TEST_SUITE_P(Transitions, NavigationTraceTest, ::testing::Range(0, static_cast<int>(cases().size())));

// Even an animated push changes the stack, the parent link and the view tree before the loop runs,
// and only the top screen's view stays under the navigation view.
TEST_F(NavigationTest, StackChangesAtOnceAndTheTopFillsTheStack) {
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->viewControllers(), (std::vector<ViewControllerPtr>{a, b}));
    EXPECT_EQ(nav->topViewController(), b);
    EXPECT_EQ(b->navigationController(), nav);
    EXPECT_EQ(b->view()->superview(), nav->view());
    EXPECT_EQ(a->view()->superview(), nullptr);
    // With the bar hidden, the top view fills the navigation view's bounds exactly.
    nav->setNavigationBarHidden(true);
    EXPECT_EQ(b->view()->frame(), nav->view()->bounds());

    nav->presentModalViewController(c, true);
    EXPECT_EQ(nav->presentedViewController(), c);
    EXPECT_EQ(nav->visibleViewController(), c);
    EXPECT_EQ(c->view()->window(), window);
    // Dismissing from the presented controller clears the presenter's modal at once and takes C
    // out of the view tree.
    c->dismissModalViewControllerAnimated(true);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(c->view()->superview(), nullptr);
    EXPECT_EQ(nav->visibleViewController(), b);

    // Pop returns the removed controller, unlinks it from the stack and puts the new top's view
    // back under the navigation view.
    auto popped = nav->popViewControllerAnimated(true);
    EXPECT_EQ(popped, b);
    EXPECT_EQ(b->navigationController(), nullptr);
    EXPECT_EQ(a->view()->superview(), nav->view());
}

// B presents C on top of its own modal. Dismissing from nav removes only the top of that chain, so
// B becomes visible again, and plain events all come within the one call.
TEST_F(NavigationTest, ModalScreensStackAndDismissFromTheTop) {
    nav->presentModalViewController(b, false);
    b->presentModalViewController(c, false);
    EXPECT_EQ(b->presentedViewController(), c);
    EXPECT_EQ(nav->visibleViewController(), c);
    trace.clear();
    nav->dismissModalViewControllerAnimated(false);
    EXPECT_EQ(trace, (Trace{"C.willDisappear", "B.willAppear", "C.didDisappear", "B.didAppear"}));
    EXPECT_EQ(nav->visibleViewController(), b);
}

// Only Portrait is accepted; the upside-down and both landscape orientations are refused.
TEST_F(NavigationTest, ControllersArePortraitOnly) {
    EXPECT_TRUE(a->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(a->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));
    EXPECT_FALSE(a->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(a->shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeRight));
}

}  // namespace
