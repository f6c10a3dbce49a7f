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
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench/BenchApp.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Subviews.h"
#include "platform/window/PhoneWindow.h"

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
