// Arriving at a screen, beside the same screen's steady frame. Signed in as
// the demo customer (bench/BenchApp.h), each arrival makes the screen's
// controller, shows it over the home pages (without the slide), delivers
// what the loop has for it, and draws its first frame at 2x; for the
// statement, the deposit screen is opened and paged to its 10,000 lines.
// "Arrive" meets layouts, images and texts the process has met before;
// "ArriveFirstTime" forgets the parsed layouts, the decoded images and the
// laid-out texts before each arrival. "Steady" draws the shown screen again
// with nothing changed.
// "ArriveCold" is a screen's first arrival in a process of its own, as the
// customer meets it: the process starts from the data folder of a customer
// who has signed in before (deposits, cards and loans stored, the 10,000
// statement lines among them), draws the sign-in screen's first frame
// (what start-up pays is paid there), and signs in. After that first frame
// the program readies its first screens on the loop's following turns, one
// part a turn (app/FirstScreens.h): first the calendars (the time zone and
// the Persian and Gregorian calendars' data, which home's date would
// otherwise load), then the fonts of the screens (WAWapp::ScreenFonts:
// sizes 12 to 17 regular and bold, and 20 bold): for each font, samples of
// Persian letters in their joined forms, digits of both kinds with the
// punctuation of dates and amounts, and Latin letters are laid out (the
// faces loaded and measured for Persian and for English, the shaping
// planned), and the glyphs of the digits and punctuation made at the
// frames' scale, with those of the interface's letters in the five fonts
// most texts are set in (WAWapp::MostDrawnFonts). What is readied serves
// paragraphs of both directions. Last come the screens' images
// (WAWapp::ScreenImages: every image of the bundle's images folder), one
// decoded a turn. The customer's typing of a username and password leaves
// the loop idle, so the child runs it until idle there, and nowhere else.
// Home's arrival is timed from the bank's yes reaching the sign-in screen
// to home's first frame; every other screen's from home's first frame,
// drawn, to its own; but the statement's from the deposit screen's first
// frame, drawn, to the frame that shows the statement page: the page is
// swiped to from the deposit's screen, which the customer has seen (its
// arrival is the deposit row). A pushed screen's frame is drawn once the
// loop is idle; a swipe's right after its touches, as the window paints a
// turn's events before the loop's next turn, so what the page leaves for
// a later turn (counting the statement's lines) is not in the timing.
// Everything else the screen meets is met for the first time inside the
// timing: its layouts, the painting of its stretched images at their
// sizes, the shaping and setting of its own texts, any font not readied (a
// label fitted below size 12, say), and the rows it reads from the
// database. Seven such processes give its min, median and max. These rows
// run first, before this process has signed in, so that each child starts
// from nothing. (The sign-in screen's first arrival is the start-up's first
// frame: bench_process_start times it.) "ReadyFirstScreens" is that
// readying, in a process of its own after the sign-in screen's first frame:
// all its turns together, and its longest turn (what a tap or key may wait
// for).
// Goals: the first frame under 4 ms, cold; every steady frame under 2 ms.
// KV_BENCH_SCREENS_PNG=<folder> writes each screen's frame there, to look at.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchApp.h"
#include "bench/BenchChild.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"
#include "src/Wapp/WAWapp.h"

using benchsupport::BenchApp;
using benchsupport::kStatementLines;

namespace {

using ScreenPtr = std::shared_ptr<kv::ui::ViewController>;

struct Screen {
    const char* name;
    // Makes the screen and shows it (from what `from` showed).
    std::function<ScreenPtr(const ScreenPtr& from)> show;
    // Takes it away again (and what it was reached from).
    std::function<void(const ScreenPtr&)> hide;
    // For a page of another screen: shows that screen, whose frame is drawn
    // before the arrival is timed, as the customer sees it before the swipe.
    std::function<ScreenPtr()> from = nullptr;
    // Whether the loop runs until idle before the screen's frame is drawn
    // (a screen pushed or presented); a swipe's frame is drawn first.
    bool settlesBeforeFrame = true;
};

std::shared_ptr<kv::ui::NavigationController> nav() { return BenchApp::Current().app()->NavigationController(); }

template <class S>
Screen pushed(const char* name) {
    return {name,
            [](const ScreenPtr&) {
                auto screen = std::make_shared<S>();
                nav()->pushViewController(screen, false);
                return screen;
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->popViewControllerAnimated(false); }};
}

// The deposit the long statement is stored for (bench/BenchApp.h).
OMDepositPtr firstDeposit() { return OMDepositRepository::Current()->items().front(); }

Screen deposit() {
    return {"deposit",
            [](const ScreenPtr&) {
                auto screen = WEItemDposViewController::initWithCorn(firstDeposit());
                nav()->pushViewController(screen, false);
                return std::static_pointer_cast<kv::ui::ViewController>(screen);
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->popViewControllerAnimated(false); }};
}

// The statement page of the deposit's screen, swiped to from its first page
// as the window delivers a swipe: the finger's moves and its lift reach the
// screen, and the frame that follows is drawn before the loop's next turn
// (the window pumps a frame's events and then paints, on one turn). The
// loop's turns and the page's settling come after the frame.
Screen statement() {
    return {"statement-10k",
            [](const ScreenPtr& from) {
                auto screen = std::dynamic_pointer_cast<WEItemDposViewController>(from);
                auto scroller = screen ? screen->MyScroller() : nullptr;
                if (!scroller) return from;
                auto& touches = BenchApp::Current().app()->Window()->touches();
                const kv::ui::Point start = scroller->convertPointToView(scroller->bounds().center(), nullptr);
                // The statement page lies left of the information page in
                // Persian: the finger moves right by the page's width, and
                // the frame shows the statement page alone.
                const double distance = scroller->bounds().width();
                touches.touchDown(start);
                constexpr int kSteps = 10;
                for (int i = 1; i <= kSteps; ++i) touches.touchMove({start.x + distance * i / kSteps, start.y});
                touches.touchUp({start.x + distance, start.y});
                return from;
            },
            [](const ScreenPtr&) { nav()->popViewControllerAnimated(false); },
            [] {
                auto screen = WEItemDposViewController::initWithCorn(firstDeposit());
                nav()->pushViewController(screen, false);
                return std::static_pointer_cast<kv::ui::ViewController>(screen);
            },
            false};
}

Screen help() {
    return {"help",
            [](const ScreenPtr&) {
                auto screen = std::make_shared<WAHelperViewController>("pag_square_b");
                nav()->presentModalViewController(screen, false);
                return std::static_pointer_cast<kv::ui::ViewController>(screen);
            },
            [](const std::shared_ptr<kv::ui::ViewController>&) { nav()->dismissModalViewControllerAnimated(false); }};
}

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all = {
        pushed<WASignInViewController>("sign-in"),
        pushed<WASquareViewController>("home"),
        deposit(),
        statement(),
        pushed<WVBillingsViewController>("bill-form"),
        pushed<WEInfoDeskViewController>("info-desk"),
        help(),
    };
    return all;
}

bool isNamed(const Screen& screen, const char* name) { return std::string(screen.name) == name; }

// What follows `show` up to the screen's frame, drawn.
void drawArrival(const Screen& screen) {
    if (screen.settlesBeforeFrame) BenchApp::Current().settle();
    BenchApp::Current().frame();
}

// What the screen is reached from, shown and drawn; none from home.
ScreenPtr leadTo(const Screen& screen) {
    if (!screen.from) return nullptr;
    auto from = screen.from();
    BenchApp::Current().settle();
    BenchApp::Current().frame();
    return from;
}

void forgetWhatWasMet() {
    kv::ui::LayoutLoader::clearCache();
    kv::ui::Image::clearCache();
    kv::render::Renderer::Current().images().clear();
    kv::render::Renderer::Current().text().clearCache();
}

bool isOnTop(const std::shared_ptr<kv::ui::ViewController>& screen) {
    return BenchApp::Current().stack().back() == screen->className() || nav()->presentedViewController() == screen;
}

// The statement screen shows every stored line on its statement page.
bool showsWholeStatement(const std::shared_ptr<kv::ui::ViewController>& screen) {
    auto deposit = std::dynamic_pointer_cast<WEItemDposViewController>(screen);
    auto page = deposit ? deposit->ViewPageB() : nullptr;
    return page && page->entityAt(kStatementLines - 1) && !page->entityAt(kStatementLines);
}

void checkShown(benchmark::State& state, const Screen& screen, const std::shared_ptr<kv::ui::ViewController>& shown) {
    if (!isOnTop(shown)) state.SkipWithError("the screen is not on top");
    if (isNamed(screen, "statement-10k") && !showsWholeStatement(shown))
        state.SkipWithError("the statement page does not list the stored lines");
}

void arrive(benchmark::State& state, const Screen& screen, bool firstTime) {
    auto& app = BenchApp::Current();
    if (isNamed(screen, "statement-10k")) app.depositWithLongStatement();
    // Once before timing, so that "Arrive" finds what the screen meets already met.
    auto shown = screen.show(leadTo(screen));
    drawArrival(screen);
    app.settle();
    screen.hide(shown);
    app.settle();
    for (auto _ : state) {
        state.PauseTiming();
        if (firstTime) forgetWhatWasMet();
        const ScreenPtr from = leadTo(screen);
        state.ResumeTiming();
        shown = screen.show(from);
        drawArrival(screen);
        state.PauseTiming();
        app.settle();
        checkShown(state, screen, shown);
        screen.hide(shown);
        shown.reset();
        app.settle();
        state.ResumeTiming();
    }
}

// Milliseconds of one arrival: on the wall clock, and of this thread's
// processor time (what the arrival itself cost, whatever else the machine ran).
struct Took {
    double wall = -1;
    double cpu = -1;
    // Of work done in turns of the loop: the longest turn's processor time.
    double longestTurn = -1;
};

using benchsupport::inChild;

// The clocks at the start of a timed arrival. Under callgrind with
// --collect-atstart=no, only the timed window is counted: the window turns
// collecting on once instrumenting is on, and off before instrumenting stops
// (stopping it first loses what was collected).
struct Stopwatch {
    void start() {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_TOGGLE_COLLECT;
        wall = std::chrono::steady_clock::now();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    }
    Took took() const {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_STOP_INSTRUMENTATION;
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall).count(),
                double(now.tv_sec - cpu.tv_sec) * 1e3 + double(now.tv_nsec - cpu.tv_nsec) / 1e6};
    }
    std::chrono::steady_clock::time_point wall;
    timespec cpu{};
};

// The data folder of a customer who has signed in before, with the long
// statement stored: made once, by a child, so that this process meets none
// of it; removed when this process ends.
struct SignedInBefore {
    SignedInBefore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelvad-bench-seed-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) return;
        const std::string made = buf.data();
        const Took ok = inChild([&] {
            BenchApp::Current().depositWithLongStatement();
            std::filesystem::copy(benchsupport::folder().root, made, std::filesystem::copy_options::recursive);
            std::error_code ec;
            std::filesystem::remove_all(benchsupport::folder().root, ec);
            return Took{1, 1};
        });
        if (ok.wall > 0) root = made;
    }
    ~SignedInBefore() {
        std::error_code ec;
        if (!root.empty()) std::filesystem::remove_all(root, ec);
    }
    std::string root;
};

const std::string& signedInBefore() {
    static SignedInBefore folder;
    return folder.root;
}

// One first arrival at the screen in a fresh child process; below zero when
// the child failed.
Took coldArrival(const Screen& screen) {
    const std::string seed = signedInBefore();
    if (seed.empty()) return {};
    return inChild([&] {
        std::filesystem::copy(seed, benchsupport::folder().root, std::filesystem::copy_options::recursive);
        auto& app = BenchApp::Current(BenchApp::Start::AtSignIn);
        Stopwatch stopwatch;
        std::shared_ptr<kv::ui::ViewController> shown;
        if (isNamed(screen, "home")) {
            app.signIn([&] { stopwatch.start(); });
            app.frame();
            shown = nav()->topViewController();
        } else {
            app.signIn();
            app.frame();
            const ScreenPtr from = leadTo(screen);
            stopwatch.start();
            shown = screen.show(from);
            drawArrival(screen);
        }
        Took took = stopwatch.took();
        app.settle();
        if (!isOnTop(shown) || (isNamed(screen, "statement-10k") && !showsWholeStatement(shown))) took = {};
        std::error_code ec;
        std::filesystem::remove_all(benchsupport::folder().root, ec);
        return took;
    });
}

// The program's readying of its first screens after the sign-in screen's
// first frame, in a process of its own: all its turns of the loop together,
// and the longest of them (what a tap or key may wait for).
Took readying() {
    return inChild([] {
        BenchApp::Current(BenchApp::Start::AtSignInNotReadied);
        auto& renderer = kv::render::Renderer::Current();
        auto& loop = kv::RunLoop::Current();
        readyFirstScreens();
        Stopwatch stopwatch;
        stopwatch.start();
        double longest = 0;
        // The calendars' turn comes first, then one font part a turn, then
        // one image a turn.
        for (bool calendars = true; calendars || renderer.fontsToPrepare() > 0 || renderer.imagesToPrepare() > 0;
             calendars = false) {
            timespec before{}, after{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
            loop.runOnce(0);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
            longest = std::max(
                longest, double(after.tv_sec - before.tv_sec) * 1e3 + double(after.tv_nsec - before.tv_nsec) / 1e6);
        }
        Took took = stopwatch.took();
        took.longestTurn = longest;
        std::error_code ec;
        std::filesystem::remove_all(benchsupport::folder().root, ec);
        return took;
    });
}

// Seven first arrivals: the wall clock's min, median and max, and the
// processor time's (the figure to read on a busy machine).
void arriveCold(benchmark::State& state, const Screen& screen) {
    std::vector<double> wall;
    std::vector<double> cpu;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const Took took = coldArrival(screen);
            if (took.wall < 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            wall.push_back(took.wall);
            cpu.push_back(took.cpu);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        state.SetIterationTime(wall[wall.size() / 2] / 1000);
    }
    state.counters["cold_min_ms"] = wall.front();
    state.counters["cold_med_ms"] = wall[wall.size() / 2];
    state.counters["cold_max_ms"] = wall.back();
    state.counters["cpu_min_ms"] = cpu.front();
    state.counters["cpu_med_ms"] = cpu[cpu.size() / 2];
    state.counters["cpu_max_ms"] = cpu.back();
}

// Seven readyings of the first screens: all of it and its longest turn, min, median and max.
void ready(benchmark::State& state) {
    std::vector<double> wall, cpu, turn;
    for (auto _ : state) {
        for (int i = 0; i < 7; ++i) {
            const Took took = readying();
            if (took.wall < 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            wall.push_back(took.wall);
            cpu.push_back(took.cpu);
            turn.push_back(took.longestTurn);
        }
        std::sort(wall.begin(), wall.end());
        std::sort(cpu.begin(), cpu.end());
        std::sort(turn.begin(), turn.end());
        state.SetIterationTime(wall[wall.size() / 2] / 1000);
    }
    state.counters["wall_min_ms"] = wall.front();
    state.counters["wall_med_ms"] = wall[wall.size() / 2];
    state.counters["wall_max_ms"] = wall.back();
    state.counters["cpu_min_ms"] = cpu.front();
    state.counters["cpu_med_ms"] = cpu[cpu.size() / 2];
    state.counters["cpu_max_ms"] = cpu.back();
    state.counters["turn_cpu_min_ms"] = turn.front();
    state.counters["turn_cpu_med_ms"] = turn[turn.size() / 2];
    state.counters["turn_cpu_max_ms"] = turn.back();
}

void steady(benchmark::State& state, const Screen& screen) {
    auto& app = BenchApp::Current();
    if (isNamed(screen, "statement-10k")) app.depositWithLongStatement();
    auto shown = screen.show(leadTo(screen));
    drawArrival(screen);
    app.settle();
    app.frame();
    checkShown(state, screen, shown);
    for (auto _ : state) app.frame();
    if (const char* folder = std::getenv("KV_BENCH_SCREENS_PNG"))
        app.writeFrame(std::string(folder) + "/bench-screen-" + screen.name + ".png");
    screen.hide(shown);
    app.settle();
}

// Per screen, its arrivals beside its steady frame: sign-in, home, the
// deposit, the 10k statement, the bill form, the information desk and the
// help page (the busiest steady frame). Sign-in has no cold row: its first
// arrival is the start-up's first frame.
const bool registered = [] {
    for (const Screen& screen : screens()) {
        if (isNamed(screen, "sign-in")) continue;
        benchmark::RegisterBenchmark((std::string("BM_Screen_ArriveCold/") + screen.name).c_str(),
                                     [&screen](benchmark::State& s) { arriveCold(s, screen); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_Screen_ReadyFirstScreens", ready)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (const Screen& screen : screens()) {
        const std::string name = screen.name;
        benchmark::RegisterBenchmark(("BM_Screen_Arrive/" + name).c_str(), [&screen](benchmark::State& s) {
            arrive(s, screen, false);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Screen_ArriveFirstTime/" + name).c_str(), [&screen](benchmark::State& s) {
            arrive(s, screen, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Screen_Steady/" + name).c_str(), [&screen](benchmark::State& s) {
            steady(s, screen);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
