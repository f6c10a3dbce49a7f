// Storing a statement answer on each road a customer's lines take: the
// deposit's full "statement", its date-range "statementfiltered" (the road
// long statements come by), the card's "statement", and a full refresh over
// the lines already stored ("refresh": the account's old lines replaced).
// Each from the decoded answer to stored rows and the notice, in one
// transaction; each iteration stores through the verb and then runs the fair
// plain loop on the same kind of fresh database (the same table, a
// connection opened as the app opens its own, one transaction, prepared
// INSERTs of 32 rows; for the refresh the old rows deleted in one statement
// first), so both meet the same load. "ratio" is the verb's time over the
// loop's, pair by pair, and "cpu_ratio" the same in processor time; each as
// min, median and max. At 1k, 10k and 100k lines, to show the growth
// (scripts/bench-growth prints them per line). Then loading 10k stored lines
// through the statement repository. Goals: every road within 1.3 times the
// plain loop; the load under 10 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchStatements.h"
#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeTaskAvecSuccess.h"
#include "src/Core/Exchange/EXRespond.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"

namespace {

using benchsupport::folder;

enum Road { Full, Filtered, Card, Refresh };
const char* const kRoadNames[] = {"full", "filtered", "card", "refresh"};

std::shared_ptr<DODepositStatements> depositAnswer(int lines) {
    static std::map<int, std::shared_ptr<DODepositStatements>> made;
    auto& a = made[lines];
    if (!a) a = benchsupport::statementAnswer(lines);
    return a;
}

std::shared_ptr<DOCardStatements> cardAnswer(int lines) {
    static std::map<int, std::shared_ptr<DOCardStatements>> made;
    auto& a = made[lines];
    if (!a) a = benchsupport::cardStatementAnswer(lines);
    return a;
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

// A fresh database with one stored deposit and one stored card (of one Id),
// its connection open and the lists loaded.
std::pair<OMDepositPtr, OMCardPtr> freshAccounts() {
    OMRepository::freeCurrentRepositories();
    DTDataContext::recreate();
    DTDataContext::Current()->executeSelectOnTable("statements");
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("0201-4455667-1", 0));
    auto card = OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership("9997998234567890", 0));
    OMStatementRepository::Current();
    return {deposit, card};
}

// Stores the answer through the road's verb; throws unless every line was listed.
void storeThrough(Road road, const OMDepositPtr& deposit, const OMCardPtr& card, int lines) {
    auto handler = std::make_shared<CountingHandler>();
    const char* verb = road == Filtered ? "statementfiltered" : "statement";
    auto request = EXRequest::initWithDataAndVerb("", verb);
    auto respond = road == Card ? EXRespond::initWithDataObject(cardAnswer(lines))
                                : EXRespond::initWithDataObject(depositAnswer(lines));
    auto task = EXExchangeTaskAvecSuccess::initWithRequest(request, respond);
    if (road == Card) {
        card->includeChangeEventHandler(handler);
        card->exchangeAvecSuccess(task);
        card->excludeChangeEventHandler(handler);
    } else {
        deposit->includeChangeEventHandler(handler);
        deposit->exchangeAvecSuccess(task);
        deposit->excludeChangeEventHandler(handler);
    }
    if (handler->items != static_cast<size_t>(lines) || handler->failures) {
        throw std::runtime_error("the answer was not stored whole");
    }
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long minorFaults() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return u.ru_minflt;
}

struct Timed {
    double wall = 0;
    double cpu = 0;
    long faults = 0;
};

// The timed part of the plain loop (kept out of line, so a profile can
// count it alone).
[[gnu::noinline]] bool plainInserts(sqlite3* db, Road road, int64_t account, int64_t type, int lines) {
    bool ok = false;
    if (road == Card) {
        static std::map<int, std::vector<std::shared_ptr<DOCardStatement>>> made;
        auto& list = made[lines];
        if (list.empty()) list = cardAnswer(lines)->getCardStatements().toVector();
        ok = benchsupport::insertPlainStatementRows(db, list, [&](const auto& line) {
            return benchsupport::PlainStatementRow{
                account, type, *line->getAmount(), *line->getBalance(),
                static_cast<double>(int64_t(line->getTransactionDate()->timeIntervalSince1970()))};
        });
    } else {
        static std::map<int, std::vector<std::shared_ptr<DODepositStatement>>> made;
        auto& list = made[lines];
        if (list.empty()) list = depositAnswer(lines)->getStatements().toVector();
        ok = benchsupport::insertPlainStatementRows(
            db, list,
            [&](const auto& line) {
                return benchsupport::PlainStatementRow{
                    account, type, *line->getBalance(), *line->getAvailableBalance(),
                    static_cast<double>(int64_t(line->getTransactionDate()->timeIntervalSince1970()))};
            },
            road == Refresh ? account : -1);
    }
    return ok;
}

// The fair plain loop of the road, on a fresh database like the verb's (for
// the refresh, with the answer's lines stored once before, untimed).
Timed plainLoop(Road road, int lines) {
    auto [deposit, card] = freshAccounts();
    if (road == Refresh) storeThrough(Full, deposit, card, lines);
    const int64_t account = road == Card ? card->Id() : deposit->Id();
    const int64_t type = road == Card ? 2 : 1;
    OMRepository::freeCurrentRepositories();
    const std::string path = DTDataContext::Current()->databasePath();
    sqlite3* db = benchsupport::openLikeTheApp(path);
    if (!db) throw std::runtime_error("the database did not open");
    Timed t;
    const long faultStart = minorFaults();
    const double cpuStart = threadSeconds();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = plainInserts(db, road, account, type, lines);
    t.wall = secondsSince(start);
    t.cpu = threadSeconds() - cpuStart;
    t.faults = minorFaults() - faultStart;
    sqlite3_close_v2(db);
    if (!ok) throw std::runtime_error("the plain loop failed");
    return t;
}

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return {v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back()};
}

void putSpread(benchmark::State& state, const std::string& name, const std::vector<double>& v) {
    const Spread s = spreadOf(v);
    state.counters[name + "_min"] = s.min;
    state.counters[name + "_med"] = s.median;
    state.counters[name + "_max"] = s.max;
}

void storeRoad(benchmark::State& state, Road road) {
    folder();
    kv::setLogEcho(false);
    const int lines = static_cast<int>(state.range(0));
    if (road == Card) cardAnswer(lines);
    depositAnswer(lines);
    std::vector<double> verbMs, plainMs, ratio, cpuRatio, verbFaults, plainFaults;
    for (auto _ : state) {
        Timed verb;
        try {
            auto [deposit, card] = freshAccounts();
            if (road == Refresh) storeThrough(Full, deposit, card, lines);
            const long faultStart = minorFaults();
            const double cpuStart = threadSeconds();
            const auto start = std::chrono::steady_clock::now();
            storeThrough(road == Refresh ? Full : road, deposit, card, lines);
            verb.wall = secondsSince(start);
            verb.cpu = threadSeconds() - cpuStart;
            verb.faults = minorFaults() - faultStart;
            state.SetIterationTime(verb.wall);
            const Timed plain = plainLoop(road, lines);
            verbMs.push_back(verb.wall * 1000);
            plainMs.push_back(plain.wall * 1000);
            ratio.push_back(verb.wall / plain.wall);
            cpuRatio.push_back(verb.cpu / plain.cpu);
            verbFaults.push_back(double(verb.faults));
            plainFaults.push_back(double(plain.faults));
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * lines);
    putSpread(state, "verb_ms", verbMs);
    putSpread(state, "plain_ms", plainMs);
    putSpread(state, "ratio", ratio);
    putSpread(state, "cpu_ratio", cpuRatio);
    // Page faults taken while storing (memory the process had to be given).
    state.counters["verb_faults_med"] = spreadOf(verbFaults).median;
    state.counters["plain_faults_med"] = spreadOf(plainFaults).median;
}

const bool registered = [] {
    for (Road road : {Full, Filtered, Card, Refresh}) {
        benchmark::RegisterBenchmark((std::string("BM_StatementStore/") + kRoadNames[road]).c_str(),
                                     [road](benchmark::State& s) { storeRoad(s, road); })
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Iterations(7)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void BM_StatementLines_LoadThroughRepository(benchmark::State& state) {
    folder();
    kv::setLogEcho(false);
    auto [deposit, card] = freshAccounts();
    storeThrough(Full, deposit, card, benchsupport::kStatementLines);
    OMDepositRepository::Current();  // the accounts are loaded before timing
    for (auto _ : state) {
        OMStatementRepository::freeCurrent();
        auto repository = OMStatementRepository::Current();
        if (repository->count() != static_cast<size_t>(benchsupport::kStatementLines) ||
            !repository->leadItem()->FinancialAccount()) {
            state.SkipWithError("lines missing");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * benchsupport::kStatementLines);
}
BENCHMARK(BM_StatementLines_LoadThroughRepository)->Unit(benchmark::kMillisecond);

}  // namespace
