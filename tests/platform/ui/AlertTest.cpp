/*
 * Tests for modal alerts and action sheets, driven through a TestDriver over a key 320×480 window.
 * A Recorder acts as delegate for both kinds and logs each callback as a string. For alert
 * callbacks it also logs whether the alert was still visible at that moment, so the tests can
 * check the order of taps, removal from the screen and delegate calls. The fixture builds the
 * window and recorder for each test. TearDown removes every leftover panel and clears the key
 * window so that no alert carries over into the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

// Records what it hears and whether the alert was still on screen then.
class Recorder : public AlertViewDelegate, public ActionSheetDelegate {
public:
    // Each entry reads like "clicked 1 gone": the button index, then whether the alert was still
    // visible when the delegate was told.
    void alertViewClickedButtonAtIndex(AlertView& a, int i) override {
        trace.push_back("clicked " + std::to_string(i) + (a.isVisible() ? " visible" : " gone"));
    }
    void alertViewDidDismissWithButtonIndex(AlertView& a, int i) override {
        trace.push_back("dismissed " + std::to_string(i) + (a.isVisible() ? " visible" : " gone"));
    }
    void actionSheetClickedButtonAtIndex(ActionSheet& s, int i) override {
        // A sheet with an object tag logs the tag's toString(), which is "<Object>" for a plain
        // kv::Object. A sheet without a tag logs "-".
        trace.push_back("sheet " + std::to_string(i) + " " + (s.ObjectTag() ? s.ObjectTag()->toString() : "-"));
    }
    std::vector<std::string> trace;
};

class AlertTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The window is made key, and the test expects shown alerts to attach to this window.
        window = std::make_shared<Window>(Rect{0, 0, 320, 480});
        window->makeKeyAndVisible();
        recorder = std::make_shared<Recorder>();
    }
    void TearDown() override {
        // Panels are removed before the key window is cleared, so that no alert shown by one test
        // is still visible to the next.
        ButtonPanel::removeAllPanels();
        Window::clearKeyWindow();
        AppTest::TearDown();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<Recorder> recorder;
    TestDriver driver;
};

TEST_F(AlertTest, TapTakesTheAlertAwayThenTellsTheDelegate) {
    // An empty cancel title gives no cancel button, so cancelButtonIndex() is -1. "Yes" and "No"
    // become indices 0 and 1.
    auto alert = std::make_shared<AlertView>("", "Are you sure?", recorder, "", std::vector<std::string>{"Yes", "No"});
    EXPECT_EQ(alert->cancelButtonIndex(), -1);
    alert->show();
    ASSERT_EQ(driver.topAlert(), alert);
    EXPECT_EQ(alert->window(), window);
    EXPECT_EQ(driver.panelButtonTitles(), (std::vector<std::string>{"Yes", "No"}));
    EXPECT_NE(driver.viewWithText("Are you sure?"), nullptr);

    ASSERT_TRUE(driver.tapPanelButton("No"));
    // Tapping "No" reports index 1 to both callbacks. "gone" in both entries shows the alert was
    // taken off screen before either callback ran.
    EXPECT_EQ(recorder->trace, (std::vector<std::string>{"clicked 1 gone", "dismissed 1 gone"}));
    EXPECT_EQ(driver.topAlert(), nullptr);
    EXPECT_EQ(alert->superview(), nullptr);
}

// The dimming in front of the screen takes every touch outside the alert: a
// finger on a button behind it does nothing until the alert has gone.
TEST_F(AlertTest, AFingerOutsideTheAlertReachesNothingBehindIt) {
    auto behind = std::make_shared<Button>(Rect{0, 0, 320, 60});
    window->addSubview(behind);
    int taps = 0;
    behind->addTarget([&](const kv::ObjectPtr&) { ++taps; }, ControlEventTouchUpInside);
    auto finger = [&] {
        // The point (160, 30) lies inside the button behind, whose frame is (0, 0, 320, 60), but
        // outside the alert's frame. Only the dimming layer can receive this touch.
        window->touches().touchDown({160, 30});
        window->touches().touchUp({160, 30});
    };
    auto alert = std::make_shared<AlertView>("", "Sign out now?", recorder, "", std::vector<std::string>{"Yes", "No"});
    alert->show();
    ASSERT_FALSE(alert->frame().intersects(behind->frame()));
    finger();
    EXPECT_FALSE(driver.tap(behind));
    EXPECT_EQ(taps, 0);
    EXPECT_TRUE(recorder->trace.empty());
    EXPECT_TRUE(alert->isVisible());
    // After the alert is dismissed, the same finger reaches the button, so taps goes from 0 to 1.
    ASSERT_TRUE(driver.tapPanelButton("No"));
    finger();
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertTest, DidDismissComesOnALaterTurn) {
    auto alert = std::make_shared<AlertView>("T", "M", recorder, "OK");
    // Passing "OK" as the cancel title makes it the only button, at index 0.
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->show();
    ASSERT_TRUE(alert->tapButtonAtIndex(0));
    EXPECT_EQ(recorder->trace, (std::vector<std::string>{"clicked 0 gone"}));
    // The dismiss callback is only recorded after the run loop has drained its queued work.
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(recorder->trace, (std::vector<std::string>{"clicked 0 gone", "dismissed 0 gone"}));
}

TEST_F(AlertTest, AlertWithoutButtonsStays) {
    auto alert = std::make_shared<AlertView>("", "Restart to apply", recorder, "");
    alert->show();
    // With no buttons there is no index 0, so both kinds of tap report failure. A tap in the
    // middle of the window does not dismiss the alert either.
    EXPECT_FALSE(driver.tapPanelButton(0));
    EXPECT_FALSE(alert->tapButtonAtIndex(0));
    driver.tapAt({160, 240});
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(recorder->trace.empty());
}

TEST_F(AlertTest, AlertsStackAndTheTopOneAnswersFirst) {
    auto first = std::make_shared<AlertView>("", "first", recorder, "OK");
    auto second = std::make_shared<AlertView>("", "second", recorder, "OK");
    first->show();
    second->show();
    // visibleAlerts() lists alerts in the order they were shown. The last one shown is on top.
    EXPECT_EQ(AlertView::visibleAlerts(), (std::vector<std::shared_ptr<AlertView>>{first, second}));
    // Panel button 0 belongs to the top alert, "second". Tapping it leaves "first" as the top
    // alert.
    ASSERT_TRUE(driver.tapPanelButton(0));
    EXPECT_EQ(driver.topAlert(), first);
    EXPECT_EQ(driver.topAlert()->message(), "first");
}

TEST_F(AlertTest, SubviewsKeepTheirFramesInsideTheAlert) {
    auto alert = std::make_shared<AlertView>();
    // The trailing newlines make the message taller. The test expects the field added afterwards
    // to keep the exact frame it was given, relative to the alert.
    alert->setMessage("Enter\n\n\n");
    auto field = std::make_shared<View>(Rect{12, 50, 260, 30});
    alert->addSubview(field);
    alert->addButtonWithTitle("OK");
    alert->show();
    EXPECT_EQ(field->superview(), alert);
    EXPECT_EQ(field->frame(), (Rect{12, 50, 260, 30}));
    EXPECT_EQ(alert->frame().width(), AlertView::kWidth);
}

TEST_F(AlertTest, TwoButtonsSitInReadingOrder) {
    for (auto direction : {TextDirection::LeftToRight, TextDirection::RightToLeft}) {
        window->setTextDirection(direction);
        auto alert = std::make_shared<AlertView>();
        alert->setMessage("Delete?");
        alert->addButtonWithTitle("No");
        alert->addButtonWithTitle("Yes");
        alert->show();
        ASSERT_EQ(alert->buttonViews().size(), 2u);
        const double first = alert->buttonViews()[0]->frame().minX();
        const double second = alert->buttonViews()[1]->frame().minX();
        if (direction == TextDirection::LeftToRight) EXPECT_LT(first, second) << "the first button on the left";
        else EXPECT_GT(first, second) << "the first button on the right";
        // The alert is dismissed at the end of each pass so that the next direction's alert is not
        // stacked on top of it.
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

TEST_F(AlertTest, ClosuresAreKeptAsPlainMembers) {
    auto alert = std::make_shared<AlertView>();
    int cancelled = 0, dismissed = -1;
    alert->setOnCancelled([&] { ++cancelled; });
    alert->setOnDismissed([&](int i) { dismissed = i; });
    // The closures are stored as they are given, so calling the getters' results directly runs the
    // test's lambdas.
    ASSERT_TRUE(alert->OnCancelled());
    alert->OnCancelled()();
    alert->OnDismissed()(3);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(dismissed, 3);
}

TEST_F(AlertTest, ActionSheetReportsTheIndexAndCarriesItsObject) {
    auto sheet = std::make_shared<ActionSheet>(recorder);
    auto item = std::make_shared<kv::Object>();
    sheet->setObjectTag(item);
    sheet->addButtonWithTitle("Transfer");
    sheet->addButtonWithTitle("Delete");
    sheet->setDestructiveButtonIndex(1);
    // addButtonWithTitle returns the new button's index, here 2, which becomes the cancel index.
    // "Delete", at index 1, is the destructive button.
    sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
    sheet->showInView(window);
    EXPECT_EQ(driver.topSheet(), sheet);
    EXPECT_EQ(driver.topAlert(), nullptr);
    // The sheet's bottom edge matches the window's height of 480.
    EXPECT_EQ(sheet->frame().maxY(), 480) << "the sheet sits at the bottom";
    ASSERT_TRUE(driver.tapPanelButton("Delete"));
    EXPECT_EQ(recorder->trace, (std::vector<std::string>{"sheet 1 <Object>"}));
    EXPECT_EQ(driver.topSheet(), nullptr);
}

TEST_F(AlertTest, DelegateIsNotKeptAlive) {
    auto alert = std::make_shared<AlertView>("", "m", recorder, "OK");
    std::weak_ptr<Recorder> weak = recorder;
    recorder.reset();
    // Resetting the only strong pointer expires the weak one, which shows the alert holds no
    // strong reference to its delegate.
    EXPECT_TRUE(weak.expired());
    alert->show();
    EXPECT_TRUE(alert->tapButtonAtIndex(0)) << "a gone delegate is simply not told";
    // Draining the loop lets the delayed dismiss step run while there is no delegate.
    kv::RunLoop::Current().runUntilIdle();
}

}  // namespace
