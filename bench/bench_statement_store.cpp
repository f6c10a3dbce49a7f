// A deposit statement answer of 10,000 lines through the deposit's
// "statement" verb: from the decoded answer to stored rows and the notice,
// in one transaction; then loading the lines back through the statement
// repository; beside a plain SQLite loop inserting the same rows in one
// transaction, run in turn with it ("ratio"). Goals: the verb within 1.3
// times the plain loop, the load under 10 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchStatements.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXRespond.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"

namespace {

constexpr int kLines = 10000;

using benchsupport::folder;

// The decoded answer: 10,000 lines, one a minute, newest first.
std::shared_ptr<DODepositStatements> answer() {
    static const auto made = benchsupport::statementAnswer(kLines);
    return made;
}

class CountingHandler : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) override {
        items += args->ChangedItems().size();
    }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { ++failures; }
    size_t items = 0;
    size_t failures = 0;
};

// A fresh database with one stored deposit, its connection open.
OMDepositPtr freshDeposit() {
    OMRepository::freeCurrentRepositories();
    DTDataContext::recreate();
    DTDataContext::Current()->executeSelectOnTable("statements");
    return OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("0201-4455667-1", 0));
}

void storeThroughVerb(const OMDepositPtr& deposit, const std::shared_ptr<CountingHandler>& handler) {
    auto request = EXRequest::initWithDataAndVerb("", "statement");
    deposit->exchangeAvecSuccess(
        EXExchangeTaskAvecSuccess::initWithRequest(request, EXRespond::initWithDataObject(answer())));
    if (handler->items != static_cast<size_t>(kLines) || handler->failures) {
        throw std::runtime_error("the answer was not stored whole");
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// This thread's processor seconds: on a busy machine the fairer comparison.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The floor: one prepared INSERT of the answer's values, bound and stepped
// 10,000 times in one transaction, on a fresh database like the verb's.
// Answers the seconds of the timed part (and its processor seconds in
// `cpu`); below zero when an insert failed.
double plainInsertSeconds(double* cpu = nullptr) {
    static const auto lines = answer()->getStatements().toVector();
    auto deposit = freshDeposit();
    const int32_t account = deposit->Id();
    OMRepository::freeCurrentRepositories();
    DTDataContext::recreate();
    std::string path = DTDataContext::Current()->databasePath();
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const double cpuStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = benchsupport::insertPlainStatementRows(db, lines, [account](const auto& line) {
        return benchsupport::PlainStatementRow{
            account, 1, *line->getBalance(), *line->getAvailableBalance(),
            static_cast<double>(int64_t(line->getTransactionDate()->timeIntervalSince1970()))};
    });
    const double seconds = secondsSince(start);
    if (cpu) *cpu = threadSeconds() - cpuStart;
    sqlite3_close_v2(db);
    return ok ? seconds : -1;
}

// Each iteration stores through the verb and then runs the plain loop, so
// both meet the same load; "ratio" is the verb's time over the loop's,
// "cpu_ratio" the same in processor time.
void BM_StatementAnswer_StoreThroughDepositVerb(benchmark::State& state) {
    folder();
    answer();
    double verb = 0, plain = 0, verbCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        auto deposit = freshDeposit();
        auto handler = std::make_shared<CountingHandler>();
        deposit->includeChangeEventHandler(handler);
        const double cpuStart = threadSeconds();
        const auto start = std::chrono::steady_clock::now();
        try {
            storeThroughVerb(deposit, handler);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
        const double seconds = secondsSince(start);
        verbCpu += threadSeconds() - cpuStart;
        state.SetIterationTime(seconds);
        verb += seconds;
        double floorCpu = 0;
        const double floor = plainInsertSeconds(&floorCpu);
        if (floor < 0) {
            state.SkipWithError("insert failed");
            break;
        }
        plain += floor;
        plainCpu += floorCpu;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
    if (plain > 0) {
        state.counters["plain_ms"] = plain * 1000 / static_cast<double>(state.iterations());
        state.counters["ratio"] = verb / plain;
        if (plainCpu > 0) state.counters["cpu_ratio"] = verbCpu / plainCpu;
    }
}
BENCHMARK(BM_StatementAnswer_StoreThroughDepositVerb)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StatementLines_LoadThroughRepository(benchmark::State& state) {
    folder();
    auto deposit = freshDeposit();
    auto handler = std::make_shared<CountingHandler>();
    deposit->includeChangeEventHandler(handler);
    storeThroughVerb(deposit, handler);
    OMDepositRepository::Current();  // the accounts are loaded before timing
    for (auto _ : state) {
        OMStatementRepository::freeCurrent();
        auto repository = OMStatementRepository::Current();
        if (repository->count() != static_cast<size_t>(kLines) || !repository->leadItem()->FinancialAccount()) {
            state.SkipWithError("lines missing");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StatementLines_LoadThroughRepository)->Unit(benchmark::kMillisecond);

// The floor alone.
void BM_StatementLines_PlainSqliteInsert(benchmark::State& state) {
    folder();
    for (auto _ : state) {
        const double seconds = plainInsertSeconds();
        if (seconds < 0) {
            state.SkipWithError("insert failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_StatementLines_PlainSqliteInsert)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
