// From process start to the first presented frame of the sign-in screen, in
// a real window (run under a display; `make bench` gives it a virtual one):
// the program's own start up to that frame, timed from outside, beside the
// least SDL program that presents one frame, run in turn with it. Each run
// starts on a fresh data folder, as a first start does.
// Goals: under 200 ms, and within 1.3 times the SDL program.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
    bool ok = false;
};

Run runProcess(const char* program, const std::string& home) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        setenv("KELVAD_HOME", home.c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const auto root = std::filesystem::temp_directory_path() / ("kelvad-bench-process-" + std::to_string(getpid()));
    double app = 0, anchor = 0, appPeak = 0, anchorPeak = 0;
    int n = 0;
    for (auto _ : state) {
        const auto home = root / std::to_string(n);
        std::filesystem::create_directories(home);
        Run a = runProcess(KV_FIRST_FRAME_APP, home.string());
        Run b = runProcess(KV_FIRST_FRAME_SDL, home.string());
        std::filesystem::remove_all(home);
        if (!a.ok || !b.ok) {
            state.SkipWithError(a.ok ? "the SDL program failed" : "the program failed to start");
            break;
        }
        state.SetIterationTime(a.seconds);
        app += a.seconds;
        anchor += b.seconds;
        appPeak = std::max(appPeak, a.peakMiB);
        anchorPeak = std::max(anchorPeak, b.peakMiB);
        ++n;
    }
    std::filesystem::remove_all(root);
    if (n == 0) return;
    state.counters["sdl_ms"] = anchor / n * 1000.0;
    state.counters["ratio"] = app / anchor;
    state.counters["peak_MiB"] = appPeak;
    state.counters["sdl_peak_MiB"] = anchorPeak;
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Iterations(5)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
