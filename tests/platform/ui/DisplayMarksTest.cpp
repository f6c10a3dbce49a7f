// The change marks: a view that shows something new is marked with the area
// it covers on the shown tree's picture; the marks go once painted; and a
// tree where nothing changed has nothing to paint.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

// Returns true when a single rectangle in areas wholly contains r. Touching edges count as
// containment.
bool covers(const std::vector<Rect>& areas, const Rect& r) {
    for (const Rect& a : areas)
        if (a.minX() <= r.minX() && a.minY() <= r.minY() && a.maxX() >= r.maxX() && a.maxY() >= r.maxY()) return true;
    return false;
}

// Used only in failure messages, to list every marked area.
std::string describe(const std::vector<Rect>& areas) {
    std::string s;
    for (const Rect& a : areas) s += toString(a) + " ";
    return s;
}

// A window with a header, a scrolled list holding a label, and a few controls.
class DisplayMarksTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 320, 568});
        header = std::make_shared<View>(Rect{0, 20, 320, 44});
        title = std::make_shared<Label>(Rect{40, 0, 240, 44});
        header->addSubview(title);
        window->addSubview(header);
        list = std::make_shared<ScrollView>(Rect{0, 64, 320, 300});
        list->setContentSize({320, 1000});
        row = std::make_shared<Label>(Rect{10, 400, 300, 30});
        list->addSubview(row);
        window->addSubview(list);
        button = std::make_shared<Button>(Rect{20, 400, 120, 40});
        window->addSubview(button);
        field = std::make_shared<TextField>(Rect{20, 450, 280, 31});
        window->addSubview(field);
        image = std::make_shared<ImageView>(Rect{200, 400, 40, 40});
        window->addSubview(image);
        window->makeKeyAndVisible();
        // The row sits at y 400 in the content. With an offset of 380 it appears at 64 + (400 −
        // 380) = 84 in window coordinates, as the case table expects.
        list->setContentOffset({0, 380});  // the row shows at y 64 + 20
        marks().setShownRoot(window.get());
        window->layoutIfNeeded();
        // Layout and the earlier setup mark areas, so marks and the layout request are cleared.
        // Every test then starts with nothing pending.
        marks().clear();
        marks().layoutDone();
    }
    void TearDown() override {
        // Dropping the first responder and resetting the keyboard undo the keyboard test's state
        // before the shown root is unset.
        if (auto responder = View::currentFirstResponder()) responder->resignFirstResponder();
        Keyboard::Current().reset();
        ButtonPanel::removeAllPanels();
        // The shown root is unset before the final clear, so no later change gets mapped onto this
        // test's window.
        marks().setShownRoot(nullptr);
        marks().clear();
        Window::clearKeyWindow();
        Application::Current().reset();
        AppTest::TearDown();
    }
    static DisplayMarks& marks() { return DisplayMarks::Current(); }

public:  // the cases' changes reach them
    // The case lambdas reach these members through a DisplayMarksTest reference, and protected
    // access through a base-class reference is not allowed from the derived test body, so the
    // members are public.
    std::shared_ptr<Window> window;
    std::shared_ptr<View> header;
    std::shared_ptr<Label> title;
    std::shared_ptr<ScrollView> list;
    std::shared_ptr<Label> row;
    std::shared_ptr<Button> button;
    std::shared_ptr<TextField> field;
    std::shared_ptr<ImageView> image;
};

TEST_F(DisplayMarksTest, EachChangeMarksItsViewWithTheAreaItCovers) {
    struct Case {
        const char* what;
        std::function<void(DisplayMarksTest&)> change;
        std::function<View*(DisplayMarksTest&)> marked;
        Rect area;  // on the window's picture
    };
    // Each expected area is in window coordinates. The title at (40, 0) inside the header at y 20
    // gives (40, 20, 240, 44).
    const std::vector<Case> cases = {
        {"a label's text",
         [](auto& t) { t.title->setText("Deposits"); },
         [](auto& t) { return t.title.get(); },
         {40, 20, 240, 44}},
        {"a label's colour",
         [](auto& t) { t.title->setTextColor(Color::rgb(255, 0, 0)); },
         [](auto& t) { return t.title.get(); },
         {40, 20, 240, 44}},
        {"a label in a scrolled list",
         [](auto& t) { t.row->setText("12,500,000"); },
         [](auto& t) { return t.row.get(); },
         {10, 84, 300, 30}},
        {"an image",
         [](auto& t) { t.image->setImage(Image::named("ico-back.png")); },
         [](auto& t) { return t.image.get(); },
         {200, 400, 40, 40}},
        {"a background",
         [](auto& t) { t.header->setBackgroundColor(Color::rgb(0, 0, 255)); },
         [](auto& t) { return t.header.get(); },
         {0, 20, 320, 44}},
        {"a pressed button",
         [](auto& t) { t.button->setHighlighted(true); },
         [](auto& t) { return t.button.get(); },
         {20, 400, 120, 40}},
        {"a button's title",
         [](auto& t) { t.button->setTitle("OK"); },
         [](auto& t) { return t.button.get(); },
         {20, 400, 120, 40}},
        {"a field's text",
         [](auto& t) { t.field->setText("demo"); },
         [](auto& t) { return t.field.get(); },
         {20, 450, 280, 31}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must begin with nothing pending. The clear at the end of the previous pass
        // guarantees this.
        ASSERT_FALSE(marks().isPending());
        c.change(*this);
        EXPECT_TRUE(c.marked(*this)->needsDisplay());
        EXPECT_TRUE(marks().isPending());
        EXPECT_FALSE(marks().isAll());
        // Bounding each area below a quarter of the window, 45440 square points, shows the change
        // was not widened to the whole window.
        EXPECT_TRUE(covers(marks().areas(), c.area)) << describe(marks().areas());
        // Nothing far from the change: the area is the view's, not the window's.
        for (const Rect& a : marks().areas()) EXPECT_LT(a.width() * a.height(), 320 * 568 / 4.0);
        marks().clear();
        // Clearing also resets the view's own needsDisplay flag and the count of marked views.
        EXPECT_FALSE(c.marked(*this)->needsDisplay());
        EXPECT_EQ(marks().markedViews(), 0u);
        // The same value again shows nothing new.
        c.change(*this);
        EXPECT_FALSE(marks().isPending()) << describe(marks().areas());
        marks().clear();
    }
}

TEST_F(DisplayMarksTest, AMovedOrHiddenViewMarksWhereItWasAndWhereItIs) {
    image->setFrame({200, 480, 40, 40});
    // A move marks both the old frame at y 400 and the new one at y 480.
    EXPECT_TRUE(covers(marks().areas(), {200, 400, 40, 40}));
    EXPECT_TRUE(covers(marks().areas(), {200, 480, 40, 40}));
    marks().clear();

    // Hiding the header marks it with its label; showing it again does too.
    header->setHidden(true);
    EXPECT_TRUE(covers(marks().areas(), {0, 20, 320, 44}));
    marks().clear();
    header->setHidden(false);
    EXPECT_TRUE(covers(marks().areas(), {0, 20, 320, 44}));
    marks().clear();

    // A subview added and one taken away.
    auto badge = std::make_shared<View>(Rect{300, 10, 16, 16});
    header->addSubview(badge);
    // The badge at (300, 10) in the header, which sits at y 20, covers (300, 30, 16, 16) in window
    // coordinates, both when added and when removed.
    EXPECT_TRUE(covers(marks().areas(), {300, 30, 16, 16}));
    marks().clear();
    badge->removeFromSuperview();
    EXPECT_TRUE(covers(marks().areas(), {300, 30, 16, 16}));
    marks().clear();

    // A scroll marks the list's whole frame, and no more than it: what is scrolled out is clipped.
    list->setContentOffset({0, 100});
    EXPECT_TRUE(covers(marks().areas(), {0, 64, 320, 300}));
    // The list spans y 64 to 364, so no mark may reach below 364.
    for (const Rect& a : marks().areas()) EXPECT_LE(a.maxY(), 364);
}

TEST_F(DisplayMarksTest, ATreeNotShownMarksItsViewsButNoArea) {
    auto page = std::make_shared<View>(Rect{0, 0, 320, 460});
    auto label = std::make_shared<Label>(Rect{0, 0, 100, 20});
    page->addSubview(label);
    marks().clear();
    label->setText("built before it shows");
    EXPECT_TRUE(label->needsDisplay());
    // The label is marked on itself, but its page is not under the shown root, so no area becomes
    // pending.
    EXPECT_FALSE(marks().isPending());
    // Joining the shown tree marks all it covers.
    window->addSubview(page);
    EXPECT_TRUE(covers(marks().areas(), {0, 0, 320, 460}));
}

TEST_F(DisplayMarksTest, LayoutIsAskedForAndAnAlertRepaintsEverything) {
    title->setNeedsLayout();
    // setNeedsLayout raises the layout request. layoutDone() lowers it again before the alert part
    // of the test.
    EXPECT_TRUE(marks().isLayoutRequested());
    marks().layoutDone();

    // An alert dims the whole window behind it.
    auto alert = std::make_shared<AlertView>("Error", "The server could not be reached.", nullptr, "OK",
                                             std::vector<std::string>{});
    alert->show();
    // The alert accepts a null delegate. Both showing it and removing all panels mark the whole
    // window.
    EXPECT_TRUE(marks().isAll());
    marks().clear();
    ButtonPanel::removeAllPanels();
    EXPECT_TRUE(marks().isAll());
}

TEST_F(DisplayMarksTest, TheKeyboardMarksItsBandWhenItComesAndWhenAKeyIsPressed) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // The keyboard is expected to appear only after the run loop runs, so the loop is drained
    // before its frame is read.
    kv::RunLoop::Current().runUntilIdle();
    ASSERT_TRUE(Keyboard::Current().isVisible());
    const Rect band = Keyboard::Current().frame();
    EXPECT_TRUE(covers(marks().areas(), band)) << describe(marks().areas());
    marks().clear();
    // Only the shift key is pressed. The test expects that press to mark the keyboard's whole
    // band.
    for (const auto& key : Keyboard::Current().keys()) {
        if (key.name != "shift") continue;
        Keyboard::Current().press(key);
    }
    EXPECT_TRUE(covers(marks().areas(), band)) << describe(marks().areas());
}

TEST_F(DisplayMarksTest, ASpinnerMarksItselfOncePerStepWhileItTurns) {
    auto& loop = kv::RunLoop::Current();
    auto spinner = std::make_shared<ActivityIndicatorView>(Rect{150, 300, 20, 20});
    window->addSubview(spinner);
    spinner->startAnimating();
    marks().clear();
    // Starting the spinner registers one running animation, and the tick that follows marks it.
    EXPECT_EQ(marks().runningAnimations(), 1u);
    marks().tickAnimations();
    EXPECT_TRUE(spinner->needsDisplay());
    marks().clear();
    // Within one step: nothing to paint.
    marks().tickAnimations();
    EXPECT_FALSE(marks().isPending());
    // Advancing exactly one step's length lets the next tick mark the spinner's frame. The spinner
    // is a direct subview of the window, so this frame is already in window coordinates.
    loop.advance(1.0 / ActivityIndicatorView::kStepsPerSecond);
    marks().tickAnimations();
    EXPECT_TRUE(covers(marks().areas(), {150, 300, 20, 20}));
    marks().clear();
    spinner->stopAnimating();
    // Stopping may itself mark the spinner, so marks are cleared before checking that no animation
    // remains and that a later tick adds nothing.
    marks().clear();
    EXPECT_EQ(marks().runningAnimations(), 0u);
    loop.advance(1);
    marks().tickAnimations();
    EXPECT_FALSE(marks().isPending());
}

}  // namespace
