/*
 * Checks that a refresh whose database write fails leaves each repository's in-memory list
 * matching what the tables hold. Faults come from two sources: a second SQLite connection that
 * holds a read transaction open across the refresh, and triggers that raise ABORT on chosen
 * inserts or deletes. Each refresh goes through changeWithVerb with a RecordingChangeHandler, then
 * waits for the handler and for the loop to settle. expectListFollowsTable then compares the
 * repository's entities with the table's Ids. Each case first empties the tables and frees the
 * current repositories, so it starts from an empty store with no cached entities.
 */
#include <sqlite3.h>

#include <functional>
#include <set>

#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMInterestPlanRepository.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/HistoryFixture.h"

namespace kvtest {
namespace {

// Another program reading the database: while it holds its read
// transaction, the data context's writes go through but no commit can.
class ReaderHoldingTheFile {
public:
    // The SELECT is what makes SQLite take the shared lock, because a plain BEGIN is deferred and
    // takes no lock until the first read.
    explicit ReaderHoldingTheFile(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN; SELECT count(*) FROM deposits;", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // Committing and closing here ends the lock when the object goes out of scope, so the reader
    // blocks commits only inside the block that declares it.
    ~ReaderHoldingTheFile() {
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }

private:
    sqlite3* db_ = nullptr;
};

class StorageFaultsTest : public HistoryFixture {
protected:
    // Refreshes deposits with an empty verb and no arguments, waits for the handler and then for
    // an idle loop, and returns the handler so the caller can read what it heard.
    std::shared_ptr<RecordingChangeHandler> updateDeposits() {
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMDepositRepository::Current()->changeWithVerb("", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        EXPECT_TRUE(settle());
        return handler;
    }
    // Same steps as updateDeposits for any repository type with Current() and changeWithVerb, such
    // as the interest plans or the payment services tree.
    template <class Repository>
    std::shared_ptr<RecordingChangeHandler> refresh() {
        auto handler = std::make_shared<RecordingChangeHandler>();
        Repository::Current()->changeWithVerb("", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        EXPECT_TRUE(settle());
        return handler;
    }

    // The list holds exactly the table's rows, by Id in row order, and no
    // two entities share an Id.
    template <class Repository>
    void expectListFollowsTable(const std::string& what) {
        const auto table = Repository::Current()->getTableName();
        const std::vector<std::string> stored = storedIds(table);
        // storedIds gives the table's Ids as strings, so listed Ids are converted with to_string
        // before the two vectors are compared in order.
        std::vector<std::string> listed;
        std::set<int32_t> seen;
        for (const auto& e : Repository::Current()->items()) {
            listed.push_back(std::to_string(e->Id()));
            // set::insert reports false in .second when the Id is already present, which is how a
            // duplicate entity is caught.
            EXPECT_TRUE(seen.insert(e->Id()).second) << what << ": Id " << e->Id() << " twice";
        }
        EXPECT_EQ(listed, stored) << what << " (" << table << ")";
    }
};

// An answer whose rows cannot be committed leaves memory as the database
// holds it, and the listener hears of a failure.
TEST_F(StorageFaultsTest, AnAnswerThatCannotBeCommittedLeavesTheListsAsTheTablesHoldThem) {
    // before stores data with no reader present, run performs the refresh while the reader holds
    // the file and returns its handler, and check inspects memory afterwards.
    struct Case {
        std::string name;
        std::function<void()> before;  // what is stored before the fault
        std::function<std::shared_ptr<RecordingChangeHandler>()> run;
        std::function<void()> check;
    };
    // Captured by reference in every lambda and reset at the start of each case, so one case's
    // deposit never carries into the next.
    OMDepositPtr shown;  // a deposit a screen holds
    const std::vector<Case> cases = {
        {"deposit list", [] {}, [&] { return updateDeposits(); },
         [&] {
             expectListFollowsTable<OMDepositRepository>("deposit list");
             // The table was emptied and the refresh could not commit, so the list must stay empty
             // as well.
             EXPECT_EQ(OMDepositRepository::Current()->count(), 0u);
         }},
        {"deposit list over a removed deposit",
         [&] {
             // The deposits are stored first, then one is marked removed and saved without
             // notifying observers, so the failed refresh has to leave that flag as the table
             // holds it.
             updateDeposits();
             shown = OMDepositRepository::Current()->getBySign("0201-4455667-1");
             shown->setRemoved(true);
             shown->saveChangesAvecNotifyEntityObservers(false, false);
         },
         [&] { return updateDeposits(); },
         [&] {
             expectListFollowsTable<OMDepositRepository>("revived deposit");
             // The screen's deposit is the listed one, back as the table holds it.
             EXPECT_EQ(OMDepositRepository::Current()->getBySign("0201-4455667-1"), shown);
             EXPECT_TRUE(shown->IsRemoved());
         }},
        {"balance",
         [&] {
             updateDeposits();
             shown = OMDepositRepository::Current()->getBySign("0201-4455667-1");
         },
         [&] {
             // Runs the balance verb on the held entity itself. Unlike updateDeposits it does not
             // wait for the loop to settle.
             auto handler = std::make_shared<RecordingChangeHandler>();
             shown->changeWithVerb("balance", {}, handler);
             EXPECT_TRUE(waitFor(handler));
             return handler;
         },
         [&] {
             // The balance answer was never committed, so both amounts stay null on the entity the
             // screen holds.
             EXPECT_TRUE(DecimalExtender::isNull(shown->NetDeposited()));
             EXPECT_TRUE(DecimalExtender::isNull(shown->Withdrawable()));
             expectListFollowsTable<OMDepositRepository>("balance");
         }},
        {"interest plans", [&] { refresh<OMInterestPlanRepository>(); },
         [&] { return refresh<OMInterestPlanRepository>(); },
         [&] {
             expectListFollowsTable<OMInterestPlanRepository>("interest plans");
             // The 5 plans were stored by the refresh in before, which ran with no reader. The
             // failed second refresh must keep them.
             EXPECT_EQ(OMInterestPlanRepository::Current()->count(), 5u);
         }},
        {"payment catalogue", [&] { refresh<OMPaymentServiceRepository>(); },
         [&] { return refresh<OMPaymentServiceRepository>(); },
         [&] {
             expectListFollowsTable<OMPaymentServiceRepository>("groups");
             expectListFollowsTable<OMPaymentProfileRepository>("profiles");
             expectListFollowsTable<OMPaymentElementRepository>("elements");
             // The tree stored by before has root groups, and the failed refresh must not lose
             // them from memory.
             EXPECT_FALSE(OMPaymentServiceRepository::Current()->RootServices().empty());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All five tables are emptied and the repositories freed so that neither stored rows nor
        // cached entities from the previous case can satisfy this case's checks.
        execute(
            "DELETE FROM deposits; DELETE FROM interestplans; DELETE FROM paymentelements; "
            "DELETE FROM paymentprofiles; DELETE FROM paymentservices;");
        OMRepository::freeCurrentRepositories();
        shown = nullptr;
        c.before();
        std::shared_ptr<RecordingChangeHandler> handler;
        {
            // The reader's scope ends right after run, so the checks below and the follow-up
            // refresh run with the file free again.
            ReaderHoldingTheFile reader(DTDataContext::Current()->databasePath());
            handler = c.run();
        }
        // A commit refused by the open read transaction reaches the listener as a failure with an
        // unspecified change type and the SqliteCommandExecute exception, not as a completed
        // change.
        ASSERT_GE(handler->failures(), 1u);
        EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
        EXPECT_EQ(handler->last().failed->Exception()->name(), "SqliteCommandExecute");
        c.check();

        // The next answer is stored, and its rows take Ids nobody holds.
        if (c.name == "balance") continue;
        // With the reader gone, this refresh must commit. Its list must still match the table,
        // with no Id shared between new rows and entities kept from the failed run.
        updateDeposits();
        expectListFollowsTable<OMDepositRepository>("after");
    }
}

// A full refresh that fails part way keeps the stored rows, in memory too.
TEST_F(StorageFaultsTest, ARefreshThatFailsPartWayKeepsTheStoredPlans) {
    // A first refresh with no fault stores the plans. ids records each row's _id and code to
    // compare against after each fault.
    refresh<OMInterestPlanRepository>();
    const auto ids = peek().rows("SELECT _id, code FROM interestplans ORDER BY _id");
    const auto listed = OMInterestPlanRepository::Current()->items();
    // Only the insert of the plan with code '30' is refused, so the refresh has written other rows
    // before it fails.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON interestplans WHEN NEW.code = '30' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto handler = refresh<OMInterestPlanRepository>();
    ASSERT_EQ(handler->failures(), 1u);
    EXPECT_EQ(handler->last().failed->Exception()->name(), "AddEntity");
    // The _id values match as well as the codes, so the failed refresh was undone as a whole
    // rather than its rows being written again.
    EXPECT_EQ(peek().rows("SELECT _id, code FROM interestplans ORDER BY _id"), ids);
    // Comparing the item vectors compares the shared pointers, so memory keeps the very same
    // entities, not reloaded ones.
    EXPECT_EQ(OMInterestPlanRepository::Current()->items(), listed);
    expectListFollowsTable<OMInterestPlanRepository>("plans");

    // A table that cannot be emptied is a failure too.
    execute(
        "DROP TRIGGER refuse; CREATE TRIGGER keep BEFORE DELETE ON interestplans "
        "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // With every delete refused, the refresh fails while emptying the table. It reports
    // RemoveEntity and leaves the rows and the list as they were.
    handler = refresh<OMInterestPlanRepository>();
    ASSERT_EQ(handler->failures(), 1u);
    EXPECT_EQ(handler->last().failed->Exception()->name(), "RemoveEntity");
    EXPECT_EQ(peek().rows("SELECT _id, code FROM interestplans ORDER BY _id"), ids);
    EXPECT_EQ(OMInterestPlanRepository::Current()->items(), listed);
}

// The services tree is rebuilt whole: a group, a payment or a field the
// table refuses ends the rebuild, so no group's payments or children, and
// no payment without its fields, are kept without it.
TEST_F(StorageFaultsTest, ARowOfTheServicesTreeThatCannotBeStoredKeepsTheStoredTreeWhole) {
    // A first refresh with no fault records how many rows each of the three tables holds. These
    // are the counts a later good refresh must reach again.
    refresh<OMPaymentServiceRepository>();
    const std::vector<std::string> tables{"paymentservices", "paymentprofiles", "paymentelements"};
    std::vector<std::string> counts;
    for (const auto& table : tables) counts.push_back(peek().scalar("SELECT count(*) FROM " + table));
    // The element table must hold rows, or refusing one could not be tested.
    ASSERT_NE(counts[2], "0");
    struct Case {
        const char* table;
        const char* refused;  // the English name of the row refused
    };
    // One refused row per table, matched by its englishname: a group, a payment profile and a
    // field.
    const Case cases[] = {
        {"paymentservices", "Top-up and internet"},
        {"paymentprofiles", "Top-up of your choice"},
        {"paymentelements", "Amount (rials)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Each case starts with empty tables and no cached entities, so after the fault every
        // table should still be empty.
        execute("DELETE FROM paymentelements; DELETE FROM paymentprofiles; DELETE FROM paymentservices;");
        OMRepository::freeCurrentRepositories();
        execute(std::string("CREATE TRIGGER refuse BEFORE INSERT ON ") + c.table + " WHEN NEW.englishname = '" +
                c.refused + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        auto handler = refresh<OMPaymentServiceRepository>();
        ASSERT_EQ(handler->failures(), 1u);
        EXPECT_EQ(handler->last().failed->Exception()->name(), "AddEntity");
        // All three tables stay empty, not only the one with the refused row, so no group or
        // payment is kept without the rest of its tree.
        for (const auto& table : tables) EXPECT_EQ(peek().scalar("SELECT count(*) FROM " + table), "0") << table;
        expectListFollowsTable<OMPaymentServiceRepository>("groups");
        expectListFollowsTable<OMPaymentProfileRepository>("profiles");
        expectListFollowsTable<OMPaymentElementRepository>("elements");

        // With the trigger dropped, the same refresh stores the whole tree again with the first
        // counts, so the fault leaves nothing behind that blocks a later rebuild.
        execute("DROP TRIGGER refuse");
        refresh<OMPaymentServiceRepository>();
        for (size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(peek().scalar("SELECT count(*) FROM " + tables[i]), counts[i]) << tables[i];
        }
    }
}

}  // namespace
}  // namespace kvtest
