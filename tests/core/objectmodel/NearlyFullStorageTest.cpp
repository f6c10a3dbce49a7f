#include <algorithm>
// The saves that must be whole, each on a storage with only a few kilobytes
// left: whatever write the storage refuses first (a row part way, the
// journal, the commit), the database holds either nothing of the save or
// exactly what the same save stores where there is room, the lists follow
// the tables, and a save that kept nothing says that the storage is full.
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/foundation/Paths.h"
#include "sim/bank/HistoryScripts.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"
#include "tests/support/StorageFaults.h"

namespace kvtest {
namespace {

namespace fs = std::filesystem;

// Every table's rows, in row order, by table name.
using Snapshot = std::map<std::string, std::vector<std::vector<std::string>>>;

// What the one who asked for a save heard of it.
struct Heard {
    bool stored = false;          // told it is done, and stored
    bool toldFull = false;        // told that the storage is full, and nothing else
    bool shownNotStored = false;  // the answer is shown, told as not stored
    std::string said;             // what was heard, for a failure's message
};

class NearlyFullStorageTest : public TwoPhaseFixture {
protected:
    std::string dbPath() const { return DTDataContext::Current()->databasePath(); }

    Snapshot snapshot() const {
        Snapshot out;
        Peek p(dbPath());
        for (const auto& table : p.rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            out[table[0]] = p.rows("SELECT * FROM [" + table[0] + "] ORDER BY rowid");
        }
        return out;
    }

    // The database file as it is now, kept under `name` beside the data folder.
    std::string keep(const std::string& name) {
        const std::string kept = dataRoot_ + "/" + name + ".db";
        fs::copy_file(dbPath(), kept, fs::copy_options::overwrite_existing);
        return kept;
    }
    // As a restart on the kept file: the context made afresh, every list
    // read from the file again.
    void restore(const std::string& kept) {
        OMRepository::freeCurrentRepositories();
        const std::string root = dataRoot_;
        const std::string db = dbPath();
        kv::Paths::setDataRoot(root + "/elsewhere");
        DTDataContext::Current();
        kv::Paths::setDataRoot(root);
        std::error_code ec;
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(db + suffix, ec);
        fs::copy_file(kept, db, fs::copy_options::overwrite_existing);
        ASSERT_EQ(DTDataContext::Current()->databasePath(), db);
    }

    // The save starts here: what the database holds now is `before_`, and
    // from now on the storage leaves `left_` bytes (none of it is limited
    // on the reference run).
    void startSave() {
        before_ = snapshot();
        if (left_ >= 0) storage_.fill(documents_, left_);
    }
    void endSave() { storage_.empty(); }

    // What a change handler of a list heard. The rows a save adds are told
    // one by one as they are written; its last notice says how it ended.
    static Heard heardBy(const RecordingChangeHandler& handler) {
        Heard out;
        bool otherFailure = false;
        for (const auto& h : handler.heard) {
            if (h.completed) {
                out.said += "completed(" + std::to_string(h.completed->ChangeType()) + ", " +
                            std::to_string(static_cast<int>(h.completed->NotStored())) + ") ";
            } else {
                const auto& error = h.failed->Exception();
                out.said += "failed(" + error->name() + ": " + error->reason() + ") ";
                if (error->name() != DTDataContext::kStorageFull) otherFailure = true;
            }
        }
        if (handler.heard.empty() || otherFailure) return out;
        const auto& last = handler.last();
        if (last.completed) {
            out.stored = last.completed->NotStored() == DTStorage::Writable && handler.failures() == 0;
            out.toldFull = last.completed->NotStored() == DTStorage::Full;
            out.shownNotStored = out.toldFull;
        } else {
            out.toldFull = true;
        }
        return out;
    }

    // A list's save: the handler hears it out.
    template <class Target>
    Heard change(const std::shared_ptr<Target>& target, const std::string& verb) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        startSave();
        target->changeWithVerb(verb, {}, handler);
        EXPECT_TRUE(waitFor(handler));
        EXPECT_TRUE(settle());
        endSave();
        return heardBy(*handler);
    }

    // A transfer of 120000 from the current account to a deposit the
    // customer types, confirmed with the codes the bank demands. The save
    // is the pending record before the confirmation goes, or the confirmed
    // result once the bank has answered.
    Heard transfer(bool pendingRecord) {
        auto listener = std::make_shared<TransactionListener>();
        auto t = OMTransaction::initWithTransactionType(TransactionType::TransferNFT, listener);
        t->setSource(deposit(kCurrentAccount));
        t->setTarget(OMDeposit::newWithNumberAndOwnership("0301-1122334-1", AccountOwnershipTarget));
        t->setAmount(kv::Decimal(120000));
        t->execute({});
        EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 2; }));
        EXPECT_EQ(listener->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
        t->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
        t->ConfirmationArgs()->setOTP(Sentinels::OneTimePassword);
        const size_t sent = commands().size();
        if (pendingRecord) startSave();
        t->confirm();
        if (pendingRecord) {
            endSave();
        } else {
            startSave();
        }
        t = nullptr;
        EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 3; }));
        if (listener->events.back() == "confirmStarted") {
            EXPECT_TRUE(runUntil([&] { return listener->events.size() >= 4; }));
        }
        EXPECT_TRUE(settle());
        endSave();
        Heard out;
        for (const auto& e : listener->events) out.said += e + " ";
        const kv::ExceptionPtr error = listener->errors.empty() ? nullptr : listener->errors.back();
        if (error) out.said += error->name() + ": " + error->reason();
        const bool refused = listener->events.back() == "confirmException" && listener->errors.size() == 1;
        // Its error names the record it could not store, then why.
        const bool full = refused && error->reason().rfind(std::string(DTDataContext::kStorageFull) + " ", 0) == 0;
        if (pendingRecord) {
            const bool notSent = commands().size() == sent;
            EXPECT_EQ(notSent, refused) << "a confirmation goes only once its record is stored";
            // The refusal the customer reads names the storage from this.
            out.toldFull = notSent && OMTwoPhaseOperation::storageThatRefusedRecord(error) == DTStorage::Full &&
                           listener->events.size() == 3;
        } else {
            out.toldFull = full && OMTwoPhaseOperation::isNotStored(error);
        }
        out.stored = listener->events.back() == "confirmCompleted" && listener->errors.empty();
        return out;
    }

    // The list holds exactly the table's rows, by Id in row order, beside
    // what an answer the phone could not store shows (Ids no stored row
    // can have, counted in `unstoredListed_`).
    template <class Repository>
    void expectListFollowsTable() {
        const auto table = Repository::Current()->getTableName();
        const std::vector<std::string> stored = storedIds(table);
        std::vector<std::string> listed;
        for (const auto& e : Repository::Current()->items()) {
            if (e->Id() >= kFirstUnstoredId) {
                ++unstoredListed_;
                continue;
            }
            listed.push_back(std::to_string(e->Id()));
        }
        if (!answerShown_) {
            EXPECT_EQ(listed, stored) << table;
            return;
        }
        // An answer shown in place of stored rows (a statement's lines) may
        // leave some out; it lists none the table does not hold.
        for (const auto& id : listed) EXPECT_NE(std::find(stored.begin(), stored.end(), id), stored.end()) << table;
    }
    bool answerShown_ = false;
    static constexpr int32_t kFirstUnstoredId = 1'000'000'000;
    size_t unstoredListed_ = 0;
    void expectListsFollowTables() {
        unstoredListed_ = 0;
        expectListFollowsTable<OMDepositRepository>();
        expectListFollowsTable<OMCardRepository>();
        expectListFollowsTable<OMLoanRepository>();
        expectListFollowsTable<OMPaymentServiceRepository>();
        expectListFollowsTable<OMPaymentProfileRepository>();
        expectListFollowsTable<OMPaymentElementRepository>();
        expectListFollowsTable<OMStatementRepository>();
        expectListFollowsTable<OMTransactionRepository>();
    }

    // A statement of 100 lines, one a second, the first of change `first`.
    void scriptStatement(int first) {
        std::vector<sim::bank::StatementLine> lines;
        for (int i = 0; i < 100; ++i) {
            lines.push_back({double(first + i), 5000000.0 - i, 1710000000000 - int64_t(i) * 1000, "line"});
        }
        sim::bank::scriptDepositStatement(dispatcher_, lines);
    }

    static constexpr const char* kCurrentAccount = "0201-4455667-1";

    FullStorage storage_;
    long long left_ = -1;
    Snapshot before_;
};

// The columns whose values differ between two runs of one save on unlimited
// storage (a time, the bank's reference) are left out of the comparison;
// the rows and every other value must match.
Snapshot without(Snapshot s, const std::map<std::string, std::set<size_t>>& varying) {
    for (auto& [table, rows] : s) {
        auto it = varying.find(table);
        if (it == varying.end()) continue;
        for (auto& row : rows) {
            for (size_t column : it->second) {
                if (column < row.size()) row[column] = "*";
            }
        }
    }
    return s;
}

std::string differingTables(const Snapshot& a, const Snapshot& b) {
    std::string out;
    for (const auto& [table, rows] : a) {
        auto it = b.find(table);
        if (it == b.end() || it->second != rows) {
            out += table + "(" + std::to_string(rows.size()) + " vs " +
                   std::to_string(it == b.end() ? 0 : it->second.size()) + " rows) ";
        }
    }
    return out;
}

TEST_F(NearlyFullStorageTest, ASaveIsWholeOrNothingAtEveryFreeSize) {
    struct Save {
        const char* name;
        std::function<void()> before;  // what is stored first, on unlimited storage
        std::function<Heard()> run;
    };
    const auto loadDeposits = [this] {
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMDepositRepository::Current()->changeWithVerb("", {}, handler);
        ASSERT_TRUE(waitFor(handler));
        ASSERT_TRUE(handler->last().completed);
    };
    const std::vector<Save> saves = {
        {"first load of the deposits", [] {}, [this] { return change(OMDepositRepository::Current(), ""); }},
        {"first load of the cards", [] {}, [this] { return change(OMCardRepository::Current(), ""); }},
        {"first load of the loans", [] {}, [this] { return change(OMLoanRepository::Current(), ""); }},
        {"refresh of the deposits over stored ones",
         [&] {
             loadDeposits();
             execute(
                 "UPDATE deposits SET name = 'old', withdrawable = 1; "
                 "DELETE FROM deposits WHERE number = '0201-4455667-2';");
         },
         [this] { return change(OMDepositRepository::Current(), ""); }},
        {"the payment services tree", [] {}, [this] { return change(OMPaymentServiceRepository::Current(), ""); }},
        {"a deposit statement over stored lines",
         [&] {
             loadDeposits();
             scriptStatement(1);
             auto handler = std::make_shared<RecordingChangeHandler>();
             deposit(kCurrentAccount)->changeWithVerb("statement", {}, handler);
             ASSERT_TRUE(waitFor(handler));
             ASSERT_TRUE(handler->last().completed);
             scriptStatement(1000);
         },
         [this] { return change(deposit(kCurrentAccount), "statement"); }},
        {"the pending record before a confirmation", [&] { loadAccounts(); }, [this] { return transfer(true); }},
        {"a confirmed result with its target", [&] { loadAccounts(); }, [this] { return transfer(false); }},
    };
    const long long sizes[] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 20, 24, 28, 32, 64};
    const std::string fresh = keep("fresh");
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        restore(fresh);
        ASSERT_NO_FATAL_FAILURE(save.before());
        const std::string before = keep("before");

        // Twice where there is room: what the save stores, and what differs
        // from one run to the next.
        left_ = -1;
        Snapshot reference[2];
        for (auto& r : reference) {
            restore(before);
            const Heard heard = save.run();
            ASSERT_TRUE(heard.stored) << heard.said;
            r = snapshot();
        }
        ASSERT_NE(reference[0], before_) << "the save stores something";
        std::map<std::string, std::set<size_t>> varying;
        for (const auto& [table, rows] : reference[0]) {
            const auto& other = reference[1].at(table);
            ASSERT_EQ(rows.size(), other.size()) << table;
            for (size_t i = 0; i < rows.size(); ++i) {
                for (size_t c = 0; c < rows[i].size(); ++c) {
                    if (rows[i][c] != other[i][c]) varying[table].insert(c);
                }
            }
        }
        const Snapshot whole = without(reference[0], varying);
        ASSERT_NE(whole, without(before_, varying)) << "the save stores something the comparison sees";

        std::string points;
        // Where the saves that kept nothing failed, by the rows written first.
        std::set<long long> failedAfter;
        bool storedWhole = false;
        for (const long long kb : sizes) {
            SCOPED_TRACE(std::to_string(kb) + " KB left");
            restore(before);
            left_ = kb * 1024;
            const Heard heard = save.run();
            left_ = -1;
            const Snapshot after = snapshot();
            const bool nothing = after == before_;
            const bool stored = without(after, varying) == whole;
            EXPECT_TRUE(nothing || stored)
                << "part of the save was kept: " << differingTables(after, before_) << "differ from before; "
                << differingTables(without(after, varying), whole) << "from the whole save";
            if (nothing) {
                EXPECT_TRUE(heard.toldFull) << heard.said;
                EXPECT_GE(storage_.refusals(), 1);
                failedAfter.insert(storage_.rowsWritten());
            } else {
                EXPECT_TRUE(heard.stored) << heard.said;
                storedWhole = true;
            }
            if (kb == 0) EXPECT_TRUE(nothing) << "nothing is stored on a full storage";
            answerShown_ = nothing && heard.shownNotStored;
            expectListsFollowTables();
            answerShown_ = false;
            // An answer of the bank that could not be stored is shown all the same.
            if (nothing && heard.shownNotStored) EXPECT_GT(unstoredListed_, 0u) << heard.said;
            points += " " + std::to_string(kb) + " KB: " +
                      (nothing ? "nothing, after " + std::to_string(storage_.rowsWritten()) + " rows" : "whole");
        }
        // The sizes reach from a save that fails at its first write, through
        // failures part way, to one with room for all of it.
        EXPECT_GE(failedAfter.size(), 2u) << points;
        EXPECT_GT(*failedAfter.rbegin(), 0) << "no size failed part way:" << points;
        EXPECT_TRUE(storedWhole) << points;
        std::printf("[   INFO   ] %s:%s\n", save.name, points.c_str());
    }
}

}  // namespace
}  // namespace kvtest
