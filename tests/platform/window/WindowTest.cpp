// Runs under a display: xvfb-run -a ctest --test-dir build -L window
#include <SDL.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/window/PhoneWindow.h"
#include "tests/support/SdlEvents.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowPictures.h"

using namespace kv::ui;
using kv::window::PhoneWindow;

namespace {

using kvtest::Picture;
using kvtest::Rgb;

class Recorder : public ApplicationDelegate {
public:
    void applicationWillResignActive() override { events.push_back("resign"); }
    void applicationDidEnterBackground() override { events.push_back("background"); }
    void applicationWillEnterForeground() override { events.push_back("foreground"); }
    void applicationDidBecomeActive() override { events.push_back("active"); }
    void applicationWillTerminate() override { events.push_back("terminate"); }
    std::vector<std::string> events;
};

class WindowTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        ASSERT_TRUE(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"))
            << "the window tests need a display: run them under xvfb-run -a";
        Application::Current().setStatusBarHidden(true);
        window = std::make_shared<Window>(Screen::Current().bounds());
        window->setBackgroundColor(Color::white());
        button = std::make_shared<Button>(Rect{20, 40, 120, 60});
        button->setBackgroundColor(Color::rgb(0, 0, 255));
        button->addTarget(
            [this](const kv::ObjectPtr&) {
                taps++;
                button->setBackgroundColor(Color::rgb(255, 0, 0));
            },
            ControlEventTouchUpInside);
        window->addSubview(button);
        label = std::make_shared<Label>(Rect{20, 200, 280, 40});
        label->setBackgroundColor(Color::white());
        window->addSubview(label);
        window->makeKeyAndVisible();
        PhoneWindow::Options options;
        options.zoom = 1;
        phone = PhoneWindow::open(options);
        ASSERT_NE(phone, nullptr);
        phone->pumpEvents();  // the window's own start-up events
    }
    void TearDown() override {
        if (auto responder = View::currentFirstResponder()) responder->resignFirstResponder();
        Keyboard::Current().reset();
        phone.reset();
        Window::clearKeyWindow();
        Application::Current().reset();
        AppTest::TearDown();
    }

    void pushMouse(Uint32 type, int x, int y) {
        SDL_Event e = kvtest::mouseEvent(phone->windowId(), type, x, y);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void pushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = phone->windowId();
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A click on the drawn key of that name, as a finger on the phone's keyboard.
    void click(const std::string& name) {
        for (const auto& key : Keyboard::Current().keys()) {
            if (key.name != name) continue;
            const int x = static_cast<int>(key.frame.midX()), y = static_cast<int>(key.frame.midY());
            pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
            pushMouse(SDL_MOUSEBUTTONUP, x, y);
            phone->pumpEvents();
            kv::RunLoop::Current().runUntilIdle();
            return;
        }
        ADD_FAILURE() << "no key " << name;
    }
    void pushText(const std::string& text) {
        SDL_Event e = kvtest::textEvent(phone->windowId(), text);
        ASSERT_LT(text.size(), sizeof(e.text.text));
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    void pushWindowEvent(Uint8 event) {
        SDL_Event e = kvtest::windowEvent(phone->windowId(), event);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    std::string shot(const std::string& name) {
        std::string path = kv::files::join(kvtest::outputDirectory(), name + ".png");
        EXPECT_TRUE(phone->screenshot(path));
        return path;
    }
    // What the frames so far left on screen is what a whole paint of the
    // tree shows now, pixel for pixel (the whole paint then stays on screen).
    void expectAsWhole(const std::string& step) {
        const kvtest::Difference d = kvtest::partialAgainstWhole(*phone, "window-" + step);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.where();
    }
    void pushWheel(int x, int y, float notchesX, float notchesY) {
        SDL_Event e = kvtest::wheelEvent(phone->windowId(), x, y, notchesX, notchesY);
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        phone->pumpEvents();
    }
    // A mouse drag from `from` to `to` in `moves` moves `interval` seconds
    // apart on the loop's clock, the button let go after `rest` more
    // seconds (or never, with `release` false).
    void mouseDrag(Point from, Point to, int moves, double interval, double rest, bool release = true) {
        auto& loop = kv::RunLoop::Current();
        pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(from.x), static_cast<int>(from.y));
        phone->pumpEvents();
        for (int i = 1; i <= moves; ++i) {
            loop.advance(interval);
            pushMouse(SDL_MOUSEMOTION, static_cast<int>(from.x + (to.x - from.x) * i / moves),
                      static_cast<int>(from.y + (to.y - from.y) * i / moves));
            phone->pumpEvents();
        }
        loop.advance(rest);
        if (!release) return;
        pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(to.x), static_cast<int>(to.y));
        phone->pumpEvents();
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<Button> button;
    std::shared_ptr<Label> label;
    std::unique_ptr<PhoneWindow> phone;
    int taps = 0;
};

}  // namespace

TEST_F(WindowTest, OpensAtPhoneSizeAndShowsTheTree) {
    EXPECT_EQ(phone->width(), 320);
    EXPECT_EQ(phone->height(), 568);
    Picture picture(shot("window-open"));
    EXPECT_EQ(picture.width(), 320);
    EXPECT_EQ(picture.height(), 568);
    auto blue = picture.at(80, 70);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    auto white = picture.at(300, 500);
    EXPECT_EQ(white.r + white.g + white.b, 765);
}

TEST_F(WindowTest, AClickIsATapThatChangesWhatTheWindowShows) {
    const auto before = Picture(shot("window-before-click")).at(80, 70);
    pushMouse(SDL_MOUSEBUTTONDOWN, 80, 70);
    pushMouse(SDL_MOUSEBUTTONUP, 80, 70);
    EXPECT_EQ(phone->pumpEvents(), 2);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(taps, 1);
    const auto after = Picture(shot("window-after-click")).at(80, 70);
    EXPECT_EQ(before.b, 255);
    EXPECT_EQ(after.r, 255);
    EXPECT_EQ(after.b, 0);

    // A click outside the button is no tap of it.
    pushMouse(SDL_MOUSEBUTTONDOWN, 300, 500);
    pushMouse(SDL_MOUSEBUTTONUP, 300, 500);
    phone->pumpEvents();
    EXPECT_EQ(taps, 1);
}

TEST_F(WindowTest, HoldingASecondIsALongPressAndAShortClickATap) {
    auto target = std::make_shared<View>(Rect{20, 300, 200, 100});
    target->setBackgroundColor(Color::rgb(0, 128, 0));
    int longPresses = 0, shortTaps = 0;
    auto press = std::make_shared<LongPressGestureRecognizer>([&](const kv::ObjectPtr& sender) {
        if (std::static_pointer_cast<GestureRecognizer>(sender)->state() == GestureState::Began) longPresses++;
    });
    press->setMinimumPressDuration(1.0);
    auto tap = std::make_shared<TapGestureRecognizer>([&](const kv::ObjectPtr&) { shortTaps++; });
    target->addGestureRecognizer(press);
    target->addGestureRecognizer(tap);
    window->addSubview(target);
    auto& loop = kv::RunLoop::Current();

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 350);
    phone->pumpEvents();
    loop.advance(1.2);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 350);
    phone->pumpEvents();
    loop.runUntilIdle();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(shortTaps, 0);

    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 350);
    phone->pumpEvents();
    loop.advance(0.2);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 350);
    phone->pumpEvents();
    loop.runUntilIdle();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(shortTaps, 1);
}

TEST_F(WindowTest, DraggingScrolls) {
    auto scroller = std::make_shared<ScrollView>(Rect{0, 300, 320, 200});
    scroller->setContentSize({320, 1000});
    auto stripe = std::make_shared<View>(Rect{0, 120, 320, 40});
    stripe->setBackgroundColor(Color::rgb(255, 0, 0));
    scroller->addSubview(stripe);
    window->addSubview(scroller);
    // The red stripe starts 120 points into the scroller; dragging up by 100 brings it to 20.
    {
        Picture before(shot("window-before-drag"));
        EXPECT_EQ(before.at(160, 440).g, 0);    // the stripe
        EXPECT_EQ(before.at(160, 340).g, 255);  // white above it
    }
    pushMouse(SDL_MOUSEBUTTONDOWN, 160, 480);
    for (int y = 470; y >= 380; y -= 10) pushMouse(SDL_MOUSEMOTION, 160, y);
    pushMouse(SDL_MOUSEBUTTONUP, 160, 380);
    phone->pumpEvents();
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_GT(scroller->contentOffset().y, 80);
    EXPECT_LE(scroller->contentOffset().y, 100);
    // The stripe moved up with the content.
    EXPECT_EQ(Picture(shot("window-after-drag")).at(160, 340).g, 0);
}

TEST_F(WindowTest, ClickingAFieldAndTypingEditsItAndShowsTheKeyboard) {
    auto field = std::make_shared<TextField>(Rect{20, 120, 280, 31});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    window->addSubview(field);
    Picture before(shot("window-before-field"));
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 135);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 135);
    phone->pumpEvents();
    kv::RunLoop::Current().runUntilIdle();
    ASSERT_TRUE(field->isEditing());
    pushText("Hello");
    pushText(" سلام");
    pushKey(SDLK_BACKSPACE);
    phone->pumpEvents();
    EXPECT_EQ(field->text(), "Hello سلا");
    Picture after(shot("window-after-field"));
    // The text shows in the field, and the keyboard covers the bottom.
    int changed = 0;
    for (int x = 30; x < 290; x += 2)
        for (int y = 124; y < 148; y += 2) {
            auto a = before.at(x, y), b = after.at(x, y);
            changed += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_GT(changed, 30);
    const auto keyboard = after.at(2, 568 - 100), page = before.at(2, 568 - 100);
    EXPECT_NE(keyboard.r + keyboard.g + keyboard.b, page.r + page.g + page.b);

    // A click on a drawn key types it, as a finger on the phone's keyboard
    // does; the delete and return keys edit; nothing beneath is tapped.
    auto under = std::make_shared<Button>(Rect{0, 400, 320, 168});
    int underTaps = 0;
    under->addTarget([&](const kv::ObjectPtr&) { underTaps++; }, ControlEventTouchUpInside);
    window->addSubview(under);
    click("delete");
    click("shift");
    click("Q");  // named, as shown, by its capital
    click("w");
    click("space");
    EXPECT_EQ(field->text(), "Hello سلQw ");
    // Between two keys: nothing is typed and nothing beneath is tapped.
    const auto keys = Keyboard::Current().keys();
    const int gapX = static_cast<int>((keys[0].frame.maxX() + keys[1].frame.minX()) / 2);
    pushMouse(SDL_MOUSEBUTTONDOWN, gapX, static_cast<int>(keys[0].frame.midY()));
    pushMouse(SDL_MOUSEBUTTONUP, gapX, static_cast<int>(keys[0].frame.midY()));
    phone->pumpEvents();
    EXPECT_EQ(field->text(), "Hello سلQw ");
    EXPECT_EQ(underTaps, 0);
    EXPECT_TRUE(field->isEditing());
}

// A Persian name as a Persian desktop layout types it (SDL's text input
// events carry it), then on the drawn Persian keys clicked with the mouse.
TEST_F(WindowTest, APersianNameComesFromTheDesktopKeyboardAndFromTheDrawnPersianKeys) {
    window->setTextDirection(TextDirection::RightToLeft);
    auto field = std::make_shared<TextField>(Rect{20, 120, 280, 31});
    field->setBorderStyle(TextBorderStyle::RoundedRect);
    field->setTextAlignment(TextAlignment::Right);
    window->addSubview(field);
    pushMouse(SDL_MOUSEBUTTONDOWN, 100, 135);
    pushMouse(SDL_MOUSEBUTTONUP, 100, 135);
    phone->pumpEvents();
    kv::RunLoop::Current().runUntilIdle();
    ASSERT_TRUE(field->isEditing());
    // One event a word, the non-joiner inside the first, as the desktop sends them.
    pushText("محمد\u200Cرضا");
    pushText(" ");
    phone->pumpEvents();
    EXPECT_EQ(field->text(), "محمد\u200Cرضا ");

    ASSERT_EQ(Keyboard::Current().layout(), Keyboard::Layout::Persian);
    for (const char* key : {"ک", "ر", "ی", "م", "ی"}) click(key);
    EXPECT_EQ(field->text(), "محمد\u200Cرضا کریمی");
    shot("window-keyboard-persian");
    click("layout");
    click("k");
    EXPECT_EQ(field->text(), "محمد\u200Cرضا کریمیk");
}

TEST_F(WindowTest, TypingBackspaceAndReturnGoToTheTextInput) {
    std::string typed;
    int returns = 0;
    phone->setTextInput({[&](const std::string& t) {
                             typed += t;
                             label->setText(typed);
                         },
                         [&] {
                             if (!typed.empty()) typed.pop_back();
                             label->setText(typed);
                         },
                         [&] { returns++; }});
    Picture blank(shot("window-before-typing"));
    pushText("W");
    pushText("ab");
    pushKey(SDLK_BACKSPACE);
    pushKey(SDLK_RETURN);
    phone->pumpEvents();
    EXPECT_EQ(typed, "Wa");
    EXPECT_EQ(returns, 1);
    // The typed text now shows where the label was blank.
    int inkBefore = 0, inkAfter = 0;
    Picture typedShot(shot("window-after-typing"));
    for (int x = 20; x < 120; ++x)
        for (int y = 205; y < 235; ++y) {
            auto a = blank.at(x, y), b = typedShot.at(x, y);
            inkBefore += a.r + a.g + a.b < 600;
            inkAfter += b.r + b.g + b.b < 600;
        }
    EXPECT_EQ(inkBefore, 0);
    EXPECT_GT(inkAfter, 20);
}

TEST_F(WindowTest, MinimisingAndRestoringMoveTheLifeCycle) {
    auto recorder = std::make_shared<Recorder>();
    Application::Current().setDelegate(recorder);
    Application::Current().launch();
    recorder->events.clear();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    phone->pumpEvents();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"resign", "background"}));
    EXPECT_EQ(Application::Current().state(), Application::State::Background);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    phone->pumpEvents();
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"resign", "background", "foreground", "active"}));
    EXPECT_EQ(Application::Current().state(), Application::State::Active);
}

TEST_F(WindowTest, ClosingTerminatesAndEndsNormally) {
    auto recorder = std::make_shared<Recorder>();
    Application::Current().setDelegate(recorder);
    int status = -1;
    Application::Current().setExitHandler([&](int s) { status = s; });
    phone->attach();
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    kv::RunLoop::Current().advance(0.1);  // the frame timer pumps the events
    EXPECT_TRUE(phone->isClosed());
    EXPECT_EQ(recorder->events, std::vector<std::string>{"terminate"});
    EXPECT_EQ(status, 0);
}

// What the window is given to ready starts right after its first frame,
// never before or inside it, and once: the fonts then on the loop's turns.
TEST_F(WindowTest, WhatIsReadiedStartsOnlyAfterTheFirstFrame) {
    auto& renderer = kv::render::Renderer::Current();
    PhoneWindow::Options options;
    options.zoom = 1;
    int started = 0;
    options.afterFirstFrame = [&] {
        ++started;
        renderer.prepareFonts({Font::systemFont(13), Font::boldSystemFont(13)});
    };
    phone = PhoneWindow::open(options);
    ASSERT_NE(phone, nullptr);
    phone->pumpEvents();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(renderer.fontsToPrepare(), 0u);
    phone->attach();
    EXPECT_EQ(started, 1);
    const size_t parts = renderer.fontsToPrepare();
    EXPECT_EQ(parts, 2u * static_cast<size_t>(kv::render::TextPainter::preparationParts()));
    kv::RunLoop::Current().runOnce(0);
    EXPECT_EQ(renderer.fontsToPrepare(), parts - 1);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(renderer.fontsToPrepare(), 0u);
    // Attached again, the window starts nothing more.
    phone->detach();
    phone->attach();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(renderer.fontsToPrepare(), 0u);
}

namespace {

// A display name nothing answers at: no display server of this machine has
// its socket (a display being restarted, or one that went away).
std::string unreachableDisplay() {
    for (int n = 6000;; ++n) {
        if (!kv::files::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
    }
}

// The surroundings of a program started with no display it can reach: no
// Wayland compositor either (without a runtime folder there is none to find).
void leaveNoDisplay(bool namesUnreachable) {
    if (namesUnreachable) setenv("DISPLAY", unreachableDisplay().c_str(), 1);
    else unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("XDG_RUNTIME_DIR");
}

struct Surroundings {
    const char* name;
    bool namesUnreachable;  // DISPLAY names a display nothing answers at; else it is unset
    const char* driver;     // SDL_VIDEODRIVER, or none
    bool opens;             // the window opens (on the driver chosen); else the process ends with the message
    const char* detail;     // what the message says of the cause
};

void PrintTo(const Surroundings& s, std::ostream* out) { *out << s.name; }

class WindowWithoutDisplay : public ::testing::TestWithParam<Surroundings> {};

}  // namespace

// Without a display a person can see, the window does not open: the process
// prints why and the fix, and ends with status 1. SDL's fallback to drawing
// off screen does not count, unless the driver was chosen.
TEST_P(WindowWithoutDisplay, EndsWithAMessageNamingTheFixUnlessADriverWasChosen) {
    const Surroundings& s = GetParam();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (s.opens) {
        EXPECT_EXIT(
            {
                leaveNoDisplay(s.namesUnreachable);
                if (s.driver) setenv("SDL_VIDEODRIVER", s.driver, 1);
                auto window = PhoneWindow::openOrExit();
                std::exit(window && SDL_strcasecmp(SDL_GetCurrentVideoDriver(), s.driver) == 0 ? 0 : 2);
            },
            ::testing::ExitedWithCode(0), "");
    } else {
        EXPECT_EXIT(
            {
                leaveNoDisplay(s.namesUnreachable);
                if (s.driver) setenv("SDL_VIDEODRIVER", s.driver, 1);
                else unsetenv("SDL_VIDEODRIVER");
                PhoneWindow::openOrExit();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1),
            std::string("No display to open the phone window on \\(") + s.detail + ".*xvfb-run -a");
    }
}

INSTANTIATE_TEST_SUITE_P(Surroundings, WindowWithoutDisplay,
                         ::testing::Values(Surroundings{"NoneNamedX11Chosen", false, "x11", false, ""},
                                           Surroundings{"NoneNamedNoDriverChosen", false, nullptr, false,
                                                        "neither DISPLAY nor WAYLAND_DISPLAY is set"},
                                           Surroundings{"UnreachableNoDriverChosen", true, nullptr, false,
                                                        "no display answers at DISPLAY \":6"},
                                           Surroundings{"NoneNamedOffscreenChosen", false, "offscreen", true, ""},
                                           Surroundings{"UnreachableDummyChosen", true, "dummy", true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// A start that found no display is not kept: once the display answers, in
// the same run, the window opens on it.
TEST(WindowAfterNoDisplay, OpensOnTheDisplayOnceItAnswers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* display = std::getenv("DISPLAY");
    ASSERT_TRUE(display) << "the window tests need a display: run them under xvfb-run -a";
    EXPECT_EXIT(
        {
            const std::string reachable = display;
            unsetenv("SDL_VIDEODRIVER");
            leaveNoDisplay(true);
            bool refused = false;
            try {
                PhoneWindow::open();
            } catch (const kv::Exception& e) {
                refused = e.name() == "DisplayUnavailable";
            }
            if (!refused) std::exit(2);
            setenv("DISPLAY", reachable.c_str(), 1);
            auto window = PhoneWindow::open();
            std::exit(window && SDL_strcasecmp(SDL_GetCurrentVideoDriver(), "x11") == 0 ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowTest, AnUnchangedWindowPaintsNothingAndAChangePaintsOnlyItsRows) {
    auto& marks = DisplayMarks::Current();
    EXPECT_TRUE(phone->displayTick());  // the first frame is whole
    EXPECT_DOUBLE_EQ(phone->lastFrameRows(), 1);
    // What the desktop tells a new window (shown, exposed) may ask for a whole frame or two; then it rests.
    for (int i = 0; i < 10 && phone->displayTick(); ++i) {
    }
    const auto shown = phone->framesShown();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(phone->displayTick());
    EXPECT_EQ(phone->framesShown(), shown);

    label->setText("12,500,000 IRR");
    EXPECT_TRUE(label->needsDisplay());
    EXPECT_TRUE(phone->displayTick());
    EXPECT_EQ(phone->framesShown(), shown + 1);
    // The label's 40 points of 568, with a point's margin each side.
    EXPECT_LE(phone->lastFrameRows(), 44.0 / 568);
    EXPECT_FALSE(label->needsDisplay());
    EXPECT_EQ(marks.markedViews(), 0u);
    EXPECT_FALSE(phone->displayTick());

    // The desktop lost what it showed of the window: the picture is shown
    // again whole, without painting any of it.
    pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_TRUE(phone->displayTick());
    EXPECT_EQ(phone->framesShown(), shown + 2);
    EXPECT_DOUBLE_EQ(phone->lastFrameRows(), 0);
    EXPECT_FALSE(phone->displayTick());

    // What the frames left on screen is what a whole paint shows.
    Picture partial(kv::files::join(kvtest::outputDirectory(), "window-partial.png"), phone.get());
    Picture whole(shot("window-whole"));
    EXPECT_EQ(kvtest::differenceOf(partial, whole).pixels, 0);
    // The label's text is drawn, not only its background.
    int ink = 0;
    for (int x = 20; x < 300; ++x) {
        const Rgb p = whole.at(x, 220);
        if (p.r + p.g + p.b < 600) ++ink;
    }
    EXPECT_GT(ink, 0);
}

TEST_F(WindowTest, AChangeIsShownOnTheTurnAfterItWithoutWaitingForATick) {
    auto& loop = kv::RunLoop::Current();
    phone->attach();
    loop.advance(1);  // what the desktop tells a new window; then it rests
    const auto rested = phone->framesShown();

    // A change made on a turn (an answer, a tap) is shown on the turns that
    // follow at once: the clock does not move.
    loop.post([this] { label->setText("12,500,000 IRR"); });
    loop.runUntilIdle();
    EXPECT_EQ(phone->framesShown(), rested + 1);
    EXPECT_FALSE(label->needsDisplay());

    // Another change right after that frame waits a frame interval: never
    // more frames than the display shows.
    loop.post([this] { label->setText("13,000,000 IRR"); });
    loop.runUntilIdle();
    EXPECT_EQ(phone->framesShown(), rested + 1);
    EXPECT_TRUE(label->needsDisplay());
    loop.advance(1.0 / 60);
    EXPECT_EQ(phone->framesShown(), rested + 2);
    EXPECT_FALSE(label->needsDisplay());

    // A click's effect too: taken in from the display connection's queue, shown at once.
    loop.advance(1);
    const auto before = phone->framesShown();
    pushMouse(SDL_MOUSEBUTTONDOWN, 60, 60);
    pushMouse(SDL_MOUSEBUTTONUP, 60, 60);
    phone->pumpEvents();
    loop.runUntilIdle();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(phone->framesShown(), before + 1);
    phone->detach();
}

TEST_F(WindowTest, OnTheDisplaysTicksOnlyChangesAndAnimationsMakeFrames) {
    auto& loop = kv::RunLoop::Current();
    phone->attach();
    EXPECT_GE(phone->framesShown(), 1u);
    loop.advance(0.2);  // what the desktop tells a new window
    const auto first = phone->framesShown();
    loop.advance(1);
    EXPECT_EQ(phone->framesShown(), first);

    // A spinner turning shows each of its steps, and nothing more.
    auto spinner = std::make_shared<ActivityIndicatorView>(Rect{150, 300, 20, 20});
    window->addSubview(spinner);
    spinner->startAnimating();
    loop.advance(1);
    const auto spun = phone->framesShown() - first;
    EXPECT_GE(spun, static_cast<uint64_t>(ActivityIndicatorView::kStepsPerSecond) - 1);
    EXPECT_LE(spun, static_cast<uint64_t>(ActivityIndicatorView::kStepsPerSecond) + 1);
    spinner->stopAnimating();
    loop.advance(0.1);
    const auto stopped = phone->framesShown();
    loop.advance(1);
    EXPECT_EQ(phone->framesShown(), stopped);

    // A scroll animating: a frame on each of the display's ticks until it settles.
    auto scroller = std::make_shared<ScrollView>(Rect{0, 300, 320, 200});
    scroller->setContentSize({320, 1000});
    window->addSubview(scroller);
    loop.advance(0.1);
    const auto before = phone->framesShown();
    scroller->setContentOffset({0, 400}, true);
    loop.advance(ScrollView::kAnimationDuration + 0.05);
    EXPECT_EQ(scroller->contentOffset().y, 400);
    EXPECT_GE(phone->framesShown() - before, static_cast<uint64_t>(ScrollView::kAnimationDuration * 50));
    const auto settled = phone->framesShown();
    loop.advance(1);
    EXPECT_EQ(phone->framesShown(), settled);
    phone->detach();
}

namespace {

// The rows of the lists on the walk's pages; counts the rows chosen.
class WalkRows : public TableViewDataSource, public TableViewDelegate {
public:
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 2; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath& ip) override {
        auto cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText("Row " + std::to_string(ip.row + 1));
        return cell;
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath&) override { ++chosen; }
    int chosen = 0;
};

// The page dots of the walk's pages: they show the page the pages rest on.
class WalkDots : public ScrollViewDelegate {
public:
    explicit WalkDots(const std::shared_ptr<PageControl>& dots) : dots_(dots) {}
    void scrollViewDidEndDecelerating(ScrollView& pages) override { follow(pages); }
    void scrollViewDidEndScrollingAnimation(ScrollView& pages) override { follow(pages); }

private:
    void follow(ScrollView& pages) {
        if (auto dots = dots_.lock()) dots->setCurrentPage(static_cast<int>(pages.contentOffset().x / 320));
    }
    std::weak_ptr<PageControl> dots_;
};

// A screen of the walk below, under the navigation bar (44 points): a page
// of two pages at the top with its dots under it, a long list of lines under
// them, a field above them all. Each page has a title over three things a tap
// presses: a button, a view with a tap recogniser and a short list. A tap on
// the dots turns the pages, animated, as a paged screen does; the list holds
// a button and, further down, a field of its own, as a form does.
struct WalkScreen {
    std::shared_ptr<ViewController> controller = std::make_shared<ViewController>();
    std::shared_ptr<ScrollView> pages = std::make_shared<ScrollView>(Rect{0, 50, 320, 140});
    std::shared_ptr<PageControl> dots = std::make_shared<PageControl>(Rect{0, 190, 320, 30});
    std::shared_ptr<ScrollView> list = std::make_shared<ScrollView>(Rect{0, 220, 320, 304});
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect{20, 10, 280, 31});
    std::shared_ptr<TextField> listField = std::make_shared<TextField>(Rect{20, 565, 280, 31});
    std::shared_ptr<WalkRows> rows = std::make_shared<WalkRows>();
    std::shared_ptr<WalkDots> follow = std::make_shared<WalkDots>(dots);
    // What a tap may land on, by kind: of each page "title", "button",
    // "tap-view", "row"; in the list "list-button".
    std::map<std::string, std::vector<ViewPtr>> targets;
    int presses = 0;

    WalkScreen() {
        auto view = controller->view();
        view->setBackgroundColor(Color::white());
        pages->setPagingEnabled(true);
        pages->setContentSize({640, 140});
        for (int i = 0; i < 2; ++i) {
            const double x = 320.0 * i;
            auto page = std::make_shared<Label>(Rect{x, 0, 320, 70});
            page->setBackgroundColor(i ? Color::rgb(255, 220, 120) : Color::rgb(150, 200, 255));
            page->setText(i ? "Second page" : "First page");
            page->setTextAlignment(TextAlignment::Center);
            pages->addSubview(page);
            targets["title"].push_back(page);
            auto button = std::make_shared<Button>(Rect{x, 70, 106, 70});
            button->setBackgroundColor(Color::rgb(0, 0, 255));
            button->addTarget([this](const kv::ObjectPtr&) { ++presses; }, ControlEventTouchUpInside);
            auto tapped = std::make_shared<View>(Rect{x + 106, 70, 107, 70});
            tapped->setBackgroundColor(Color::rgb(0, 160, 0));
            tapped->addGestureRecognizer(
                std::make_shared<TapGestureRecognizer>([this](const kv::ObjectPtr&) { ++presses; }));
            auto table = std::make_shared<TableView>(Rect{x + 213, 70, 107, 70});
            table->setRowHeight(35);
            table->setDataSource(rows);
            table->setDelegate(rows);
            for (const auto& [kind, v] : std::vector<std::pair<std::string, ViewPtr>>{
                     {"button", button}, {"tap-view", tapped}, {"row", table}}) {
                pages->addSubview(v);
                targets[kind].push_back(v);
            }
        }
        pages->setDelegate(follow);
        dots->setNumberOfPages(2);
        dots->setBackgroundColor(Color::rgb(90, 90, 90));
        dots->addTarget(
            [this](const kv::ObjectPtr&) {
                pages->setContentOffset({320.0 * dots->currentPage(), 0}, true);
            },
            ControlEventValueChanged);
        list->setContentSize({320, 100 * 40});
        for (int i = 0; i < 100; ++i) {
            auto line = std::make_shared<Label>(Rect{0, 40.0 * i, 320, 40});
            line->setBackgroundColor(i % 2 ? Color::white() : Color::rgb(235, 240, 245));
            line->setText("Line " + std::to_string(i + 1) + "  12,500,000 IRR");
            list->addSubview(line);
        }
        auto listButton = std::make_shared<Button>(Rect{20, 245, 280, 50});
        listButton->setBackgroundColor(Color::rgb(0, 0, 255));
        listButton->addTarget([this](const kv::ObjectPtr&) { ++presses; }, ControlEventTouchUpInside);
        list->addSubview(listButton);
        targets["list-button"].push_back(listButton);
        for (const auto& f : {field, listField}) f->setBorderStyle(TextBorderStyle::RoundedRect);
        list->addSubview(listField);
        view->addSubview(field);
        view->addSubview(pages);
        view->addSubview(dots);
        view->addSubview(list);
    }
};

}  // namespace

TEST_F(WindowTest, AfterEachGestureWhatTheFramesLeftIsWhatAWholePaintShows) {
    auto& loop = kv::RunLoop::Current();
    button->removeFromSuperview();
    label->removeFromSuperview();
    WalkScreen first, second;
    second.list->setContentOffset({0, 600});
    auto stack = NavigationController::withRootViewController(first.controller);
    window->setRootViewController(stack);
    phone->attach();
    loop.advance(1);
    expectAsWhole("walk-start");
    auto& list = first.list;

    // A slow drag: the finger rests, then lifts.
    mouseDrag({160, 500}, {160, 350}, 10, 0.03, 0.4);
    loop.advance(0.5);
    EXPECT_EQ(list->contentOffset().y, 150);
    EXPECT_FALSE(list->isScrollIndicatorShown());
    expectAsWhole("walk-slow-drag");

    // A flick: the list glides, shown on the way and at rest.
    mouseDrag({160, 500}, {160, 300}, 5, 0.016, 0);
    loop.advance(0.3);
    EXPECT_TRUE(list->isDecelerating());
    expectAsWhole("walk-flick-gliding");
    loop.advance(5);
    EXPECT_FALSE(list->isDecelerating());
    EXPECT_GT(list->contentOffset().y, 150 + 200 + 300);
    expectAsWhole("walk-flick-rest");

    // A drag the system cancels.
    const double before = list->contentOffset().y;
    mouseDrag({160, 350}, {160, 450}, 5, 0.03, 0, false);
    window->touches().touchCancel();
    pushMouse(SDL_MOUSEBUTTONUP, 160, 450);
    phone->pumpEvents();
    loop.advance(0.5);
    EXPECT_EQ(list->contentOffset().y, before - 100);
    expectAsWhole("walk-drag-cancelled");

    // The wheel, while its run lasts and after.
    pushWheel(160, 400, 0, -3);
    loop.advance(0.05);
    EXPECT_EQ(list->contentOffset().y, before - 100 + 3 * PhoneWindow::kWheelStep);
    EXPECT_TRUE(list->isScrollIndicatorShown());
    expectAsWhole("walk-wheel");
    loop.advance(1);
    expectAsWhole("walk-wheel-rest");

    // A page swiped on, and wheeled back.
    mouseDrag({280, 120}, {60, 120}, 8, 0.03, 0);
    loop.advance(1);
    EXPECT_EQ(first.pages->contentOffset().x, 320);
    expectAsWhole("walk-page-swipe");
    pushWheel(160, 120, -1, 0);
    loop.advance(1);
    EXPECT_EQ(first.pages->contentOffset().x, 0);
    expectAsWhole("walk-page-wheel");

    // A tap while something moves, row by row. While the pages settle after
    // a swipe, or turn to a page asked for by code or by a tap on their dots,
    // the tap presses nothing of what moved under it, and the pages still
    // come to rest on the page the move headed for, the dots showing it.
    // While the list (which does not page) scrolls to its field, as a form
    // scrolls by itself to the field being typed in, the tap stops it and
    // presses what it lands on.
    enum class Move { Swipe, ByCode, Dots, ToField };
    struct TapInMove {
        std::string on;
        double after;  // seconds from the swipe's release (or the code's ask, or the dots' tap) to the tap
        Move move = Move::Swipe;
    };
    const std::vector<TapInMove> taps = {
        {"button", 0.02},
        {"tap-view", 0.08},
        {"row", 0.15},
        {"title", 0.05, Move::ByCode},
        {"button", 0.02, Move::Dots},
        {"tap-view", 0.08, Move::Dots},
        {"row", 0.15, Move::Dots},
        {"list-button", 0.05, Move::ToField},
    };
    for (const TapInMove& c : taps) {
        const std::string name = std::string(c.move == Move::Swipe    ? "swipe"
                                             : c.move == Move::ByCode ? "code"
                                             : c.move == Move::Dots   ? "dots"
                                                                      : "field") +
                                 "-" + c.on;
        SCOPED_TRACE(name);
        // Each row counts its own presses.
        first.presses = 0;
        first.rows->chosen = 0;
        ScrollView& moving = c.move == Move::ToField ? *list : *first.pages;
        const double goal = first.pages->contentOffset().x == 0 ? 320 : 0;
        switch (c.move) {
            case Move::Swipe:
                if (goal == 320) mouseDrag({280, 120}, {60, 120}, 8, 0.03, 0);
                else mouseDrag({60, 120}, {280, 120}, 8, 0.03, 0);
                break;
            case Move::ByCode: first.pages->setContentOffset({goal, 0}, true); break;
            case Move::Dots: {
                // The dots' half towards the page asked for.
                const Rect d = first.dots->convertRectToView(first.dots->bounds(), nullptr);
                const int x = static_cast<int>(goal == 320 ? d.maxX() - 40 : d.minX() + 40);
                pushMouse(SDL_MOUSEBUTTONDOWN, x, static_cast<int>(d.midY()));
                pushMouse(SDL_MOUSEBUTTONUP, x, static_cast<int>(d.midY()));
                phone->pumpEvents();
                break;
            }
            case Move::ToField:
                list->setContentOffset({0, 0});
                list->scrollRectToVisible(first.listField->frame(), true);
                break;
        }
        loop.advance(c.after);
        ASSERT_TRUE(c.move == Move::Swipe ? moving.isDecelerating() : moving.isScrollAnimating());
        // The middle of the largest part that shows of that kind.
        const Rect shown = moving.convertRectToView(moving.bounds(), nullptr);
        Rect target;
        for (const auto& v : first.targets[c.on]) {
            const Rect r = v->convertRectToView(v->bounds(), nullptr);
            const double left = std::max(r.minX(), shown.minX()), right = std::min(r.maxX(), shown.maxX());
            const double top = std::max(r.minY(), shown.minY()), bottom = std::min(r.maxY(), shown.maxY());
            if (right - left > 0 && bottom - top > 0 &&
                (right - left) * (bottom - top) > target.width() * target.height())
                target = {left, top, right - left, bottom - top};
        }
        ASSERT_GT(target.width(), 4);
        ASSERT_GT(target.height(), 4);
        pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(target.midX()), static_cast<int>(target.midY()));
        phone->pumpEvents();
        loop.advance(0.05);
        pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(target.midX()), static_cast<int>(target.midY()));
        phone->pumpEvents();
        loop.advance(1);
        EXPECT_FALSE(moving.isDecelerating() || moving.isScrollAnimating());
        if (c.move == Move::ToField) {
            EXPECT_EQ(first.presses, 1) << "the tap pressed what it landed on";
        } else {
            EXPECT_EQ(first.pages->contentOffset().x, goal) << "at rest on the page";
            EXPECT_EQ(first.dots->currentPage(), goal == 320 ? 1 : 0) << "the dots show that page";
            EXPECT_EQ(first.presses + first.rows->chosen, 0) << "the tap that stopped the move pressed nothing";
        }
        expectAsWhole("walk-tap-in-move-" + name);
    }
    // At rest, a tap presses what it lands on.
    {
        first.presses = 0;
        const auto& v = first.targets["button"][first.pages->contentOffset().x == 0 ? 0 : 1];
        const Point at = v->convertPointToView(v->bounds().center(), nullptr);
        pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
        pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
        phone->pumpEvents();
        loop.advance(1);
        EXPECT_EQ(first.presses, 1);
    }

    // An alert up, then down.
    auto alert = std::make_shared<AlertView>("Notice", "The list is read only.", nullptr, "OK");
    alert->show();
    loop.advance(1);
    EXPECT_TRUE(alert->isVisible());
    expectAsWhole("walk-alert-up");
    alert->dismissWithClickedButtonIndex(0, true);
    loop.advance(1);
    EXPECT_FALSE(alert->isVisible());
    expectAsWhole("walk-alert-down");

    // The keyboard up (a click on the field), then down.
    const Point fieldAt = first.field->convertPointToView(first.field->bounds().center(), nullptr);
    pushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(fieldAt.x), static_cast<int>(fieldAt.y));
    pushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(fieldAt.x), static_cast<int>(fieldAt.y));
    phone->pumpEvents();
    loop.advance(1);
    EXPECT_TRUE(Keyboard::Current().isVisible());
    expectAsWhole("walk-keyboard-up");
    first.field->resignFirstResponder();
    loop.advance(1);
    EXPECT_FALSE(Keyboard::Current().isVisible());
    expectAsWhole("walk-keyboard-down");

    // Another screen pushed, then popped.
    stack->pushViewController(second.controller, true);
    loop.advance(1);
    EXPECT_EQ(stack->topViewController(), second.controller);
    expectAsWhole("walk-pushed");
    stack->popViewControllerAnimated(true);
    loop.advance(1);
    EXPECT_EQ(stack->topViewController(), first.controller);
    expectAsWhole("walk-popped");
    phone->detach();
}

TEST_F(WindowTest, TheWheelScrollsTheInnermostScrollViewUnderThePointerThatMovesThatWay) {
    auto& loop = kv::RunLoop::Current();
    button->removeFromSuperview();
    label->removeFromSuperview();
    WalkScreen screen;
    window->setRootViewController(NavigationController::withRootViewController(screen.controller));
    loop.advance(0.1);
    // Down two notches over the list: its content goes up by two steps.
    pushWheel(160, 400, 0, -2);
    EXPECT_EQ(screen.list->contentOffset().y, 2 * PhoneWindow::kWheelStep);
    pushWheel(160, 400, 0, 5);
    EXPECT_EQ(screen.list->contentOffset().y, 0) << "held within the content";
    // A touchpad's fractions.
    pushWheel(160, 400, 0, -0.25f);
    EXPECT_EQ(screen.list->contentOffset().y, PhoneWindow::kWheelStep / 4);
    // Over the pages, an up-and-down wheel moves nothing: they only turn sideways.
    pushWheel(160, 120, 0, -2);
    EXPECT_EQ(screen.pages->contentOffset(), (Point{0, 0}));
    // Sideways over the list, which cannot go sideways, nothing moves.
    pushWheel(160, 400, 1, 0);
    loop.advance(1);
    EXPECT_EQ(screen.pages->contentOffset(), (Point{0, 0}));
    // Sideways over the pages: one page on.
    pushWheel(160, 120, 1, 0);
    loop.advance(1);
    EXPECT_EQ(screen.pages->contentOffset(), (Point{320, 0}));
    // Shift turns the wheel sideways: down is on, up is back.
    SDL_SetModState(KMOD_LSHIFT);
    pushWheel(160, 120, 0, 1);
    SDL_SetModState(KMOD_NONE);
    loop.advance(1);
    EXPECT_EQ(screen.pages->contentOffset(), (Point{0, 0}));

    // Nothing behind an alert moves, nor under the drawn keyboard.
    auto alert = std::make_shared<AlertView>("Notice", "The list is read only.", nullptr, "OK");
    alert->show();
    loop.advance(1);
    pushWheel(160, 400, 0, -2);
    pushWheel(160, 120, 1, 0);
    loop.advance(1);
    EXPECT_EQ(screen.list->contentOffset().y, PhoneWindow::kWheelStep / 4);
    EXPECT_EQ(screen.pages->contentOffset(), (Point{0, 0}));
    alert->dismissWithClickedButtonIndex(0, false);
    loop.advance(1);
    ASSERT_TRUE(screen.field->becomeFirstResponder());
    loop.advance(1);
    const Rect keys = Keyboard::Current().frame();
    ASSERT_TRUE(Keyboard::Current().isVisible());
    pushWheel(160, static_cast<int>(keys.midY()), 0, -2);
    EXPECT_EQ(screen.list->contentOffset().y, PhoneWindow::kWheelStep / 4);
    // Above the keyboard the list still takes it.
    pushWheel(160, static_cast<int>(keys.minY()) - 20, 0, -2);
    EXPECT_EQ(screen.list->contentOffset().y, PhoneWindow::kWheelStep / 4 + 2 * PhoneWindow::kWheelStep);
}

namespace {

// Two wheels of 30 numbered rows; records each turn the customer makes.
class Wheels : public PickerViewDataSource, public PickerViewDelegate {
public:
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int pickerViewNumberOfRowsInComponent(PickerView&, int) override { return 30; }
    std::string pickerViewTitleForRow(PickerView&, int row, int) override { return std::to_string(row + 1); }
    void pickerViewDidSelectRow(PickerView&, int row, int component) override { turns.push_back({component, row}); }
    std::vector<std::pair<int, int>> turns;
};

}  // namespace

// A picker on a form that scrolls, as the expiry and date wheels sit: the
// wheel under the pointer turns a row a notch, as a customer's turn does,
// and the form stays where it is.
TEST_F(WindowTest, AWheelNotchOverAPickerTurnsTheWheelUnderItExactlyOneRow) {
    button->removeFromSuperview();
    label->removeFromSuperview();
    auto form = std::make_shared<ScrollView>(Rect{0, 0, 320, 568});
    form->setContentSize({320, 1200});
    auto picker = std::make_shared<PickerView>(Rect{20, 100, 280, PickerView::kHeight});
    auto wheels = std::make_shared<Wheels>();
    picker->setDataSource(wheels);
    picker->setDelegate(wheels);
    picker->selectRow(10, 0, false);
    picker->selectRow(10, 1, false);
    form->addSubview(picker);
    window->addSubview(form);
    kv::RunLoop::Current().advance(0.1);
    const int left = 20 + 70, right = 20 + 210, middle = 100 + static_cast<int>(PickerView::kHeight / 2);
    struct Step {
        const char* what;
        int x, y;
        float notchesX, notchesY;
        std::vector<int> rows;  // of the two wheels after it
        bool told;              // the delegate heard of a turn, as of a customer's
    };
    const std::vector<Step> steps = {
        {"a notch down on the left wheel", left, middle, 0, -1, {11, 10}, true},
        {"a notch up on it", left, middle, 0, 1, {10, 10}, true},
        {"three notches down on the right wheel, over a row above the band", right, middle - 60, 0, -3, {10, 13}, true},
        {"a quarter notch: no whole row yet", right, middle, 0, -0.25f, {10, 13}, false},
        {"two more quarters", right, middle, 0, -0.5f, {10, 13}, false},
        {"the last quarter makes the row", right, middle, 0, -0.25f, {10, 14}, true},
        {"sideways turns no wheel", left, middle, 2, 0, {10, 14}, false},
        {"past the first row, held at it", left, middle, 0, 40, {0, 14}, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        wheels->turns.clear();
        pushWheel(step.x, step.y, step.notchesX, step.notchesY);
        EXPECT_EQ(std::vector<int>({picker->selectedRowInComponent(0), picker->selectedRowInComponent(1)}), step.rows);
        EXPECT_EQ(form->contentOffset(), (Point{0, 0})) << "the form under the picker stays";
        EXPECT_EQ(!wheels->turns.empty(), step.told);
    }
    // Beside the picker the form scrolls as before.
    pushWheel(10, middle, 0, -1);
    EXPECT_EQ(form->contentOffset().y, PhoneWindow::kWheelStep);
}
