// Arriving at a screen, beside the same screen's steady frame. Signed in as
// the demo customer (bench/BenchApp.h), each arrival makes the screen's
// controller, shows it over the home pages (without the slide), delivers
// what the loop has for it, and draws its first frame at 2x; for the
// statement, the deposit screen is opened and paged to its 10,000 lines.
// "Arrive" meets layouts, images and texts the process has met before;
// "ArriveFirstTime" forgets the parsed layouts, the decoded images and the
// laid-out texts before each arrival, as the first arrival after start does.
// "Steady" draws the shown screen again with nothing changed. "ArriveCold"
// is the first arrival in a process of its own: a fresh process signs in,
// forgets what the sign-in met, and arrives at the screen once; seven such
// processes give its min, median and max. (Sign-in and home are met by the
// sign-in itself, so theirs is the arrival after it with its layouts,
// images and texts forgotten.) These rows run first, before this process
// has signed in, so that each child starts from nothing.
// Goals: the first frame under 4 ms, cold; every steady frame under 2 ms.
// KV_BENCH_SCREENS_PNG=<folder> writes each screen's frame there, to look at.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// One first arrival in a fresh child process; its milliseconds, or below
// zero when the child failed.
double coldArrivalMs(int64_t index) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        double ms = -1;
        try {
            auto& app = BenchApp::Current();
            const Screen& screen = screenAt(index);
            if (screen.name == std::string("statement-10k")) app.depositWithLongStatement();
            app.settle();
            forgetWhatWasMet();
            const auto start = std::chrono::steady_clock::now();
            auto shown = screen.show();
            app.settle();
            app.frame();
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            const bool onTop = app.stack().back() == shown->className() || nav()->presentedViewController() == shown;
            if (!onTop) ms = -1;
        } catch (const std::exception&) {
            ms = -1;
        }
        std::error_code ec;
        std::filesystem::remove_all(benchsupport::folder().root, ec);
        (void)!write(fds[1], &ms, sizeof ms);
        std::_Exit(0);
    }
    close(fds[1]);
    double ms = -1;
    if (pid < 0 || read(fds[0], &ms, sizeof ms) != static_cast<ssize_t>(sizeof ms)) ms = -1;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return ms;
}

void arriveCold(benchmark::State& state, int64_t index) {
    std::vector<double> runs;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const double ms = coldArrivalMs(index);
            if (ms < 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            runs.push_back(ms);
        }
        std::sort(runs.begin(), runs.end());
        state.SetIterationTime(runs[runs.size() / 2] / 1000);
    }
    state.counters["cold_min_ms"] = runs.front();
    state.counters["cold_med_ms"] = runs[runs.size() / 2];
    state.counters["cold_max_ms"] = runs.back();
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
        if (name == "help") continue;
        benchmark::RegisterBenchmark(("BM_Screen_ArriveCold/" + name).c_str(),
                                     [i](benchmark::State& s) { arriveCold(s, i); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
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
