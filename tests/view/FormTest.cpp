// The form screen and its page: header decoration, the page hooks, and the
// keyboard: the scroller shrinks by the part of the keyboard above the
// footer while a field is edited, scrolls that field into view, and gets
// exactly that height back. Writes view-form-*.png in both languages.
#include <gtest/gtest.h>

#include "platform/render/TextPainter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "tests/view/DemoScreens.h"

using namespace viewtest;
using kv::ui::Keyboard;
using kv::ui::Rect;

namespace {

// A field that asks for room below itself, as the auto-complete field does.
class ReservingField : public ZNTextField {
public:
    double keyboardReserveHeight() const override { return 50; }
};

class FormTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        kv::ui::ClassRegistry::Current().registerClass<DemoFormView>("DemoFormView");
        screen = std::make_shared<DemoFormController>();
        nav = kv::ui::NavigationController::withRootViewController(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_TRUE(screen->page);
        page = screen->page;
        scroller = page->MyScroller();
        ASSERT_TRUE(scroller);
        fullHeight = scroller->frame().height();
    }
    void TearDown() override {
        page.reset();
        scroller.reset();
        screen.reset();
        nav.reset();
        ViewTest::TearDown();
    }

    // The part of the keyboard above the footer bar.
    double keyboardAboveFooter() const { return Keyboard::kHeight - screen->MyFooter()->frame().height(); }
    double height() const { return scroller->frame().height(); }
    // The field's rectangle within what the scroller shows now.
    bool showsWhole(const kv::ui::ViewPtr& view) const {
        const Rect r = view->convertRectToView(view->bounds(), scroller.get());
        const Rect shown = scroller->bounds();
        return r.minY() >= shown.minY() - 0.5 && r.maxY() <= shown.maxY() + 0.5;
    }
    void post(const char* name, const kv::ObjectPtr& sender) {
        kv::Dictionary info;
        info[Keyboard::kFrameEndKey] = kv::Array{0.0, 352.0, 320.0, 216.0};
        kv::ui::NotificationCenter::Current().postNotification(name, sender, info);
    }

    std::shared_ptr<DemoFormController> screen;
    std::shared_ptr<kv::ui::NavigationController> nav;
    std::shared_ptr<DemoFormView> page;
    std::shared_ptr<UXScrollView> scroller;
    double fullHeight = 0;
    kv::ui::TestDriverInput driver;
};

}  // namespace

TEST_P(FormTest, ScreenDecoratesItsHeaderAndSendsThePageItsHooks) {
    EXPECT_FALSE(screen->MyHeaderItemA()->isHidden());
    ASSERT_TRUE(screen->MyHeaderItemA()->currentBackgroundImage());
    EXPECT_EQ(screen->MyHeaderItemA()->currentBackgroundImage()->name(), "ico-back.png");
    auto done = screen->MyHeaderItemB()->currentBackgroundImage();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->name(), "confirm.png");
    EXPECT_TRUE(done->isStretchable());
    EXPECT_EQ(screen->MyHeaderItemB()->currentTitleColor(), kv::ui::Color::white());
    for (auto* item :
         {&screen->MyFooterItemA(), &screen->MyFooterItemB(), &screen->MyFooterItemC(), &screen->MyFooterItemD()})
        EXPECT_TRUE((*item)->isHidden());
    // The tall layout on a 568-point screen: the footer sits at the bottom.
    EXPECT_EQ(screen->MyFooter()->frame().maxY(), 548);
    // The page's scroller fills the page and scrolls exactly over its content.
    EXPECT_EQ(scroller->frame(), (Rect{0, 0, 320, 460}));
    EXPECT_EQ(scroller->contentSize(), (kv::ui::Size{320, 620}));
    EXPECT_EQ(page->hooks, (std::vector<std::string>{"onInit", "ctor", "onViewWillAppear", "onViewDidAppear"}));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(kv::ui::InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(screen->shouldAutorotateToInterfaceOrientation(kv::ui::InterfaceOrientation::PortraitUpsideDown));
    EXPECT_TRUE(screen->shouldAutorotateToInterfaceOrientation(kv::ui::InterfaceOrientation::Portrait));

    // Header taps reach the screen with their tags; done runs the validators.
    ASSERT_TRUE(driver.tap(screen->MyHeaderItemB()));
    EXPECT_EQ(screen->headerTaps, std::vector<unsigned>{2});
    ASSERT_TRUE(kv::ui::TestDriver::topAlert());
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->message(), tr(kDemoTexts, "Demo.Msg.Name", persian));
    shoot("form-validation");
    ASSERT_TRUE(driver.tapPanelButton(0));
    EXPECT_TRUE(page->fldName->TextField()->isFirstResponder()) << "the failing field gets the focus back";

    // A covered form page hears will-disappear, never did-disappear.
    nav->pushViewController(std::make_shared<DemoFormController>(), false);
    EXPECT_EQ(page->hooks.back(), "onViewWillDisappear");
}

TEST_P(FormTest, TheTitleTakesTheHeaderBetweenItsButtonsAndShrinksOrWrapsBeforeItIsCut) {
    auto title = screen->MyHeaderText();
    ASSERT_TRUE(title);
    // Done shown: as far from both edges as it reaches, so the title stays centred.
    ASSERT_FALSE(screen->MyHeaderItemB()->isHidden());
    EXPECT_EQ(title->frame().x(), 320 - screen->MyHeaderItemB()->frame().minX() + 6);
    EXPECT_EQ(title->frame().midX(), 160);
    // Only the back button: the width up to its mirror on the other side.
    screen->MyHeaderItemB()->setHidden(true);
    nav->pushViewController(std::make_shared<DemoFormController>(), false);
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_EQ(title->frame(), (Rect{screen->MyHeaderItemA()->frame().maxX() + 6, 0, 232, 44}));
    kv::render::TextPainter painter;
    for (const std::string text :
         {persian ? "سقف انتقال به سپرده‌های خودم" : "Limits to other deposits",
          persian ? "سقف انتقال به سپرده‌های خود در بانک‌های دیگر کشور"
                  : "Limits to standing orders to other customers"}) {
        SCOPED_TRACE(text);
        title->setText(text);
        kv::render::TextStyle style;
        style.font = title->font();
        style.lines = title->numberOfLines();
        style.rightToLeft = title->isRightToLeft(text);
        const auto set = painter.fitted(text, title->bounds(), style, title->minimumFontSize());
        EXPECT_FALSE(painter.isCut(text, set.font, title->bounds().width(), title->bounds().height(), set.lines,
                                   style.rightToLeft));
    }
    shoot("form-long-title");
}

TEST_P(FormTest, KeyboardShrinksTheScrollerAndTheFocusedFieldScrollsIntoView) {
    auto amount = page->fldAmount->TextField();
    ASSERT_FALSE(showsWhole(amount));
    ASSERT_TRUE(driver.focus(amount));
    driver.type("1250000");
    driver.settle();
    EXPECT_EQ(page->fldAmount->Value(), "1250000");
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter());
    EXPECT_TRUE(showsWhole(amount));
    // The field and the keyboard do not overlap.
    const Rect field = amount->convertRectToView(amount->bounds(), nullptr);
    EXPECT_LE(field.maxY(), Keyboard::Current().frame().minY());
    shoot("form-keyboard");

    // Return gives up the focus; the keyboard's going restores the height.
    EXPECT_FALSE(driver.pressReturn(amount));
    EXPECT_FALSE(amount->isFirstResponder());
    driver.settle();
    EXPECT_EQ(height(), fullHeight);
    EXPECT_TRUE(page->ScrollerView()->gestureRecognizers().empty()) << "the tap is removed when editing ends";
    // Scrolled far down for the field, the page comes back to where its
    // content ends at the scroller's grown foot: no blank band below it.
    EXPECT_EQ(scroller->contentOffset().y, scroller->contentSize().height - fullHeight);
    EXPECT_TRUE(showsWhole(amount));
}

TEST_P(FormTest, TapOnTheContentHidesTheKeyboard) {
    ASSERT_TRUE(driver.focus(page->fldName->TextField()));
    ASSERT_EQ(page->ScrollerView()->gestureRecognizers().size(), 1u);
    // On the intro text, above the shrunk scroller's end.
    ASSERT_TRUE(driver.tapAt({160, 20 + 44 + 30}));
    EXPECT_FALSE(Keyboard::Current().isVisible());
    driver.settle();
    EXPECT_EQ(height(), fullHeight);
    EXPECT_TRUE(page->ScrollerView()->gestureRecognizers().empty());
}

TEST_P(FormTest, NotificationsOutOfTurnChangeNothing) {
    // Shown while no field of the page is focused (an alert's field): no change.
    post(Keyboard::kDidShowNotification, window);
    EXPECT_EQ(height(), fullHeight);
    // Hidden while the flag is off: no change.
    post(Keyboard::kDidHideNotification, window);
    EXPECT_EQ(height(), fullHeight);

    ASSERT_TRUE(driver.focus(page->fldName->TextField()));
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter());
    // A second show (the keyboard changes kind) is ignored.
    page->fldName->TextCoeur()->setKeyboardType(kv::ui::KeyboardType::NumbersAndPunctuation);
    driver.runUntilIdle();
    post(Keyboard::kDidShowNotification, window);
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter());
    ASSERT_TRUE(driver.resignFocus());
    EXPECT_EQ(height(), fullHeight);
    post(Keyboard::kDidHideNotification, window);
    EXPECT_EQ(height(), fullHeight) << "restored once only";
}

TEST_P(FormTest, FocusMovingWhileTheKeyboardIsUpKeepsTheSizeAndTheTakenHeightComesBackWhole) {
    // A field that reserves 50 points below itself is focused first.
    auto reserving = std::make_shared<ReservingField>();
    reserving->setFrame({10, 400, 300, 31});
    page->ScrollerView()->addSubview(reserving);
    reserving->setEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(page));
    ASSERT_TRUE(driver.focus(reserving));
    driver.settle();
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter() - 50);

    // Focus moves to another field while the keyboard stays up: no resize.
    ASSERT_TRUE(driver.focus(page->fldName->TextField()));
    driver.settle();
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter() - 50);
    // The reserve of the field now edited is 0, but the height taken comes back whole.
    ASSERT_TRUE(driver.resignFocus());
    EXPECT_EQ(height(), fullHeight);
}

TEST_P(FormTest, APageCoveredWhileTheKeyboardIsUpGetsItsHeightBackAndShrinksAgainLater) {
    ASSERT_TRUE(driver.focus(page->fldCard->TextField()));
    ASSERT_EQ(height(), fullHeight - keyboardAboveFooter());
    // Another screen comes over this one while the field still holds the focus.
    auto other = std::make_shared<DemoFormController>();
    nav->pushViewController(other, false);
    driver.runUntilIdle();
    EXPECT_EQ(height(), fullHeight);
    nav->popViewControllerAnimated(false);
    driver.runUntilIdle();
    ASSERT_TRUE(driver.resignFocus());
    ASSERT_TRUE(driver.focus(page->fldCard->TextField()));
    EXPECT_EQ(height(), fullHeight - keyboardAboveFooter()) << "the next show is not ignored";
    ASSERT_TRUE(driver.resignFocus());
    EXPECT_EQ(height(), fullHeight);
}

TEST_P(FormTest, TypedSecretsAndDigitsNeverReachTheLog) {
    ASSERT_TRUE(driver.type(page->fldPin->TextField(), "93712"));
    // The gadget applies Persian-digit edits itself, so the toolkit reports no change of its own.
    driver.type(page->fldCard->TextField(), "9997998234567890");
    ASSERT_TRUE(driver.type(page->fldName->TextField(), "Zebulon"));
    EXPECT_EQ(page->fldCard->Value(), "9997998234567890");
    ASSERT_TRUE(driver.tap(screen->MyHeaderItemB()));
    EXPECT_FALSE(kv::ui::TestDriver::topAlert()) << "every check passes";
    for (const char* typed : {"93712", "9997998234567890", "Zebulon"}) EXPECT_FALSE(log_.contains(typed)) << typed;
    // The secret is bullets in the picture.
    EXPECT_EQ(page->fldPin->TextField()->displayText().find("9"), std::string::npos);
}

TEST_P(FormTest, AScreenLeftWithTheKeyboardUpIsFreedWithItsPageAndFields) {
    ASSERT_TRUE(driver.focus(page->fldName->TextField()));
    std::weak_ptr<DemoFormController> weakScreen = screen;
    std::weak_ptr<DemoFormView> weakPage = page;
    std::weak_ptr<GTTextField> weakField = page->fldName;
    ASSERT_TRUE(driver.resignFocus());
    window->setRootViewController(std::make_shared<kv::ui::ViewController>());
    screen.reset();
    nav.reset();
    page.reset();
    scroller.reset();
    driver.runUntilIdle();
    EXPECT_TRUE(weakScreen.expired());
    EXPECT_TRUE(weakPage.expired());
    EXPECT_TRUE(weakField.expired());
    // A keyboard notice after the page has gone reaches nobody.
    post(Keyboard::kDidShowNotification, window);
}

INSTANTIATE_TEST_SUITE_P(Languages, FormTest, ::testing::Values("fa", "en"));
