// The desktop window's own frames, in a real window (run under a display;
// `make bench` gives it a virtual one): the app signed in as the demo
// customer at home (bench/BenchApp.h), on the machine's clock, shown at 2x
// (640x1136 pixels). A probe counts the frames the window presents and the
// processor time of the thread everything of the app runs on (the bank
// simulator's thread aside).
// - Idle: nothing changes for two seconds; the window rests, looking for
//   events a few times a second. Goal: under 5 ms of processor time a second.
// - SwipeSettle: a finger drags home's pages past half a page and lifts;
//   the frames shown from the lift until the page has settled. Goal: 50
//   frames a second or more, and no gap between them longer than 25 ms.
// - OneLabelFrame: a frame where one label's text changed, beside a whole
//   frame of the same screen (cleared, painted and uploaded whole). Goal:
//   under half of the whole frame.
// - StatementGlide: the statement page of 10,000 lines, flicked up with the
//   mouse (60 points a frame, the button let go as it moves); from the
//   release until the glide has stopped: the frames shown a second, the
//   processor time a frame costs, the longest gap between frames, and how
//   long and far it glided, over three flicks in a process of its own. Goal:
//   50 frames a second or more.
// Run first, each in processes of their own that start at the sign-in
// screen with the first screens readied, and meet everything else for the
// first time (five processes of each kind give min, median and max):
// - ArriveCold: from the tap's arrival in the window (the button's or the
//   row's release taken in) to the first presented frame that shows the new
//   screen: home (from the last of the first-load page's lists coming in,
//   the turn that hands over to home), the deposit (a tap on its row in home's list), the
//   statement page of 10,000 lines (from the last move of a finger's swipe
//   on the deposit's screen, the move that brings the page in whole) and
//   the bill form (a tap on its menu entry). Goal: each within one frame, 16 ms.
// - ReadyingGaps: from the sign-in screen's first frame until the first
//   screens are readied (app/FirstScreens.h), with a label changing every
//   frame interval so that every tick wants a frame, as an animation does:
//   the longest gap between presented frames. Goal: under 16 ms.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/FirstScreens.h"
#include "bench/BenchApp.h"
#include "bench/BenchChild.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Subviews.h"
#include "platform/ui/TableView.h"
#include "platform/window/PhoneWindow.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"

namespace {

using benchsupport::BenchApp;
using kv::window::PhoneWindow;

double threadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double wallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Turns the loop on the machine's clock for `seconds`.
void runFor(double seconds) {
    kv::RunLoop::Current().runUntil([] { return false; }, seconds);
}

struct Shown {
    BenchApp* app = nullptr;
    std::unique_ptr<PhoneWindow> window;
};

// The app at home in its window, attached to the loop (once a process).
Shown* shown() {
    static Shown* s = [] {
        auto* out = new Shown;
        out->app = new BenchApp(BenchApp::Start::SignedIn, true);
        PhoneWindow::Options options;
        options.zoom = 2;
        out->window = PhoneWindow::open(options);
        out->window->attach();
        runFor(0.5);
        return out;
    }();
    return s;
}

bool hasDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY")) return true;
    state.SkipWithError("no display: run under xvfb-run");
    return false;
}

// Home's pages: the paged scroll view that shows, wider in content than in frame.
std::shared_ptr<kv::ui::ScrollView> homePages(kv::ui::View& root) {
    std::shared_ptr<kv::ui::ScrollView> found;
    std::function<void(kv::ui::View&)> walk = [&](kv::ui::View& v) {
        if (found || v.isHidden()) return;
        if (auto* s = dynamic_cast<kv::ui::ScrollView*>(&v);
            s && s->isPagingEnabled() && s->contentSize().width > s->bounds().width()) {
            found = std::static_pointer_cast<kv::ui::ScrollView>(s->self());
            return;
        }
        for (auto& sub : v.subviews()) walk(*sub);
    };
    walk(root);
    return found;
}

// The largest label with a text that the window shows.
std::shared_ptr<kv::ui::Label> shownLabel(kv::ui::View& root) {
    std::shared_ptr<kv::ui::Label> best;
    double bestArea = 0;
    std::function<void(kv::ui::View&, kv::ui::Rect)> walk = [&](kv::ui::View& v, kv::ui::Rect screen) {
        if (v.isHidden() || v.alpha() <= 0.01) return;
        const kv::ui::Rect at = v.convertRectToView(v.bounds(), nullptr);
        if (!at.intersects(screen)) return;
        if (auto* label = dynamic_cast<kv::ui::Label*>(&v); label && !label->text().empty()) {
            const double area = at.width() * at.height();
            if (area > bestArea && at.minX() >= 0 && at.maxX() <= screen.maxX()) {
                bestArea = area;
                best = std::static_pointer_cast<kv::ui::Label>(label->self());
            }
        }
        for (auto& sub : v.subviews()) walk(*sub, screen);
    };
    walk(root, kv::ui::Screen::Current().bounds());
    return best;
}

void push(PhoneWindow& w, Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = w.windowId();
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.windowID = w.windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
    // Taken in at once, as the window does when its display connection stirs.
    w.pumpEvents();
}

// --- first arrivals and the readying, each in a process of its own

// What a measuring process answers: milliseconds on the wall clock and of
// the app's thread's processor time per measured step, below zero where it
// failed.
struct Measured {
    enum Step { Home, Deposit, Statement, BillForm, Gap, Readying, Count };
    double wall[Count];
    double cpu[Count];
};

Measured failed() {
    Measured m{};
    for (int i = 0; i < Measured::Count; ++i) m.wall[i] = m.cpu[i] = -1;
    return m;
}

// Runs `work` in a child process, its own data folder removed at its end.
Measured inChild(const std::function<Measured()>& work) {
    return benchsupport::inChild(work, failed(), [] {
        std::error_code ec;
        std::filesystem::remove_all(benchsupport::folder().root, ec);
    });
}

// The app at the sign-in screen, readied, in its window on the machine's clock.
struct Cold {
    Cold() : app(new BenchApp(BenchApp::Start::AtSignIn, true)) {
        PhoneWindow::Options options;
        options.zoom = 2;
        window = PhoneWindow::open(options);
        window->attach();
        runFor(0.3);
        // Marks the first frame shown once `shows` answers true, after `armed`.
        window->setFrameShownObserver([this] {
            if (armed && shownAt < 0 && shows && shows()) {
                shownAt = wallSeconds();
                shownCpu = threadSeconds();
            }
        });
    }
    void arm(std::function<bool()> what) {
        shows = std::move(what);
        shownAt = -1;
        armed = true;
        armedAt = wallSeconds();
        armedCpu = threadSeconds();
    }
    // Runs the loop until the frame came; false after three seconds without.
    bool waitForFrame(Measured& m, Measured::Step step) {
        const bool came = kv::RunLoop::Current().runUntil([this] { return shownAt >= 0; }, 3);
        armed = false;
        if (!came) return false;
        m.wall[step] = (shownAt - armedAt) * 1000;
        m.cpu[step] = (shownCpu - armedCpu) * 1000;
        return true;
    }
    std::string top() const { return app->stack().empty() ? "" : app->stack().back(); }
    std::shared_ptr<WASquareViewController> home() const {
        return std::dynamic_pointer_cast<WASquareViewController>(
            app->app()->NavigationController()->topViewController());
    }
    // Home's page of the listed place, as the customer swipes to it.
    bool homeTo(int listed) {
        auto shown = home();
        if (!shown) return false;
        const int target = shown->positionOfListed(static_cast<size_t>(listed));
        for (int step = 0; step < 8 && shown->CurrentPageIndex() != target; ++step) {
            app->driver().page(shown->MyScroller(), target > shown->CurrentPageIndex() ? 1 : -1);
            kv::RunLoop::Current().runUntil(
                [&] { return !shown->MyScroller()->isDragging() && !shown->MyScroller()->isDecelerating(); }, 3);
        }
        runFor(0.2);
        return shown->CurrentPageIndex() == target;
    }
    // A tap through the window on a point of the screen: the press, a frame
    // later the release, which is the tap's arrival (the stamp, taken then).
    void tap(const kv::ui::Point& at, const std::function<void()>& arrival) {
        const double z = window->zoom();
        push(*window, SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x * z), static_cast<int>(at.y * z));
        runFor(1.0 / 60);
        arrival();
        push(*window, SDL_MOUSEBUTTONUP, static_cast<int>(at.x * z), static_cast<int>(at.y * z));
    }

    BenchApp* app;  // kept to the process's end
    std::unique_ptr<PhoneWindow> window;
    std::function<bool()> shows;
    bool armed = false;
    double armedAt = 0, armedCpu = 0, shownAt = -1, shownCpu = 0;
};

// Counts the first-load page's four lists in; the last one's notice (this
// handler is told before the page, which then hands over to home) arms the
// frame that shows home.
class ListsIn : public DTChangeEventHandler {
public:
    explicit ListsIn(Cold& cold) : cold_(cold) {}
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr&) override { in(sender); }
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr&) override { in(sender); }
    static std::vector<std::shared_ptr<DTRepository>> lists() {
        return {OMDepositRepository::Current(), OMCardRepository::Current(), OMLoanRepository::Current(),
                OMPaymentServiceRepository::Current()};
    }

private:
    void in(const kv::ObjectPtr& sender) {
        seen_.insert(sender.get());
        if (seen_.size() == lists().size()) cold_.arm([this] { return cold_.top() == "WASquareViewController"; });
    }
    Cold& cold_;
    std::set<const void*> seen_;
};

// Signs in; home's arrival: from the last of the first-load page's lists
// coming in (its answer decoded and stored) to the frame that shows home.
// The lists come one a second (the exchange's runner), so the wait for them
// is left out: what is timed is the turn that makes home, and its frame.
bool signInToHome(Cold& cold, Measured& m) {
    auto lists = std::make_shared<ListsIn>(cold);
    cold.app->signIn([&lists] {
        for (const auto& list : ListsIn::lists()) list->includeChangeEventHandler(lists);
    });
    return cold.waitForFrame(m, Measured::Home);
}

// The row of the first deposit in home's list.
kv::ui::IndexPath firstDepositRow() {
    const auto first = OMDepositRepository::Current()->items().front();
    const auto types = OMDepositRepository::arrayOfDepositTypes();
    const auto& repository = *OMDepositRepository::Current();
    for (int section = 0; section < static_cast<int>(types.size()); ++section) {
        for (size_t row = 0; row < repository.countByType(types[section]); ++row)
            if (repository.getByTypeAndIndex(types[section], row) == first) return {section, static_cast<int>(row)};
    }
    return {-1, -1};
}

// Home, then the first deposit (its 10,000 statement lines stored), then its statement page.
Measured depositAndStatement() {
    return inChild([] {
        Measured m = failed();
        Cold cold;
        if (!signInToHome(cold, m)) return m;
        cold.app->depositWithLongStatement();
        if (!cold.homeTo(3) || !cold.home()->ViewPageB) return m;
        auto table = cold.home()->ViewPageB->ViewTable();
        table->reloadData();
        const kv::ui::IndexPath row = firstDepositRow();
        if (!table || row.section < 0) return m;
        table->scrollToRowAtIndexPath(row, kv::ui::TableViewScrollPosition::None, false);
        runFor(0.2);
        const kv::ui::Point at = table->convertPointToView(table->rectForRowAtIndexPath(row).center(), nullptr);
        cold.tap(at, [&cold] { cold.arm([&cold] { return cold.top() == "WEItemDposViewController"; }); });
        if (!cold.waitForFrame(m, Measured::Deposit)) return m;
        runFor(0.5);
        // The swipe: the statement page lies left of the information page in
        // Persian, so the finger moves right by the page's width and lifts.
        auto deposit = std::dynamic_pointer_cast<WEItemDposViewController>(
            cold.app->app()->NavigationController()->topViewController());
        auto scroller = deposit ? deposit->MyScroller() : nullptr;
        if (!scroller) return m;
        const kv::ui::Point start = scroller->convertPointToView(scroller->bounds().center(), nullptr);
        const double distance = scroller->bounds().width();
        PhoneWindow& w = *cold.window;
        const double z = w.zoom();
        const int y = static_cast<int>(start.y * z);
        push(w, SDL_MOUSEBUTTONDOWN, static_cast<int>(start.x * z), y);
        runFor(1.0 / 60);
        for (int i = 1; i < 10; ++i) {
            push(w, SDL_MOUSEMOTION, static_cast<int>((start.x + distance * i / 10) * z), y);
            runFor(1.0 / 60);
        }
        // The page follows the finger: its last move brings the page in
        // whole, and is the touch timed. The page shows once it lies over
        // the scroller and lists the lines.
        cold.arm([deposit, scroller] {
            auto page = deposit->ViewPageB();
            if (!page || !page->entityAt(0)) return false;
            const kv::ui::Rect at = page->convertRectToView(page->bounds(), nullptr);
            const kv::ui::Rect in = scroller->convertRectToView(scroller->bounds(), nullptr);
            return std::abs(at.minX() - in.minX()) < 1;
        });
        push(w, SDL_MOUSEMOTION, static_cast<int>((start.x + distance) * z), y);
        const bool came = cold.waitForFrame(m, Measured::Statement);
        push(w, SDL_MOUSEBUTTONUP, static_cast<int>((start.x + distance) * z), y);
        if (!came) return m;
        runFor(0.3);
        if (!deposit->ViewPageB()->entityAt(benchsupport::kStatementLines - 1)) m.wall[Measured::Statement] = -1;
        return m;
    });
}

// What a glide showed: frames a second, processor milliseconds a frame, the
// longest gap between frames, the glide's length and the points it went.
struct Glided {
    double fps = -1, cpuPerFrame = -1, longestGapMs = -1, glideMs = -1, points = -1;
};

// Home, the first deposit (its 10,000 statement lines stored), its
// statement page; then three flicks up its list, each glide measured.
Glided statementGlide() {
    return benchsupport::inChild(
        [] {
            Glided g;
            Measured m = failed();
            Cold cold;
            if (!signInToHome(cold, m)) return g;
            cold.app->depositWithLongStatement();
            if (!cold.homeTo(3) || !cold.home()->ViewPageB) return g;
            auto table = cold.home()->ViewPageB->ViewTable();
            const kv::ui::IndexPath row = firstDepositRow();
            if (!table || row.section < 0) return g;
            table->reloadData();
            table->scrollToRowAtIndexPath(row, kv::ui::TableViewScrollPosition::None, false);
            runFor(0.2);
            const kv::ui::Point at = table->convertPointToView(table->rectForRowAtIndexPath(row).center(), nullptr);
            cold.tap(at, [] {});
            if (!kv::RunLoop::Current().runUntil([&cold] { return cold.top() == "WEItemDposViewController"; }, 3))
                return g;
            runFor(0.5);
            auto deposit = std::dynamic_pointer_cast<WEItemDposViewController>(
                cold.app->app()->NavigationController()->topViewController());
            if (!deposit || !deposit->MyScroller()) return g;
            // The statement lies left of the information page in Persian.
            cold.app->driver().page(deposit->MyScroller(), -1);
            runFor(0.5);
            auto page = deposit->ViewPageB();
            if (!page || !page->entityAt(0)) return g;
            auto list = page->MyTable();
            PhoneWindow& w = *cold.window;
            const double z = w.zoom();
            const kv::ui::Point mid = list->convertPointToView(list->bounds().center(), nullptr);
            const int x = static_cast<int>(mid.x * z);
            std::vector<double> frameTimes;
            w.setFrameShownObserver([&frameTimes] { frameTimes.push_back(wallSeconds()); });
            double seconds = 0, cpu = 0, gap = 0, points = 0;
            size_t frames = 0;
            for (int flick = 0; flick < 3; ++flick) {
                // 60 points a move, a move a frame.
                const double from = mid.y + 120;
                push(w, SDL_MOUSEBUTTONDOWN, x, static_cast<int>(from * z));
                runFor(1.0 / 60);
                for (int i = 1; i <= 4; ++i) {
                    push(w, SDL_MOUSEMOTION, x, static_cast<int>((from - 60 * i) * z));
                    runFor(1.0 / 60);
                }
                const double y0 = list->contentOffset().y;
                frameTimes.clear();
                const double c0 = threadSeconds(), w0 = wallSeconds();
                push(w, SDL_MOUSEBUTTONUP, x, static_cast<int>((from - 240) * z));
                if (!list->isDecelerating()) return g;
                kv::RunLoop::Current().runUntil([&list] { return !list->isDecelerating(); }, 10);
                // Up to the frame that shows it at rest.
                runFor(1.0 / 30);
                const double end = frameTimes.empty() ? wallSeconds() : frameTimes.back();
                seconds += end - w0;
                cpu += threadSeconds() - c0;
                frames += frameTimes.size();
                double last = w0;
                for (double t : frameTimes) {
                    gap = std::max(gap, t - last);
                    last = t;
                }
                points += list->contentOffset().y - y0;
                runFor(0.3);
            }
            w.setFrameShownObserver(nullptr);
            if (frames == 0 || seconds <= 0) return g;
            g.fps = static_cast<double>(frames) / seconds;
            g.cpuPerFrame = cpu * 1000 / static_cast<double>(frames);
            g.longestGapMs = gap * 1000;
            g.glideMs = seconds * 1000 / 3;
            g.points = points / 3;
            return g;
        },
        Glided{},
        [] {
            std::error_code ec;
            std::filesystem::remove_all(benchsupport::folder().root, ec);
        });
}

void BM_WindowStatementGlide(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    Glided g;
    for (auto _ : state) {
        g = statementGlide();
        if (g.fps < 0) {
            state.SkipWithError("the measuring process did not see the statement glide");
            return;
        }
        state.SetIterationTime(g.glideMs / 1000);
    }
    state.counters["glide_fps"] = g.fps;
    state.counters["cpu_ms_per_frame"] = g.cpuPerFrame;
    state.counters["longest_gap_ms"] = g.longestGapMs;
    state.counters["glide_ms"] = g.glideMs;
    state.counters["glide_points"] = g.points;
    state.counters["goal_fps"] = 50;
}
BENCHMARK(BM_WindowStatementGlide)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Home, then the bill form from its menu entry.
Measured billForm() {
    return inChild([] {
        Measured m = failed();
        Cold cold;
        if (!signInToHome(cold, m)) return m;
        if (!cold.homeTo(0) || !cold.home()->ViewPageF) return m;
        auto button = cold.home()->ViewPageF->button("btnBillings");
        if (!button) return m;
        const kv::ui::Point at = button->convertPointToView(button->bounds().center(), nullptr);
        cold.tap(at, [&cold] { cold.arm([&cold] { return cold.top() == "WVBillingsViewController"; }); });
        cold.waitForFrame(m, Measured::BillForm);
        return m;
    });
}

// The readying after the sign-in screen's first frame, with a frame wanted every tick.
Measured readyingGaps() {
    return inChild([] {
        Measured m = failed();
        new BenchApp(BenchApp::Start::AtSignInNotReadied, true);  // kept to the process's end
        PhoneWindow::Options options;
        options.zoom = 2;
        options.afterFirstFrame = &readyFirstScreens;
        auto window = PhoneWindow::open(options);
        auto label = shownLabel(*window->root());
        if (!label) return m;
        const std::string text = label->text();
        double last = -1, longest = 0;
        window->setFrameShownObserver([&] {
            const double now = wallSeconds();
            if (last >= 0) longest = std::max(longest, now - last);
            last = now;
        });
        auto& loop = kv::RunLoop::Current();
        const double c0 = threadSeconds(), w0 = wallSeconds();
        window->attach();
        int flips = 0;
        const auto timer = loop.scheduleTimer(
            1.0 / 60, [&] { label->setText(++flips % 2 ? text + " " : text); }, 1.0 / 60);
        auto& renderer = kv::render::Renderer::Current();
        loop.runUntil([&] { return renderer.fontsToPrepare() == 0 && renderer.imagesToPrepare() == 0; }, 10);
        // From the first frame until readied (the last part's turn ends here).
        m.cpu[Measured::Readying] = (threadSeconds() - c0) * 1000;
        m.wall[Measured::Readying] = (wallSeconds() - w0) * 1000;
        runFor(0.1);
        loop.cancelTimer(timer);
        m.wall[Measured::Gap] = longest * 1000;
        return m;
    });
}

struct Spread {
    double min = -1, med = -1, max = -1;
};

Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// Five processes of each kind; a row per screen.
const std::vector<Measured>& coldRuns() {
    static const std::vector<Measured> runs = [] {
        std::vector<Measured> out;
        for (int i = 0; i < 5; ++i) {
            out.push_back(depositAndStatement());
            out.push_back(billForm());
        }
        return out;
    }();
    return runs;
}

void arriveCold(benchmark::State& state, Measured::Step step) {
    if (!hasDisplay(state)) return;
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        for (const Measured& m : coldRuns()) {
            if (m.wall[step] >= 0) {
                wall.push_back(m.wall[step]);
                cpu.push_back(m.cpu[step]);
            }
        }
        if (wall.size() < 5) {
            state.SkipWithError("a measuring process did not see the screen's frame");
            return;
        }
        state.SetIterationTime(spreadOf(wall).med / 1000);
    }
    const Spread w = spreadOf(wall), c = spreadOf(cpu);
    state.counters["min_ms"] = w.min;
    state.counters["med_ms"] = w.med;
    state.counters["max_ms"] = w.max;
    state.counters["cpu_med_ms"] = c.med;
    state.counters["runs"] = static_cast<double>(wall.size());
    state.counters["goal_ms"] = 16;
}

const bool coldRegistered = [] {
    const struct {
        const char* name;
        Measured::Step step;
    } rows[] = {{"home", Measured::Home},
                {"deposit", Measured::Deposit},
                {"statement-10k", Measured::Statement},
                {"bill-form", Measured::BillForm}};
    for (const auto& row : rows) {
        const Measured::Step step = row.step;
        benchmark::RegisterBenchmark((std::string("BM_WindowArriveCold/") + row.name).c_str(),
                                     [step](benchmark::State& s) { arriveCold(s, step); })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_WindowReadyingGaps(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    std::vector<double> gap, span, spanCpu;
    for (auto _ : state) {
        for (int i = 0; i < 5; ++i) {
            const Measured m = readyingGaps();
            if (m.wall[Measured::Gap] < 0) {
                state.SkipWithError("the measuring process failed");
                return;
            }
            gap.push_back(m.wall[Measured::Gap]);
            span.push_back(m.wall[Measured::Readying]);
            spanCpu.push_back(m.cpu[Measured::Readying]);
        }
        state.SetIterationTime(spreadOf(gap).med / 1000);
    }
    const Spread g = spreadOf(gap);
    state.counters["longest_gap_min_ms"] = g.min;
    state.counters["longest_gap_med_ms"] = g.med;
    state.counters["longest_gap_max_ms"] = g.max;
    state.counters["readying_med_ms"] = spreadOf(span).med;
    state.counters["readying_cpu_med_ms"] = spreadOf(spanCpu).med;
    state.counters["goal_ms"] = 16;
}
BENCHMARK(BM_WindowReadyingGaps)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_WindowIdle(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    Shown* s = shown();
    double cpu = 0, wall = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        runFor(0.3);
        const uint64_t f0 = s->window->framesShown();
        const double c0 = threadSeconds(), w0 = wallSeconds();
        runFor(2);
        cpu += threadSeconds() - c0;
        wall += wallSeconds() - w0;
        frames += s->window->framesShown() - f0;
    }
    state.counters["idle_cpu_ms_per_s"] = cpu * 1000 / wall;
    state.counters["frames_per_s"] = static_cast<double>(frames) / wall;
    state.counters["goal_cpu_ms_per_s"] = 5;
}
BENCHMARK(BM_WindowIdle)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_WindowSwipeSettle(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    Shown* s = shown();
    PhoneWindow& w = *s->window;
    auto pages = homePages(*w.root());
    if (!pages) {
        state.SkipWithError("no paged view at home");
        return;
    }
    const double zoom = w.zoom();
    const kv::ui::Rect at = pages->convertRectToView(pages->bounds(), nullptr);
    const int y = static_cast<int>(at.midY() * zoom);
    double settleSeconds = 0, settleCpu = 0, longestGap = 0;
    uint64_t settleFrames = 0;
    int swipes = 0;
    for (auto _ : state) {
        // Towards the next page while there is one, else back.
        const bool forward = pages->contentOffset().x + pages->bounds().width() < pages->contentSize().width - 1;
        const double from = forward ? at.maxX() - 20 : at.minX() + 20;
        const double by = forward ? -200 : 200;  // points: past half a page
        push(w, SDL_MOUSEBUTTONDOWN, static_cast<int>(from * zoom), y);
        runFor(1.0 / 60);
        for (int step = 1; step <= 10; ++step) {
            push(w, SDL_MOUSEMOTION, static_cast<int>((from + by * step / 10) * zoom), y);
            runFor(1.0 / 60);
        }
        push(w, SDL_MOUSEBUTTONUP, static_cast<int>((from + by) * zoom), y);
        // The lift is handled on the window's next tick; the settling starts there.
        const uint64_t f0 = w.framesShown();
        const double c0 = threadSeconds(), w0 = wallSeconds();
        uint64_t lastFrames = f0;
        double lastFrameAt = w0;
        kv::RunLoop::Current().runUntil(
            [&] {
                const double now = wallSeconds();
                if (w.framesShown() != lastFrames) {
                    longestGap = std::max(longestGap, now - lastFrameAt);
                    lastFrames = w.framesShown();
                    lastFrameAt = now;
                }
                return !pages->isDragging() && !pages->isDecelerating() && now - w0 > 0.05;
            },
            3);
        // Up to the frame that shows the settled page.
        runFor(1.0 / 30);
        settleSeconds += lastFrameAt - w0;
        settleCpu += threadSeconds() - c0;
        settleFrames += w.framesShown() - f0;
        ++swipes;
        runFor(0.2);
    }
    state.counters["settle_ms"] = settleSeconds * 1000 / swipes;
    state.counters["settle_frames"] = static_cast<double>(settleFrames) / swipes;
    state.counters["settle_fps"] = settleSeconds > 0 ? static_cast<double>(settleFrames) / settleSeconds : 0;
    state.counters["longest_gap_ms"] = longestGap * 1000;
    state.counters["cpu_ms_per_frame"] = settleFrames ? settleCpu * 1000 / static_cast<double>(settleFrames) : 0;
    state.counters["goal_fps"] = 50;
}
BENCHMARK(BM_WindowSwipeSettle)->Iterations(6)->Unit(benchmark::kMillisecond);

void BM_WindowOneLabelFrame(benchmark::State& state) {
    if (!hasDisplay(state)) return;
    Shown* s = shown();
    PhoneWindow& w = *s->window;
    runFor(0.3);
    auto label = shownLabel(*w.root());
    if (!label) {
        state.SkipWithError("no label shown at home");
        return;
    }
    const std::string text = label->text();
    constexpr int kFrames = 100;
    double labelCpu = 0, wholeCpu = 0, rows = 0;
    for (auto _ : state) {
        // Each in turn, so that both meet the same machine.
        double c0 = threadSeconds();
        for (int i = 0; i < kFrames; ++i) {
            label->setText(i % 2 ? text : text + " ");
            w.displayTick();
            rows += w.lastFrameRows();
        }
        labelCpu += threadSeconds() - c0;
        c0 = threadSeconds();
        for (int i = 0; i < kFrames; ++i) w.repaint();
        wholeCpu += threadSeconds() - c0;
    }
    label->setText(text);
    w.displayTick();
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    state.counters["label_frame_ms"] = labelCpu * 1000 / frames;
    state.counters["whole_frame_ms"] = wholeCpu * 1000 / frames;
    state.counters["ratio"] = labelCpu / wholeCpu;
    state.counters["label_rows_share"] = rows / frames;
    state.counters["goal_ratio"] = 0.5;
}
BENCHMARK(BM_WindowOneLabelFrame)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
