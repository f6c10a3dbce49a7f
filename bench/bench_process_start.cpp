// From process start to the first presented frame of the sign-in screen, in
// a real window (run under a display; `make bench` gives it a virtual one):
// the program itself (app/kelvad, as a customer starts it), beside the least
// SDL program that presents one frame with the program's two window hints.
// Both are timed from outside up to their first frame that shows something,
// which a probe loaded into each (LD_PRELOAD) ends the process at; they run
// in turn, A B A B, both pinned to one processor (the first this process may
// use, or KV_BENCH_CPU), and the ratio is taken pair by pair. Each of the
// program's runs starts on a fresh data folder, as a first start does.
// The headline is the ratio of processor time (user and system), which the
// probe stamps inside each process at its first presented frame: on a
// machine other work keeps busy it holds still where the wall time moves
// from run to run. Goal: within 1.3 times the SDL program.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kPairs = 15;

struct Run {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time up to the first frame, what a busy machine's waiting leaves out
    double peakMiB = 0;
    bool ok = false;
};

int benchCpu() {
    if (const char* cpu = std::getenv("KV_BENCH_CPU")) return std::atoi(cpu);
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int i = 0; i < CPU_SETSIZE; ++i) {
            if (CPU_ISSET(i, &set)) return i;
        }
    }
    return 0;
}

// `libraries`: a file the probe lists the loaded shared objects in, or empty.
Run runProcess(const char* program, const std::string& home, int cpu, const std::string& libraries = "") {
    Run run;
    std::error_code gone;
    std::filesystem::remove(home + "/first-frame-cpu", gone);  // never an earlier run's stamp
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(cpu, &set);
        sched_setaffinity(0, sizeof set, &set);
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        setenv("KELVAD_HOME", home.c_str(), 1);
        setenv("LD_PRELOAD", KV_FIRST_FRAME_PROBE, 1);
        if (!libraries.empty()) setenv("KV_PROBE_LIBRARIES", libraries.c_str(), 1);
        setenv("KV_PROBE_CPU", (home + "/first-frame-cpu").c_str(), 1);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // The probe's stamp, where it wrote one, in place of the reaped figure.
    std::ifstream stamp(home + "/first-frame-cpu");
    double stamped = 0;
    if (stamp >> stamped && stamped > 0) run.cpuSeconds = stamped;
    else run.ok = false;
    return run;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

size_t linesOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    size_t n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const int cpu = benchCpu();
    const auto root = std::filesystem::temp_directory_path() / ("kelvad-bench-process-" + std::to_string(getpid()));
    std::vector<double> app, anchor, ratio, appCpu, anchorCpu, cpuRatio;
    double appPeak = 0, anchorPeak = 0;
    size_t appLibraries = 0, anchorLibraries = 0;
    for (auto _ : state) {
        // One run of each first, not counted: the files both read come into the cache.
        for (int pair = -1; pair < kPairs; ++pair) {
            const auto home = root / std::to_string(pair + 1);
            std::filesystem::create_directories(home);
            // The uncounted first runs also list what each loaded before its frame.
            const bool listing = pair < 0;
            const auto appList = root / "app-libraries", anchorList = root / "sdl-libraries";
            Run a = runProcess(KV_FIRST_FRAME_APP, home.string(), cpu, listing ? appList.string() : "");
            Run b = runProcess(KV_FIRST_FRAME_SDL, home.string(), cpu, listing ? anchorList.string() : "");
            if (listing) {
                appLibraries = linesOf(appList);
                anchorLibraries = linesOf(anchorList);
            }
            std::filesystem::remove_all(home);
            if (!a.ok || !b.ok) {
                state.SkipWithError(a.ok ? "the SDL program failed" : "the program did not show its first frame");
                std::filesystem::remove_all(root);
                return;
            }
            if (pair < 0) continue;
            app.push_back(a.seconds * 1000);
            anchor.push_back(b.seconds * 1000);
            ratio.push_back(a.seconds / b.seconds);
            appCpu.push_back(a.cpuSeconds * 1000);
            anchorCpu.push_back(b.cpuSeconds * 1000);
            cpuRatio.push_back(a.cpuSeconds / b.cpuSeconds);
            appPeak = std::max(appPeak, a.peakMiB);
            anchorPeak = std::max(anchorPeak, b.peakMiB);
        }
        state.SetIterationTime(spreadOf(app).median / 1000);
    }
    std::filesystem::remove_all(root);
    const Spread a = spreadOf(app), b = spreadOf(anchor), r = spreadOf(ratio);
    const Spread ac = spreadOf(appCpu), bc = spreadOf(anchorCpu), rc = spreadOf(cpuRatio);
    // The headline first: the processor-time ratio.
    state.SetLabel("cpu ratio med " + std::to_string(rc.median).substr(0, 4) + " (goal <= 1.3)");
    state.counters["app_min_ms"] = a.min;
    state.counters["app_med_ms"] = a.median;
    state.counters["app_max_ms"] = a.max;
    state.counters["sdl_min_ms"] = b.min;
    state.counters["sdl_med_ms"] = b.median;
    state.counters["sdl_max_ms"] = b.max;
    state.counters["ratio_min"] = r.min;
    state.counters["ratio_med"] = r.median;
    state.counters["ratio_max"] = r.max;
    // Processor time (user and system) beside the wall time: on a machine
    // other work keeps busy it moves less than the wall time does.
    state.counters["app_cpu_med_ms"] = ac.median;
    state.counters["sdl_cpu_med_ms"] = bc.median;
    state.counters["cpu_ratio_min"] = rc.min;
    state.counters["cpu_ratio_med"] = rc.median;
    state.counters["cpu_ratio_max"] = rc.max;
    state.counters["peak_MiB"] = appPeak;
    state.counters["sdl_peak_MiB"] = anchorPeak;
    state.counters["app_libraries"] = static_cast<double>(appLibraries);
    state.counters["sdl_libraries"] = static_cast<double>(anchorLibraries);
    state.counters["cpu"] = cpu;
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

}  // namespace
