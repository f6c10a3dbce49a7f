// Alerts answered through their closures (the shared dismissal handler),
// the plain message alerts, action sheets carrying their object, stretched
// images and the progress overlay constructors.
#include <gtest/gtest.h>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/TextField.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIActionSheetExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "plavet/Extenders/UIImageExtender.h"
#include "plavet/UI/ZNTextField.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;
using kv::ui::TestDriver;

namespace {

// Each test drives alerts with the driver and checks, through heard, which closures ran.
class AlertTest : public ViewTest {
protected:
    // Taps button `index` of the top alert and lets the dismissal arrive.
    void press(int index) { ASSERT_TRUE(driver.tapPanelButton(index)); }
    // Each closure appends one entry, so comparing the whole vector proves that exactly one
    // closure ran, exactly once.
    std::vector<std::string> heard;
    TestDriver driver;
};

// Records the sheet's object tag and the index of the last button pressed, so a test sees what the
// sheet passed to its delegate.
class SheetListener : public kv::Object, public kv::ui::ActionSheetDelegate {
public:
    kv::ObjectPtr tag;
    int index = -1;
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int i) override {
        tag = sheet.ObjectTag();
        index = i;
    }
};

}  // namespace

TEST_F(AlertTest, DismissalMapsTheCancelButtonToOnCancelledAndEveryOtherToOnDismissed) {
    struct Case {
        const char* name;
        bool withCancel;
        int pressed;
        std::string expected;
    } cases[] = {
        {"yes/no question, yes", false, 0, "dismissed 0"},
        {"yes/no question, no", false, 1, "dismissed 1"},
        {"with a cancel button, cancel", true, 2, "cancelled"},
        {"with a cancel button, other", true, 1, "dismissed 1"},
    };
    // heard is cleared per case because every alert writes into the fixture's one vector. Yes and
    // No take indices 0 and 1; the cancel button, when added, takes 2, and addButtonWithTitle's
    // return value becomes the cancel index.
    for (auto& c : cases) {
        heard.clear();
        auto alert = UIAlertViewExtender::createWithMessage(
            "Delete?", [this] { heard.push_back("cancelled"); },
            [this](int i) { heard.push_back("dismissed " + std::to_string(i)); });
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.Yes"));
        alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.No"));
        if (c.withCancel) alert->setCancelButtonIndex(alert->addButtonWithTitle("Cancel"));
        alert->show();
        // With no cancel button set the index is -1, so every press goes to the dismissed closure.
        EXPECT_EQ(alert->cancelButtonIndex(), c.withCancel ? 2 : -1) << c.name;
        press(c.pressed);
        EXPECT_EQ(heard, std::vector<std::string>{c.expected}) << c.name;
    }
    // Every press closed its alert, so no panel is left after the last case.
    EXPECT_EQ(TestDriver::panelButtonTitles().size(), 0u);
}

TEST_F(AlertTest, BlocksAlertWithoutClosuresJustCloses) {
    auto alert = UIAlertViewExtender::createWithBlocks();
    EXPECT_EQ(alert->title(), "");
    EXPECT_EQ(alert->numberOfButtons(), 0);
    alert->addButtonWithTitle("OK");
    alert->show();
    press(0);
    EXPECT_FALSE(TestDriver::topAlert());
}

// popup shows by itself, with one button that is also the cancel button. It has no delegate, so
// closures set afterwards are never called.
TEST_F(AlertTest, MessageAlertsHaveNoDelegateSoTheirClosuresNeverRun) {
    auto alert = UIAlertViewExtender::popup("Saved.");
    ASSERT_EQ(TestDriver::topAlert(), alert) << "popup shows at once";
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_EQ(TestDriver::panelButtonTitles(), std::vector<std::string>{"تأیید"});
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    alert->setOnCancelled([this] { heard.push_back("cancelled"); });
    alert->setOnDismissed([this](int) { heard.push_back("dismissed"); });
    press(0);
    EXPECT_TRUE(heard.empty());

    // An alert with no buttons cannot be tapped away: tapPanelButton reports false.
    auto locked = UIAlertViewExtender::initNoKeyWithMessage("Restart the app.");
    locked->show();
    EXPECT_EQ(locked->numberOfButtons(), 0);
    EXPECT_FALSE(driver.tapPanelButton(0)) << "the customer cannot close it";
}

// The message is padded with three newlines. The loop runs until idle before the field is looked
// up, and Data reads that field's text.
TEST_F(AlertTest, DataEntryAlertHoldsAFocusedFieldWhoseTextIsTheData) {
    auto alert = UIAlertViewExtender::createForDataEntryWithMessage("Name");
    EXPECT_EQ(alert->message(), "Name\n\n\n");
    alert->show();
    driver.runUntilIdle();
    auto fields = TestDriver(alert).viewsOfKind<kv::ui::TextField>();
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0]->frame(), (kv::ui::Rect{12, 50, 260, 30}));
    EXPECT_TRUE(fields[0]->isFirstResponder());
    EXPECT_EQ(UIAlertViewExtender::Data(*alert), "");
    UIAlertViewExtender::setData(*alert, "Saving");
    EXPECT_EQ(UIAlertViewExtender::Data(*alert), "Saving");

    // Data is nullopt when the alert holds no field of exactly the toolkit's class.
    auto plain = UIAlertViewExtender::createWithBlocks();
    EXPECT_EQ(UIAlertViewExtender::Data(*plain), std::nullopt);
    // Only exactly the toolkit's field counts, not a subclass.
    plain->addSubview(std::make_shared<ZNTextField>());
    EXPECT_EQ(UIAlertViewExtender::Data(*plain), std::nullopt);

    // The progress alert pads its message with one newline and holds one spinner that is already
    // animating.
    auto progress = UIAlertViewExtender::createAsProgressBarWithMessage("Wait");
    EXPECT_EQ(progress->message(), "Wait\n");
    auto spinners = TestDriver(progress).viewsOfKind<kv::ui::ActivityIndicatorView>();
    ASSERT_EQ(spinners.size(), 1u);
    EXPECT_TRUE(spinners[0]->isAnimating());
    EXPECT_EQ(spinners[0]->frame(), (kv::ui::Rect{127, 55, 30, 30}));
}

// The alert's variable ends at the block's close, and screen's last outside owner is reset, yet
// the object survives because the showing alert holds the closure that captured it by value. Only
// dismissal releases it.
TEST_F(AlertTest, AnAlertKeepsWhatItsClosureHoldsOnlyWhileItShows) {
    auto screen = std::make_shared<kv::Object>();
    std::weak_ptr<kv::Object> weak = screen;
    {
        auto alert = UIAlertViewExtender::createWithBlocks();
        alert->setOnDismissed([screen](int) {});
        alert->addButtonWithTitle("OK");
        alert->show();
    }
    screen.reset();
    EXPECT_FALSE(weak.expired()) << "the showing alert keeps its screen";
    press(0);
    driver.runUntilIdle();
    EXPECT_TRUE(weak.expired()) << "and lets it go once dismissed";
}

// The tag set on the sheet reaches the delegate together with the pressed index.
TEST_F(AlertTest, ActionSheetCarriesItsObjectToItsDelegate) {
    auto listener = std::make_shared<SheetListener>();
    auto sheet = UIActionSheetExtender::initWithDelegate(listener);
    EXPECT_EQ(sheet->title(), "");
    EXPECT_EQ(sheet->numberOfButtons(), 0);
    auto entity = std::make_shared<kv::Object>();
    sheet->setObjectTag(entity);
    sheet->addButtonWithTitle("Transfer");
    sheet->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    sheet->showInView(window);
    EXPECT_EQ(TestDriver::panelButtonTitles(), (std::vector<std::string>{"Transfer", "انصراف"}));
    press(0);
    EXPECT_EQ(listener->tag, entity);
    EXPECT_EQ(listener->index, 0);
}

// The cap is half the width rounded up, and one column stays between the caps: for w = 25, cap =
// 26 / 2 = 13 and right = 25 - 13 - 1 = 11, so 13 + 1 + 11 = 25.
TEST_F(AlertTest, StretchedImagesKeepAColumnToStretch) {
    auto image = kv::ui::Image::named("confirm.png");
    ASSERT_TRUE(image);
    const double w = image->size().width;
    const double cap = static_cast<int>(w + 1) / 2;
    auto stretched = UIImageExtender::resizeImageWithSize(image, {cap, 0});
    ASSERT_TRUE(stretched);
    const auto in = stretched->capInsets();
    EXPECT_EQ(in.left, cap);
    EXPECT_EQ(in.right, w - cap - 1) << "one point between the caps stretches";
    EXPECT_EQ(in.top, 0);
    EXPECT_EQ(in.bottom, 0) << "a height of 0 lets the whole height stretch";
    // Caps too wide for the image never go below 0.
    auto wide = UIImageExtender::resizeImageWithSize(image, {w + 10, 0});
    EXPECT_EQ(wide->capInsets().right, 0);
    // stretchableNamed gives the same insets as the half-width cap computed above.
    EXPECT_EQ(UIImageExtender::stretchableNamed("confirm.png")->capInsets(), in);
    EXPECT_EQ(UIImageExtender::resizeImageWithSize(nullptr, {1, 1}), nullptr);
}

// The overlay is added to the view hidden, with a dimmed background and the localized label. Show
// and hide animate, so the virtual clock is advanced before each check, and hiding leaves it in
// its view.
TEST_F(AlertTest, ProgressOverlayIsMadeHiddenAndStaysInItsViewWhenHidden) {
    auto view = std::make_shared<kv::ui::View>(kv::ui::Rect{0, 20, 320, 548});
    window->addSubview(view);
    auto overlay =
        ProgressOverlayExtender::showWithView(view, CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->superview(), view);
    EXPECT_TRUE(overlay->dimBackground());
    EXPECT_EQ(overlay->labelText(), "لطفا منتظر بمانید...");
    EXPECT_FALSE(overlay->isShowing());
    overlay->show(true);
    driver.advance(1);
    EXPECT_TRUE(overlay->isShowing());
    overlay->hide(true);
    driver.advance(1);
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(overlay->superview(), view);
    // The window form adds the overlay to the window itself.
    auto over = ProgressOverlayExtender::showWithWindow(window, "x");
    EXPECT_EQ(over->superview(), window);
}
