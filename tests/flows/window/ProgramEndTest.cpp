// The program itself (app/kelvad, built under the sanitizers, as `make run`
// starts it) ends the way a desktop ends it: a window manager's close button
// (WM_DELETE_WINDOW sent to its window) on the sign-in screen, at home after
// a sign-in and while the first load awaits the bank's answer, and the
// language button's alert followed by going to the background. Each time the
// process exits with status 0, and its standard error holds no sanitizer
// report and no ERROR line. The bank simulator runs in this process; the
// program shares the fixture's data folder, where the registry points at it.
// Needs a display (the "window" tests run on Xvfb).
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "tests/flows/FlowFixture.h"
#include "tests/flows/window/DesktopWindow.h"
#include "tests/flows/window/Program.h"

namespace {

using Clock = std::chrono::steady_clock;

bool waitReal(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (Clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// How the customer leaves the app.
enum class Leaving {
    CloseOnSignIn,       // the window closed on the sign-in screen
    CloseAfterSignIn,    // the window closed at home, the session open
    CloseWhileAwaited,   // the window closed while the first load awaits the bank's answer
    LanguageBackground,  // the language button, then the window minimised
};

struct Ending {
    const char* name;
    const char* language;
    Leaving leaving;
};

void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }

class ProgramEnd : public flowtest::FlowFixture, public ::testing::WithParamInterface<Ending> {
protected:
    void TearDown() override {
        program_.reset();
        dispatcher_.releaseHeld();
        FlowFixture::TearDown();
    }

    // The program on the fixture's data folder, its output to files there.
    void start() {
        logPath_ = kv::files::join(kv::Paths::dataRoot(), "program.err");
        program_ = std::make_unique<flowtest::Program>();
        ASSERT_TRUE(program_->start({"KELVAD_HOME=" + kv::Paths::dataRoot()}, {},
                                    kv::files::join(kv::Paths::dataRoot(), "program.out"), logPath_))
            << KV_PROGRAM;
    }

    std::string programLog() const { return flowtest::fileText(logPath_); }
    // The lines of the program's standard error that report a fault.
    std::vector<std::string> faultLines() const {
        std::vector<std::string> faults;
        std::istringstream in(programLog());
        for (std::string line; std::getline(in, line);) {
            for (const char* mark : {"ERROR", "Sanitizer", "runtime error", "free(): ", "malloc", "Aborted"}) {
                if (line.find(mark) != std::string::npos) {
                    faults.push_back(line);
                    break;
                }
            }
        }
        return faults;
    }

    // The middle of a view of the sign-in screen, in the program's window
    // pixels: the screen laid out here, in the same language and screen
    // size, scaled by the window's zoom.
    std::pair<int, int> pixelOf(const kv::ui::ViewPtr& view, const flowtest::DesktopWindow& window) const {
        const auto frame = view->convertRectToView(view->bounds(), nullptr);
        const double zoom = window.width() / kv::ui::Screen::Current().bounds().width();
        return {static_cast<int>((frame.origin.x + frame.size.width / 2) * zoom),
                static_cast<int>((frame.origin.y + frame.size.height / 2) * zoom)};
    }

    // The interface language in the preferences file, as the program left it.
    static std::string storedLanguage() {
        kv::UserDefaults::Current().reload();
        return kv::UserDefaults::Current().stringForKey("ApplicationLanguage");
    }

    std::unique_ptr<flowtest::Program> program_;
    std::string logPath_;
};

TEST_P(ProgramEnd, EndsWithStatusZeroAndACleanLog) {
    const Ending& ending = GetParam();
    launch(ending.language);
    auto signIn = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
    ASSERT_TRUE(signIn);
    auto page = signIn->ViewPageA();

    start();
    auto window = flowtest::DesktopWindow::ofProcess(program_->pid(), 60);
    ASSERT_TRUE(window) << "the program's window did not appear:\n" << programLog();
    ASSERT_TRUE(waitReal([&] { return window->showsAPicture(); }, 60)) << "nothing was drawn:\n" << programLog();
    // The window has the keyboard; its first clicks come after the focus is taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));

    auto click = [&](const kv::ui::ViewPtr& view) {
        const auto [x, y] = pixelOf(view, *window);
        window->click(x, y);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    };
    // Return puts the drawn keyboard down, and the form back where it was
    // laid out, before the next click.
    auto typeAndSignIn = [&] {
        click(page->txtUsername);
        window->type("demo\n");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        click(page->txtPassword);
        window->type("demo1234\n");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        click(page->btnSignIn);
    };
    switch (ending.leaving) {
        case Leaving::CloseOnSignIn: window->close(); break;
        case Leaving::CloseAfterSignIn:
            typeAndSignIn();
            // Signed in, the first load fetched and home shown.
            ASSERT_TRUE(waitReal([&] { return received("PAYMENTSERVICES") == 1; }, 60))
                << "no sign-in and first load:\n"
                << programLog();
            std::this_thread::sleep_for(std::chrono::seconds(2));
            window->close();
            break;
        case Leaving::CloseWhileAwaited:
            dispatcher_.scriptFault(sim::Fault::hold("acc"));
            typeAndSignIn();
            ASSERT_TRUE(waitReal([&] { return dispatcher_.heldCount() == 1; }, 60)) << "no first load:\n"
                                                                                    << programLog();
            window->close();
            break;
        case Leaving::LanguageBackground:
            // The language is stored at the tap, the alert shown; then the
            // customer leaves the app.
            click(page->imgLocale);
            ASSERT_TRUE(waitReal([&] { return storedLanguage() != ending.language; }, 30))
                << "the language button was not taken:\n"
                << programLog();
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            window->minimise();
            break;
    }

    const auto status = program_->exitStatusWithin(60);
    ASSERT_TRUE(status.has_value()) << "the program did not end:\n" << programLog();
    const std::string log = programLog();
    EXPECT_EQ(*status, 0) << log;
    const auto faults = faultLines();
    EXPECT_TRUE(faults.empty()) << faults.front() << "\n" << log;
    if (ending.leaving == Leaving::LanguageBackground) {
        EXPECT_NE(log.find("exits to change effects"), std::string::npos) << log;
    } else {
        EXPECT_NE(log.find("applicationWillTerminate"), std::string::npos) << log;
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, ProgramEnd,
                         ::testing::Values(Ending{"SignInScreenClosedFa", "fa", Leaving::CloseOnSignIn},
                                           Ending{"HomeClosedAfterSignInEn", "en", Leaving::CloseAfterSignIn},
                                           Ending{"ClosedWhileTheFirstLoadWaitsFa", "fa", Leaving::CloseWhileAwaited},
                                           Ending{"LanguageAlertThenBackgroundFa", "fa", Leaving::LanguageBackground}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
