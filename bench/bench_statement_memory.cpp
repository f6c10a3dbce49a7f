// Memory with a statement of 10,000 lines, each figure taken in a process of
// its own (forked before anything is loaded), so no figure carries another's
// leftovers. Reported as counters; the times of these rows mean nothing.
//
// - StatementShown: resident memory (MiB) signed in (bench/BenchApp.h), the
//   lines fetched from the bank simulator as a customer fetches them (the
//   answer received, decrypted, decoded and stored), the deposit screen paged
//   to them and drawn; with a display, in the real phone window as well.
//   Beside it, StatementHeld: the same process state without a screen or
//   window. At 1k, 10k and 100k lines, to show the growth. Goal: under
//   60 MiB with 10k lines.
// - LineHeld: heap bytes per line that the statement repository holds once
//   the lines are loaded from the database, beside the bytes a stored row
//   takes in the database file (the table's pages and its indexes', per
//   row). Goal: under 0.8 KB.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/BenchApp.h"
#include "platform/window/PhoneWindow.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"

using namespace benchsupport;

namespace {

struct Figures {
    double first = 0;
    double second = 0;
    bool ok = false;
};

// Runs `work` in a child process; it answers two figures.
template <class Work>
Figures inChild(Work work) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        Figures f;
        try {
            f = work();
            f.ok = true;
        } catch (const std::exception&) {
            f.ok = false;
        }
        std::error_code ec;
        std::filesystem::remove_all(folder().root, ec);
        (void)!write(fds[1], &f, sizeof f);
        std::_Exit(0);
    }
    close(fds[1]);
    Figures f;
    if (pid < 0 || read(fds[0], &f, sizeof f) != static_cast<ssize_t>(sizeof f)) f.ok = false;
    close(fds[0]);
    if (pid > 0) waitpid(pid, nullptr, 0);
    return f;
}

// "VmRSS" or "VmHWM" of this process, in MiB.
double statusMiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return 0;
}

bool hasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

Figures statementShown(int lines) {
    auto& app = BenchApp::Current();
    auto deposit = app.depositWithFetchedStatement(lines);
    std::unique_ptr<kv::window::PhoneWindow> window;
    if (hasDisplay()) window = kv::window::PhoneWindow::open();
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    app.app()->NavigationController()->pushViewController(screen, false);
    app.settle();
    app.driver().page(screen->MyScroller(), -1);
    app.settle();
    app.frame();
    if (window) window->repaint();
    if (deposit->Statements().size() != static_cast<size_t>(lines)) throw std::runtime_error("lines");
    return {statusMiB("VmRSS"), statusMiB("VmHWM")};
}

Figures statementHeld(int lines) {
    auto& app = BenchApp::Current();
    auto deposit = app.depositWithFetchedStatement(lines);
    // The turns the answer left behind run, as they would in the program.
    app.settle();
    if (deposit->Statements().size() != static_cast<size_t>(lines)) throw std::runtime_error("lines");
    return {statusMiB("VmRSS"), statusMiB("VmHWM")};
}

// Bytes the table "statements" and its indexes take in the file, per row.
double storedRowBytes(const std::string& path) {
    sqlite3* db = nullptr;
    double bytes = 0;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const char* sql =
            "SELECT (SELECT SUM(pgsize) FROM dbstat WHERE name IN "
            "(SELECT name FROM sqlite_master WHERE tbl_name = 'statements')) * 1.0 / "
            "(SELECT COUNT(*) FROM statements)";
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            bytes = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return bytes;
}

Figures lineHeld() {
    folder();
    OMRepository::freeCurrentRepositories();
    DTDataContext::recreate();
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("0201-4455667-1", 0));
    storeStatement(deposit, statementAnswer(kStatementLines));
    OMStatementRepository::freeCurrent();
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto lines = OMStatementRepository::Current();
    const size_t after = mallinfo2().uordblks;
    if (lines->count() != static_cast<size_t>(kStatementLines)) throw std::runtime_error("lines");
    return {static_cast<double>(after - before) / kStatementLines,
            storedRowBytes(DTDataContext::Current()->databasePath())};
}

template <class Work>
void report(benchmark::State& state, Work work, const char* first, const char* second) {
    Figures f;
    for (auto _ : state) {
        f = inChild(work);
        if (!f.ok) {
            state.SkipWithError("the measuring process failed");
            break;
        }
    }
    state.counters[first] = f.first;
    state.counters[second] = f.second;
}

void BM_Memory_StatementShown(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    report(
        state, [lines] { return statementShown(lines); }, "rss_MiB", "peak_MiB");
    state.SetLabel(hasDisplay() ? "in the phone window" : "drawn off screen (no display)");
}
void BM_Memory_StatementHeld(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    report(
        state, [lines] { return statementHeld(lines); }, "rss_MiB", "peak_MiB");
    state.SetLabel("no screen, no window");
}
void BM_Memory_LineHeld(benchmark::State& state) { report(state, lineHeld, "heap_B_per_line", "stored_B_per_row"); }

BENCHMARK(BM_Memory_StatementShown)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_StatementHeld)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memory_LineHeld)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
