// What `make run` shows: the app in the desktop window against the demo bank.
// Clicks and typing go through SDL's event queue as a person's would; the
// sign-in as the demo customer reaches the next screen, and closing the
// window ends the app. Needs a display (the "window" tests run on Xvfb).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/ui/AlertView.h"
#include "platform/window/PhoneWindow.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "tests/flows/FlowFixture.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/WindowPictures.h"

namespace {

class AppWindow : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch("fa");
        kv::window::PhoneWindow::Options options;
        options.zoom = 1;
        phone = kv::window::PhoneWindow::open(options);
        ASSERT_NE(phone, nullptr);
        phone->pumpEvents();
    }
    void TearDown() override {
        phone.reset();
        FlowFixture::TearDown();
    }

    // A click on the middle of the view, in window coordinates (zoom 1).
    void click(const kv::ui::ViewPtr& view) {
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event e =
                kvtest::mouseEvent(phone->windowId(), type, static_cast<int>(frame.origin.x + frame.size.width / 2),
                                   static_cast<int>(frame.origin.y + frame.size.height / 2));
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
        pump();
    }
    // A mouse drag across the view's middle, in steps a person's hand takes.
    void drag(const kv::ui::ViewPtr& view, int dx) {
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        const int x = static_cast<int>(frame.origin.x + frame.size.width / 2);
        const int y = static_cast<int>(frame.origin.y + frame.size.height / 2);
        auto send = [&](Uint32 type, int at) {
            SDL_Event e = kvtest::mouseEvent(phone->windowId(), type, at, y);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            phone->pumpEvents();
            kv::RunLoop::Current().advance(0.03);
        };
        send(SDL_MOUSEBUTTONDOWN, x);
        for (int i = 1; i <= 10; ++i) send(SDL_MOUSEMOTION, x + dx * i / 10);
        send(SDL_MOUSEBUTTONUP, x + dx);
        for (int i = 0; i < 100; ++i) kv::RunLoop::Current().advance(0.02);
        pump();
    }
    // The wheel turned over the middle of the view.
    void wheel(const kv::ui::ViewPtr& view, float notchesX, float notchesY) {
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        SDL_Event e = kvtest::wheelEvent(phone->windowId(), static_cast<int>(frame.origin.x + frame.size.width / 2),
                                         static_cast<int>(frame.origin.y + frame.size.height / 2), notchesX, notchesY);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        pump();
        for (int i = 0; i < 50; ++i) kv::RunLoop::Current().advance(0.02);
        pump();
    }
    // What the frames so far left on screen is what a whole paint shows.
    void expectAsWhole(const std::string& step) {
        const kvtest::Difference d = kvtest::partialAgainstWhole(*phone, "flow-window-" + step);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.where();
    }
    void typeText(const std::string& text) {
        SDL_Event e = kvtest::textEvent(phone->windowId(), text);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        pump();
    }
    void pump() {
        phone->pumpEvents();
        kv::RunLoop::Current().runUntilIdle();
    }

    std::unique_ptr<kv::window::PhoneWindow> phone;
};

TEST_F(AppWindow, SignInAsTheDemoCustomerThenClose) {
    auto screen = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(screen);
    auto pageA = screen->ViewPageA();
    EXPECT_EQ(phone->root().get(), app->Window().get());
    click(pageA->txtUsername);
    typeText("demo");
    click(pageA->txtPassword);
    typeText("demo1234");
    EXPECT_EQ(pageA->txtUsername->text(), "demo");
    EXPECT_EQ(pageA->txtPassword->text(), "demo1234");
    ASSERT_TRUE(phone->screenshot(kvtest::outputDirectory() + "/flow-window-signin-fa.png"));
    click(pageA->btnSignIn);
    ASSERT_TRUE(runUntil([&] {
        phone->pumpEvents();
        return stack().size() == 2;
    }));
    EXPECT_EQ(received("login"), 1u);
    // The first load runs, then home shows its welcome page.
    std::shared_ptr<WASquareViewController> home;
    ASSERT_TRUE(runUntil([&] {
        phone->pumpEvents();
        home = std::dynamic_pointer_cast<WASquareViewController>(app->NavigationController()->topViewController());
        return home != nullptr;
    }));
    kv::RunLoop::Current().advance(1.0);
    pump();
    ASSERT_TRUE(phone->screenshot(kvtest::outputDirectory() + "/flow-window-next-fa.png"));
    // A drag with the mouse turns the page; in Persian the deposits lie to
    // the welcome page's left, so the hand moves right.
    EXPECT_EQ(home->CurrentPage(), home->ViewPageA);
    drag(home->MyScroller(), 200);
    EXPECT_EQ(home->CurrentPage(), home->ViewPageB);
    ASSERT_TRUE(phone->screenshot(kvtest::outputDirectory() + "/flow-window-deposits-fa.png"));

    // Home's pages turned by the wheel sideways, and the exit question up
    // and down over home: after each, the frames left what a whole paint shows.
    phone->attach();
    wheel(home->MyScroller(), 1, 0);  // back to the welcome page, on its right in Persian
    EXPECT_EQ(home->CurrentPage(), home->ViewPageA);
    expectAsWhole("wheel-page-fa");
    click(home->MyHeaderItemA());
    for (int i = 0; i < 50; ++i) kv::RunLoop::Current().advance(0.02);
    auto question = kv::ui::AlertView::topAlert();
    ASSERT_TRUE(question);
    expectAsWhole("exit-question-up-fa");
    question->dismissWithClickedButtonIndex(1, true);  // "No"
    for (int i = 0; i < 50; ++i) kv::RunLoop::Current().advance(0.02);
    pump();
    EXPECT_FALSE(question->isVisible());
    EXPECT_EQ(app->NavigationController()->topViewController(), home);
    expectAsWhole("exit-question-down-fa");
    phone->detach();

    SDL_Event e = kvtest::windowEvent(phone->windowId(), SDL_WINDOWEVENT_CLOSE);
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    phone->pumpEvents();
    EXPECT_TRUE(phone->isClosed());
    EXPECT_EQ(exitStatus, 0);
    EXPECT_TRUE(log_.contains("applicationWillTerminate"));
}

}  // namespace
