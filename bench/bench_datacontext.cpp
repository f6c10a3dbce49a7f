// Storing and loading one answer's worth of statement lines: 10,000 rows
// through the data context (one at a time, and together as an answer's lines
// are stored), beside a plain SQLite loop doing the same inserts.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchFolder.h"
#include "bench/BenchStatements.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTEntity.h"

namespace {

// Rows per stored answer, as in kStatementLines; the checks after each loop compare against it.
constexpr int kRows = 10000;

// A statement line as the object model stores it.
class Line : public DTEntity {
public:
    int32_t account = 1;
    int32_t type = 1;
    kv::Decimal change;
    kv::Decimal balance;
    kv::Date committedAt;

    // The seven names are in the order writeContentRow puts its values, and they match the plain
    // INSERT in insertPlainStatementRows, so both paths fill the same columns; the static vector
    // keeps the returned pointer valid.
    const std::vector<std::string>* contentColumns() const override {
        static const std::vector<std::string> columns{
            "financialaccountid", "type", "changeamount", "withdrawable", "committedat", "servernote", "clientnote"};
        return &columns;
    }
    // One value per column of contentColumns, in the same order; both note columns get an empty
    // text.
    void writeContentRow(DTRowWriter& writer) const override {
        writer.putInteger(account);
        writer.putInteger(type);
        writer.putAmount(change);
        writer.putAmount(balance);
        writer.putDate(committedAt);
        writer.putText("", true);
        writer.putText("", true);
    }
    std::string toString() const override { return "line"; }
};

// Changes alternate, odd i giving -125000 and even i 250000 + i (i = 2 gives 250002); balances
// rise by one a row and dates are one minute apart.
std::vector<std::shared_ptr<Line>> makeLines() {
    std::vector<std::shared_ptr<Line>> lines;
    lines.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        auto line = std::make_shared<Line>();
        line->change = kv::Decimal(i % 2 ? -125000 : 250000 + i);
        line->balance = kv::Decimal(10000000 + i);
        line->committedAt = kv::Date(1364169600.0 + i * 60);
        lines.push_back(std::move(line));
    }
    return lines;
}

using benchsupport::folder;

// One insert per line, all inside a single commit.
void storeAll(const std::vector<std::shared_ptr<Line>>& lines) {
    auto context = DTDataContext::Current();
    context->runInOneCommit([&] {
        for (const auto& line : lines) context->executeInsertOnTable("statements", *line);
    });
}

// Each iteration recreates the data context, so the table starts empty; the select opens the
// database while timing is paused, so only the inserts and the commit are measured.
void BM_StoreStatementsThroughDataContext(benchmark::State& state) {
    folder();
    auto lines = makeLines();
    for (auto _ : state) {
        state.PauseTiming();
        DTDataContext::recreate();
        DTDataContext::Current()->executeSelectOnTable("statements");  // opened before timing
        state.ResumeTiming();
        storeAll(lines);
    }
    // The check expects the inserts to have given the last line the id 10,000, the last row of a
    // fresh table.
    if (lines.back()->Id() != kRows) state.SkipWithError("rows were not stored");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StoreStatementsThroughDataContext)->Unit(benchmark::kMillisecond);

// The same rows written together, many to a command, as an answer's lines are.
void BM_StoreStatementsThroughDataContextTogether(benchmark::State& state) {
    folder();
    auto lines = makeLines();
    std::vector<DTEntity*> rows;
    for (const auto& line : lines) rows.push_back(line.get());
    for (auto _ : state) {
        state.PauseTiming();
        DTDataContext::recreate();
        DTDataContext::Current()->executeSelectOnTable("statements");  // opened before timing
        state.ResumeTiming();
        auto context = DTDataContext::Current();
        size_t written = 0;
        // executeInsertsOnTable answers how many rows it wrote; a short count ends the run with an
        // error.
        context->runInOneCommit([&] { written = context->executeInsertsOnTable("statements", rows); });
        if (written != rows.size()) {
            state.SkipWithError("rows were not stored");
            break;
        }
    }
    if (lines.back()->Id() != kRows) state.SkipWithError("rows were not stored");
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StoreStatementsThroughDataContextTogether)->Unit(benchmark::kMillisecond);

// The rows are stored once, before the loop; each iteration then reads all 10,000 back into new
// lines.
void BM_LoadStatementsThroughDataContext(benchmark::State& state) {
    folder();
    DTDataContext::recreate();
    storeAll(makeLines());
    for (auto _ : state) {
        std::vector<std::shared_ptr<Line>> loaded;
        loaded.reserve(kRows);
        auto cursor = DTDataContext::Current()->executeSelectOnTable("statements");
        if (!cursor) {
            state.SkipWithError("no rows");
            break;
        }
        // Column 0 is the row id; columns 1 to 7 follow contentColumns' order. The two note texts
        // are read and discarded, with DoNotOptimize keeping the reads.
        cursor->rewind();
        while (cursor->step()) {
            auto line = std::make_shared<Line>();
            line->setId(cursor->intForColumn(0));
            line->account = cursor->intForColumn(1);
            line->type = cursor->intForColumn(2);
            // Amounts come back as doubles and are turned into decimals again, as a load would do.
            line->change = kv::Decimal::fromDouble(cursor->doubleForColumn(3));
            line->balance = kv::Decimal::fromDouble(cursor->doubleForColumn(4));
            line->committedAt = kv::Date(cursor->doubleForColumn(5));
            benchmark::DoNotOptimize(cursor->textForColumn(6));
            benchmark::DoNotOptimize(cursor->textForColumn(7));
            loaded.push_back(std::move(line));
        }
        // The cursor is finished after each pass, before the next select.
        cursor->finish();
        if (loaded.size() != static_cast<size_t>(kRows)) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(loaded.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadStatementsThroughDataContext)->Unit(benchmark::kMillisecond);

// The floor: prepared INSERTs of 32 rows each, bound and stepped in one transaction.
void BM_StoreStatementsPlainSqlite(benchmark::State& state) {
    folder();
    auto lines = makeLines();
    for (auto _ : state) {
        state.PauseTiming();
        DTDataContext::recreate();
        // The plain loop writes into the same database file the data context has just recreated,
        // on a connection opened as the app opens its own.
        std::string path = DTDataContext::Current()->databasePath();
        sqlite3* db = benchsupport::openLikeTheApp(path);
        state.ResumeTiming();
        // rowOf turns each line's decimals and date into the doubles the plain INSERT binds.
        const bool ok = benchsupport::insertPlainStatementRows(db, lines, [](const auto& line) {
            return benchsupport::PlainStatementRow{line->account, line->type, line->change.toDouble(),
                                                   line->balance.toDouble(), line->committedAt.timeIntervalSince1970()};
        });
        if (!ok) state.SkipWithError("insert failed");
        // Closing the connection is left out of the timing, so only the inserts and the commit
        // count.
        state.PauseTiming();
        sqlite3_close_v2(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StoreStatementsPlainSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
