// Arriving at a screen, beside the same screen's steady frame. Signed in as
// the demo customer (bench/BenchApp.h), each arrival makes the screen's
// controller, shows it over the home pages (without the slide), delivers
// what the loop has for it, and draws its first frame at 2x; for the
// statement, the deposit screen is opened and paged to its 10,000 lines.
// "Arrive" meets layouts, images and texts the process has met before;
// "ArriveFirstTime" forgets the parsed layouts, the decoded images and the
// laid-out texts before each arrival, as the first arrival after start does.
// "Steady" draws the shown screen again with nothing changed.
// Goals: the first frame under 4 ms; every steady frame under 2 ms.
// KV_BENCH_SCREENS_PNG=<folder> writes each screen's frame there, to look at.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "bench/BenchApp.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"

using benchsupport::BenchApp;

namespace {

struct Screen {
    const char* name;
    // Makes the screen and shows it; the loop is then run.
    std::function<std::shared_ptr<kv::ui::ViewController>()> show;
    // Takes it away again.
    std::function<void(const std::shared_ptr<kv::ui::ViewController>&)> hide;
};

std::shared_ptr<kv::ui::NavigationController> nav() { return BenchApp::Current().app()->NavigationController(); }

template <class S>
Screen pushed(const char* name) {
    return {name,
            [] {
                auto screen = std::make_shared<S>();
                nav()->pushViewController(screen, false);
                return screen;
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->popViewControllerAnimated(false); }};
}

Screen statement() {
    return {"statement-10k",
            [] {
                auto& app = BenchApp::Current();
                auto screen = WEItemDposViewController::initWithCorn(app.depositWithLongStatement());
                nav()->pushViewController(screen, false);
                app.settle();
                // The statement page lies left of the information page in Persian.
                app.driver().page(screen->MyScroller(), -1);
                return std::static_pointer_cast<kv::ui::ViewController>(screen);
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->popViewControllerAnimated(false); }};
}

Screen help() {
    return {"help",
            [] {
                auto screen = std::make_shared<WAHelperViewController>("pag_square_b");
                nav()->presentModalViewController(screen, false);
                return std::static_pointer_cast<kv::ui::ViewController>(screen);
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->dismissModalViewControllerAnimated(false); }};
}

const Screen& screenAt(int64_t index) {
    static const Screen screens[] = {
        pushed<WASignInViewController>("sign-in"),     pushed<WASquareViewController>("home"),        statement(),
        pushed<WVBillingsViewController>("bill-form"), pushed<WEInfoDeskViewController>("info-desk"), help(),
    };
    return screens[index];
}

void forgetWhatWasMet() {
    kv::ui::LayoutLoader::clearCache();
    kv::ui::Image::clearCache();
    kv::render::Renderer::Current().images().clear();
    kv::render::Renderer::Current().text().clearCache();
}

void checkShown(benchmark::State& state, const std::shared_ptr<kv::ui::ViewController>& screen) {
    auto& app = BenchApp::Current();
    const bool onTop = app.stack().back() == screen->className() || nav()->presentedViewController() == screen;
    if (!onTop) state.SkipWithError("the screen is not on top");
}

void arrive(benchmark::State& state, int64_t index, bool firstTime) {
    auto& app = BenchApp::Current();
    const Screen& screen = screenAt(index);
    if (screen.name == std::string("statement-10k")) app.depositWithLongStatement();
    // Once before timing, so that "Arrive" finds what the screen meets already met.
    auto shown = screen.show();
    app.settle();
    app.frame();
    screen.hide(shown);
    app.settle();
    for (auto _ : state) {
        if (firstTime) {
            state.PauseTiming();
            forgetWhatWasMet();
            state.ResumeTiming();
        }
        shown = screen.show();
        app.settle();
        app.frame();
        state.PauseTiming();
        checkShown(state, shown);
        screen.hide(shown);
        shown.reset();
        app.settle();
        state.ResumeTiming();
    }
}

void steady(benchmark::State& state, int64_t index) {
    auto& app = BenchApp::Current();
    const Screen& screen = screenAt(index);
    auto shown = screen.show();
    app.settle();
    app.frame();
    checkShown(state, shown);
    for (auto _ : state) app.frame();
    if (const char* folder = std::getenv("KV_BENCH_SCREENS_PNG"))
        app.writeFrame(std::string(folder) + "/bench-screen-" + screen.name + ".png");
    screen.hide(shown);
    app.settle();
}

// Per screen, its arrivals beside its steady frame: sign-in, home, the 10k
// statement, the bill form and the information desk; the help page (the
// busiest steady frame) only draws steadily.
const bool registered = [] {
    for (int64_t i = 0; i < 6; ++i) {
        const std::string name = screenAt(i).name;
        if (name != "help") {
            benchmark::RegisterBenchmark(("BM_Screen_Arrive/" + name).c_str(), [i](benchmark::State& s) {
                arrive(s, i, false);
            })->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("BM_Screen_ArriveFirstTime/" + name).c_str(), [i](benchmark::State& s) {
                arrive(s, i, true);
            })->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(("BM_Screen_Steady/" + name).c_str(), [i](benchmark::State& s) {
            steady(s, i);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
