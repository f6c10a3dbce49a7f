// The field being edited when an alert, an action sheet or a presented
// screen comes over it: the focus (and the keyboard) goes, comes back when
// that view has closed unless its closing put the focus elsewhere, and the
// first tap after it goes to what is under the finger.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

// Puts the focus on a field once the alert has gone, as a form's check does.
class FocusOnDismiss : public AlertViewDelegate {
public:
    std::shared_ptr<TextField> field;
    void alertViewDidDismissWithButtonIndex(AlertView&, int) override { field->becomeFirstResponder(); }
};

class ModalFocusTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        window = std::make_shared<Window>(Rect{0, 0, 320, 480});
        root = std::make_shared<ViewController>();
        root->setView(std::make_shared<View>(Rect{0, 0, 320, 480}));
        window->setRootViewController(root);
        amount = field({20, 40, 280, 30});
        name = field({20, 100, 280, 30});
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        ButtonPanel::removeAllPanels();
        if (auto focus = View::currentFirstResponder()) focus->resignFirstResponder();
        Keyboard::Current().reset();
        Window::clearKeyWindow();
        AppTest::TearDown();
    }
    std::shared_ptr<TextField> field(const Rect& frame) {
        auto f = std::make_shared<TextField>(frame);
        f->setKeyboardType(KeyboardType::NumberPad);
        root->view()->addSubview(f);
        return f;
    }
    // Closes whatever a case put up, as the customer does.
    bool tapButton(const std::string& title) { return driver.tapPanelButton(title); }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> root;
    std::shared_ptr<TextField> amount, name;
    TestDriverInput driver;
};

}  // namespace

TEST_F(ModalFocusTest, TheFieldAModalTookTheFocusFromGetsItBackWhenTheModalCloses) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
    };
    std::shared_ptr<ViewController> presented;
    const std::vector<Case> cases = {
        {"an alert", [] { std::make_shared<AlertView>("", "Type the second password.", nullptr, "OK")->show(); },
         [this] { EXPECT_TRUE(tapButton("OK")); }},
        {"an action sheet",
         [this] {
             auto sheet = std::make_shared<ActionSheet>();
             sheet->addButtonWithTitle("Transfer");
             sheet->setCancelButtonIndex(sheet->addButtonWithTitle("Cancel"));
             sheet->showInView(amount);
         },
         [this] { EXPECT_TRUE(tapButton("Cancel")); }},
        {"a presented picker",
         [&] {
             presented = std::make_shared<ViewController>();
             presented->setView(std::make_shared<View>(Rect{0, 0, 320, 480}));
             root->presentModalViewController(presented, true);
         },
         [&] { presented->dismissModalViewControllerAnimated(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        amount->setText("");
        ASSERT_TRUE(driver.focus(amount));
        c.open();
        driver.runUntilIdle();
        EXPECT_FALSE(amount->isFirstResponder());
        EXPECT_FALSE(TestDriverInput::keyboardState().announced);
        c.close();
        driver.runUntilIdle();
        EXPECT_TRUE(amount->isFirstResponder());
        EXPECT_TRUE(TestDriverInput::keyboardState().announced);
        // What is typed right after lands in the field, from the desktop's
        // keyboard and from the drawn keys.
        EXPECT_TRUE(driver.type("12"));
        EXPECT_TRUE(driver.tapKey("3"));
        EXPECT_EQ(amount->text(), "123");
        ASSERT_TRUE(driver.resignFocus());
    }
}

TEST_F(ModalFocusTest, AFieldTheClosingFocusesKeepsTheFocusAndTheFirstTapAfterGoesUnderTheFinger) {
    // The alert's closing puts the focus on another field (a failed check's field).
    auto focuser = std::make_shared<FocusOnDismiss>();
    focuser->field = name;
    ASSERT_TRUE(driver.focus(amount));
    std::make_shared<AlertView>("", "Type the name.", focuser, "OK")->show();
    ASSERT_TRUE(tapButton("OK"));
    EXPECT_TRUE(name->isFirstResponder());
    EXPECT_FALSE(amount->isFirstResponder());
    EXPECT_TRUE(driver.type("7"));
    EXPECT_EQ(name->text(), "7");
    EXPECT_EQ(amount->text(), "");

    // The first tap after the alert closed focuses the field under the finger.
    ASSERT_TRUE(driver.tap(amount));
    EXPECT_TRUE(amount->isFirstResponder());
    EXPECT_TRUE(driver.tapKey("4"));
    EXPECT_EQ(amount->text(), "4");
}

TEST_F(ModalFocusTest, TheFocusWaitsBehindAnAlertStillUpAndStaysAwayFromAFieldThatLeft) {
    ASSERT_TRUE(driver.focus(amount));
    std::make_shared<AlertView>("", "First.", nullptr, "OK")->show();
    std::make_shared<AlertView>("", "Second.", nullptr, "Close")->show();
    ASSERT_TRUE(tapButton("Close"));
    EXPECT_EQ(View::currentFirstResponder(), nullptr);
    ASSERT_TRUE(tapButton("OK"));
    EXPECT_TRUE(amount->isFirstResponder());

    // A field whose screen went while the alert was up gets nothing.
    std::make_shared<AlertView>("", "Third.", nullptr, "OK")->show();
    amount->removeFromSuperview();
    ASSERT_TRUE(tapButton("OK"));
    EXPECT_EQ(View::currentFirstResponder(), nullptr);
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
}
