// From process start to the first drawn frame of the sign-in screen: the
// language defaults, the application delegate's launch (window, navigation
// stack, the sign-in screen's layouts, texts and validators) and one full
// render of the window at 2x, on a fresh data folder each time (the seed
// registry and user defaults written as on a first start). The resident
// memory after the frame is reported as the counter "rss_MiB".
// Goal: under 200 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/foundation/Localization.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/Window.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// No screen of the last start outlives the toolkit's process-wide objects
// (their observers leave the notification centre as they go).
void closeTheApp() {
    kv::ui::ButtonPanel::removeAllPanels();
    kv::ui::Window::clearKeyWindow();
    kv::ui::Application::Current().reset();
    WAWapp::resetCurrent();
}

void startToFirstFrame(benchmark::State& state, bool cold) {
    kv::setLogEcho(false);
    const auto root = std::filesystem::temp_directory_path() / ("kelvad-bench-start-" + std::to_string(getpid()));
    double rss = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeTheApp();
        const auto data = root / std::to_string(run++);
        std::filesystem::remove_all(data);
        kv::Paths::setDataRoot(data.string());
        kv::UserDefaults::Current().reload();
        if (cold) {
            // What a new process has not read yet.
            kv::ui::LayoutLoader::clearCache();
            kv::ui::Image::clearCache();
            kv::render::Renderer::Current().text().clearCache();
        }
        state.ResumeTiming();

        setApplicationDefaultLanguageToPersian();
        kv::Localization::Current().reload();
        auto app = std::make_shared<WAWapp>();
        kv::ui::Application::Current().setDelegate(app);
        kv::ui::Application::Current().launch();
        kv::RunLoop::Current().runUntilIdle();
        auto frame = kv::render::Renderer::Current().render(*app->Window(), 2.0);
        benchmark::DoNotOptimize(frame);
        if (!frame) state.SkipWithError("no frame drawn");

        state.PauseTiming();
        rss = residentMiB();
        state.ResumeTiming();
    }
    closeTheApp();
    state.counters["rss_MiB"] = rss;
    std::filesystem::remove_all(root);
}

// The first start of the process: fonts, the bundle's files and the
// toolkit's classes are met for the first time, as in a real start.
void BM_FirstStartOfTheProcess(benchmark::State& state) { startToFirstFrame(state, true); }
void BM_StartToFirstFrameCold(benchmark::State& state) { startToFirstFrame(state, true); }
void BM_StartToFirstFrameWarm(benchmark::State& state) { startToFirstFrame(state, false); }

}  // namespace

BENCHMARK(BM_FirstStartOfTheProcess)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameWarm)->Unit(benchmark::kMillisecond);
