/*
 * Runs the data context against a real SQLite file in the test's documents folder and checks each
 * result twice: through the context's own answers, and by reading the file through Peek, a
 * separate reader, and counting lines in the captured log. Each test reaches the context through
 * DTDataContext::Current(), and the helpers write rows through shared RowEntity objects so that
 * the Id given on insert can be read afterwards. Many tests point the data root at another folder
 * and back, which makes Current() build a new context on the same file, as a restart would. The
 * data root, bundle directory, user defaults and log are shared state, so tests put them back or
 * clear them before counting.
 */
#include <cstdio>
#include <filesystem>
#include <optional>

#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTTables.h"
#include "tests/core/data/DataTestSupport.h"
#include "tests/support/StorageFaults.h"

namespace {

namespace fs = std::filesystem;
using kvtest::Peek;
using kvtest::RowEntity;

// Values for one deposits row, with only the number varying so that rows can be told apart. The
// number stays text, so leading zeros survive, and false is stored as 0.
kv::Dictionary deposit(const std::string& number) {
    return {{"number", number},  {"name", "Saving"}, {"currencyid", 1}, {"type", 2}, {"withdrawable", kv::Decimal(100)},
            {"isremoved", false}};
}

// Fixture over kvtest::AppTest, which supplies documents_, dataRoot_ and the log_ the tests count
// lines in.
class DataContextTest : public kvtest::AppTest {
protected:
    // Asks Current() on every call, so after a data root change this returns the newly built
    // context; tests compare these pointers to see whether a new one was made.
    DTDataContextPtr context() { return DTDataContext::Current(); }
    // The file the context is expected to open, kelvad.db under documents_.
    std::string dbPath() { return kv::files::join(documents_, "kelvad.db"); }
    // EXPECT rather than ASSERT, so a refused insert still hands back its entity, whose Id then
    // stays -1, and the test goes on.
    std::shared_ptr<RowEntity> insert(const std::string& table, kv::Dictionary values) {
        auto e = std::make_shared<RowEntity>(std::move(values));
        EXPECT_TRUE(context()->executeInsertOnTable(table, *e));
        return e;
    }
};

// On first use the seed is copied into documents_, and an empty table answers a select with
// nullptr rather than with a cursor that has no rows.
TEST_F(DataContextTest, FirstUseCopiesTheSeedAndAnEmptyTableSelectsNone) {
    auto ctx = context();
    EXPECT_EQ(ctx->databasePath(), dbPath());
    ASSERT_TRUE(fs::exists(dbPath()));
    EXPECT_EQ(ctx->executeSelectOnTable("deposits"), nullptr);
    EXPECT_EQ(log_.count("ERROR"), 0u);
    // The seed's currency list is there to read.
    auto cursor = ctx->executeSelectOnTable("currencys");
    ASSERT_NE(cursor, nullptr);
    // Read with no step first: a cursor comes back already standing on its first row.
    EXPECT_EQ(cursor->textForColumn(2), "IRR");
}

// The second row carries every kind of value: SQL-looking text, an empty Value, a parsed Decimal,
// a fractional Date, a bool and sized integer and real values. The file must hold each one
// exactly, which shows the values are bound as parameters.
TEST_F(DataContextTest, InsertSetsTheIdOfTheNewRowAndBindsEachKindOfValue) {
    auto first = insert("deposits", deposit("0012345"));
    auto second = std::make_shared<RowEntity>(kv::Dictionary{{"number", "'); DROP TABLE deposits; --"},
                                                             {"name", kv::Value()},
                                                             {"withdrawable", kv::Decimal::parse("1250.75").value()},
                                                             {"updatedat", kv::Date(1364200000.25)},
                                                             {"isremoved", true},
                                                             {"ownership", kv::Value::integer(3, 64)},
                                                             {"iban", kv::Value::real(2.5, 32)}});
    ASSERT_TRUE(context()->executeInsertOnTable("deposits", *second));
    // Each insert sets the entity's Id from the row it created, here 1 and then 2 on an empty
    // table.
    EXPECT_EQ(first->Id(), 1);
    EXPECT_EQ(second->Id(), 2);

    Peek peek(dbPath());
    EXPECT_EQ(peek.scalar("SELECT MAX(_id) FROM deposits"), "2");
    auto rows = peek.rows(
        "SELECT number, name, withdrawable, updatedat, isremoved, ownership, iban, "
        "typeof(withdrawable), typeof(updatedat) FROM deposits ORDER BY _id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "0012345");  // leading zeros kept
    EXPECT_EQ(rows[0][4], "0");
    EXPECT_EQ(rows[1][0], "'); DROP TABLE deposits; --");  // stored as a value, never run
    EXPECT_EQ(rows[1][1], "NULL");
    EXPECT_EQ(rows[1][2], "1250.75");
    EXPECT_EQ(rows[1][3], "1364200000.25");
    EXPECT_EQ(rows[1][4], "1");
    EXPECT_EQ(rows[1][5], "3");
    EXPECT_EQ(rows[1][6], "2.5");
    EXPECT_EQ(rows[1][7], "real");
    // typeof shows that Decimal and Date are both stored as real numbers, with a date as its
    // seconds.
    EXPECT_EQ(rows[1][8], "real");
}

// Deleting the highest row (b, id 2) and later clearing the whole table still leave the next ids
// at 3 and 4, so an id once given out is never reused.
TEST_F(DataContextTest, RowIdsAreNeverHandedOutTwice) {
    auto a = insert("deposits", deposit("1"));
    auto b = insert("deposits", deposit("2"));
    ASSERT_TRUE(context()->executeDeleteOnTable("deposits", *b));
    auto c = insert("deposits", deposit("3"));
    EXPECT_EQ(c->Id(), 3);
    // Called without an entity, the delete removes every row of the table.
    ASSERT_TRUE(context()->executeDeleteOnTable("deposits"));
    auto d = insert("deposits", deposit("4"));
    EXPECT_EQ(d->Id(), 4);
}

// Statements columns are read by position: 0 is _id, 1 the account, 3 the change, 5 the commit
// date and 7 the server note. The first row stores an empty note and the second none.
TEST_F(DataContextTest, CursorReadsEveryRowByColumnIndex) {
    insert("statements", {{"financialaccountid", 7},
                          {"type", 1},
                          {"changeamount", kv::Decimal(-50)},
                          {"committedat", kv::Date(10)},
                          {"servernote", ""}});
    insert(
        "statements",
        {{"financialaccountid", 8}, {"type", 2}, {"changeamount", kv::Decimal(75)}, {"committedat", kv::Date(20.5)}});
    auto cursor = context()->executeSelectOnTable("statements");
    ASSERT_NE(cursor, nullptr);
    // The cursor comes back on its first row. Rewinding puts it before that row, so the step loop
    // visits both rows, the first included.
    cursor->rewind();
    std::vector<std::tuple<int, int, double, double, std::string>> read;
    while (cursor->step()) {
        read.emplace_back(cursor->intForColumn(0), cursor->intForColumn(1), cursor->doubleForColumn(3),
                          cursor->doubleForColumn(5), cursor->textForColumn(7));
    }
    // Once finished, the cursor reports it and step yields nothing more.
    cursor->finish();
    EXPECT_TRUE(cursor->isFinished());
    EXPECT_FALSE(cursor->step());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0], std::make_tuple(1, 7, -50.0, 10.0, std::string()));  // NULL text reads ""
    EXPECT_EQ(read[1], std::make_tuple(2, 8, 75.0, 20.5, std::string()));
}

// Two cursors stay open across a third insert. The open cards cursor still reads its current row.
TEST_F(DataContextTest, SeveralCursorsCanBeOpenWhileWriting) {
    insert("deposits", deposit("1"));
    insert("cards", {{"number", "9997"}});
    auto deposits = context()->executeSelectOnTable("deposits");
    auto cards = context()->executeSelectOnTable("cards");
    ASSERT_NE(deposits, nullptr);
    ASSERT_NE(cards, nullptr);
    insert("deposits", deposit("2"));
    EXPECT_EQ(cards->textForColumn(1), "9997");
    deposits->rewind();
    int n = 0;
    while (deposits->step()) ++n;
    // Only at least one row is required, because whether an already open cursor sees the row
    // inserted after it is not what this test pins down.
    EXPECT_GE(n, 1);
}

// Update and delete act on the row named by the entity's Id: a is renamed and b removed, leaving
// only row 1.
TEST_F(DataContextTest, UpdateAndDeleteAddressTheEntitysRow) {
    auto a = insert("deposits", deposit("1"));
    auto b = insert("deposits", deposit("2"));
    a->values["name"] = "Renamed";
    EXPECT_TRUE(context()->executeUpdateOnTable("deposits", *a));
    EXPECT_TRUE(context()->executeDeleteOnTable("deposits", *b));
    Peek peek(dbPath());
    auto rows = peek.rows("SELECT _id, name FROM deposits");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "Renamed"}));
}

// An entity that was never inserted has no row. Its update reports success yet matches nothing,
// its delete reports failure, and neither logs an error.
TEST_F(DataContextTest, AnEntityWithoutRowUpdatesNothingAndCannotBeDeleted) {
    insert("deposits", deposit("1"));
    RowEntity unsaved(deposit("1"));
    unsaved.values["name"] = "Changed";
    EXPECT_TRUE(context()->executeUpdateOnTable("deposits", unsaved));
    EXPECT_FALSE(context()->executeDeleteOnTable("deposits", unsaved));
    Peek peek(dbPath());
    EXPECT_EQ(peek.scalar("SELECT name FROM deposits"), "Saving");
    EXPECT_EQ(log_.count("ERROR"), 0u);
}

// One refused call: the table and values to write, and the log text each failure must leave.
struct BadCall {
    const char* label;
    std::string table;
    kv::Dictionary values;
    const char* error;
};

// Each table or value set fails when its statement is prepared. Names are wrapped in brackets (see
// the last test), so a name containing "]" breaks the statement instead of running the SQL after
// it, and the cards table survives.
TEST_F(DataContextTest, FailuresAreLoggedAndAnsweredNo) {
    const BadCall cases[] = {
        {"key naming no column", "deposits", {{"nosuchcolumn", 1}}, "ERROR: SqliteCommandPrepare"},
        {"unknown table", "nosuchtable", {{"number", "1"}}, "ERROR: SqliteCommandPrepare"},
        {"table name with SQL", "deposits]; DROP TABLE cards; --", {{"number", "1"}}, "ERROR: SqliteCommandPrepare"},
        {"column name with SQL",
         "deposits",
         {{"number]) VALUES (1); DROP TABLE cards; --", 1}},
         "ERROR: SqliteCommandPrepare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared per case, so the count of two below belongs to this case alone.
        log_.clear();
        RowEntity e(c.values);
        EXPECT_FALSE(context()->executeInsertOnTable(c.table, e));
        EXPECT_EQ(e.Id(), -1);
        // Gives the entity a row so that the update is actually prepared; without one it would
        // just report success.
        e.setId(1);
        EXPECT_FALSE(context()->executeUpdateOnTable(c.table, e));
        // Two errors: one from the insert and one from the update.
        EXPECT_EQ(log_.count(c.error), 2u);
    }
    EXPECT_EQ(context()->executeSelectOnTable("nosuchtable"), nullptr);
    EXPECT_FALSE(context()->executeDeleteOnTable("nosuchtable"));
    Peek peek(dbPath());
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM sqlite_master WHERE name='cards'"), "1");
    EXPECT_TRUE(log_.contains("Comment: (InsertCommand)"));
}

// Writes of other columns or tables between two rows of one shape must not disturb the command
// kept for that shape.
TEST_F(DataContextTest, WritesOfOtherColumnsOrTablesBetweenRowsOfOneShapeEachGetTheirOwnCommand) {
    // Rows of one shape reuse their command; any other shape in between gets
    // its own, and a shape that fails its checks is never reused.
    insert("deposits", deposit("1"));
    insert("deposits", {{"name", "only a name"}});
    insert("cards", {{"number", "9997"}, {"name", "card"}});
    insert("deposits", deposit("2"));
    // The "no column" key names no column, so this shape fails at prepare.
    RowEntity bad({{"name", "x"}, {"no column", 1}});
    EXPECT_FALSE(context()->executeInsertOnTable("deposits", bad));
    // Tried a second time, it must fail at prepare again; the two errors counted at the end show
    // that a failed shape is not kept.
    EXPECT_FALSE(context()->executeInsertOnTable("deposits", bad));
    auto updated = insert("deposits", deposit("3"));
    updated->values = {{"name", "renamed"}};
    // Updates of different column sets each change only their own columns: the name set first
    // survives the later update of number and type.
    EXPECT_TRUE(context()->executeUpdateOnTable("deposits", *updated));
    updated->values = {{"number", "4"}, {"type", 1}};
    EXPECT_TRUE(context()->executeUpdateOnTable("deposits", *updated));

    Peek peek(dbPath());
    EXPECT_EQ(peek.rows("SELECT number, name, type FROM deposits ORDER BY _id"),
              (std::vector<std::vector<std::string>>{
                  {"1", "Saving", "2"}, {"NULL", "only a name", "NULL"}, {"2", "Saving", "2"}, {"4", "renamed", "1"}}));
    EXPECT_EQ(peek.scalar("SELECT number || ',' || name FROM cards"), "9997,card");
    EXPECT_EQ(log_.count("ERROR: SqliteCommandPrepare"), 2u);
}

// Deleting from a missing table fails when the statement is executed, not when it is prepared, and
// each of the two delete forms logs that once.
TEST_F(DataContextTest, BothDeletesReportAFailureAsAFailedExecute) {
    RowEntity stored(deposit("1"));
    // Given a row so that the single delete is attempted rather than refused for having no row.
    stored.setId(1);
    log_.clear();
    EXPECT_FALSE(context()->executeDeleteOnTable("nosuchtable", stored));
    EXPECT_FALSE(context()->executeDeleteOnTable("nosuchtable"));
    EXPECT_EQ(log_.count("ERROR: SqliteCommandExecute Error Code 1, no such table: nosuchtable"), 2u);
    EXPECT_EQ(log_.count("SqliteCommandPrepare"), 0u);
}

TEST_F(DataContextTest, OpeningAgainWithTheFilePresentChangesNothing) {
    insert("deposits", deposit("1"));
    auto first = context();
    std::string root = dataRoot_;
    // Pointing the data root elsewhere and back makes Current() build two new contexts, the second
    // on the same file, as a restart would.
    kv::Paths::setDataRoot(root + "/elsewhere");
    context();
    kv::Paths::setDataRoot(root);
    auto second = context();
    // A new context object, yet the existing file is kept rather than replaced by the seed, so the
    // row is still there.
    EXPECT_NE(first, second);
    Peek peek(dbPath());
    EXPECT_EQ(peek.scalar("SELECT COUNT(*) FROM deposits"), "1");
}

TEST_F(DataContextTest, RecreateReplacesTheFileAndItsJournals) {
    insert("deposits", deposit("1"));
    auto before = context();
    // Leftover journal files named after the database must all be removed by recreate.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        ASSERT_TRUE(kv::files::writeAtomically(dbPath() + suffix, "stale"));
    }
    EXPECT_TRUE(DTDataContext::recreate());
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        EXPECT_FALSE(fs::exists(dbPath() + suffix)) << suffix;
    }
    // Recreate replaces the current context. The fresh file has the seed's empty deposits and its
    // currencies, and ids start again at 1.
    auto after = context();
    EXPECT_NE(before, after);
    EXPECT_EQ(after->executeSelectOnTable("deposits"), nullptr);
    EXPECT_NE(after->executeSelectOnTable("currencys"), nullptr);
    // Writes go to the fresh file.
    auto e = insert("deposits", deposit("2"));
    EXPECT_EQ(e->Id(), 1);
}

// A bundle folder without a seed: the copy fails and is logged, every later open fails, and no
// empty database file is created in its place.
TEST_F(DataContextTest, AMissingSeedLeavesNoEmptyDatabaseBehind) {
    std::string emptyBundle = dataRoot_ + "/bundle";
    kv::files::createDirectories(emptyBundle);
    kv::Paths::setBundleDirectory(emptyBundle);
    auto ctx = context();
    // Cleared again before the checks, so the empty bundle does not reach later tests.
    kv::Paths::setBundleDirectory("");
    EXPECT_TRUE(log_.contains("ERROR: DatabaseFileCopyFail, "));
    RowEntity e(deposit("1"));
    EXPECT_FALSE(ctx->executeInsertOnTable("deposits", e));
    EXPECT_EQ(ctx->executeSelectOnTable("deposits"), nullptr);
    EXPECT_TRUE(log_.contains("ERROR: SqliteOpenConnection"));
    EXPECT_FALSE(fs::exists(dbPath()));
}

// A file that starts like a database but is not one is renamed to .broken-1, keeping its bytes,
// and the seed is copied in its place.
TEST_F(DataContextTest, ADatabaseThatCannotServeIsSetAsideAndADamagedSeedCopiedOnlyOnce) {
    std::string root = dataRoot_;
    insert("deposits", deposit("1"));
    ASSERT_TRUE(kv::files::writeAtomically(dbPath(), "SQLite format 3, but no more"));
    kv::Paths::setDataRoot(root + "/elsewhere");
    context();
    kv::Paths::setDataRoot(root);
    auto fresh = context();
    EXPECT_EQ(kv::files::read(dbPath() + ".broken-1"), "SQLite format 3, but no more");
    EXPECT_TRUE(log_.contains("ERROR: DatabaseFileRecreate, the database file: it cannot be read: "));
    EXPECT_EQ(fresh->executeSelectOnTable("deposits"), nullptr);  // the seed's empty table
    EXPECT_EQ(insert("deposits", deposit("2"))->Id(), 1);
    // The new file may be read and written only by its owner; no group or other bits are set.
    EXPECT_EQ(fs::status(dbPath()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

    // A seed that cannot serve either is copied once and reported; nothing loops.
    const std::string bundle = root + "/bundle";
    kv::files::createDirectories(bundle);
    ASSERT_TRUE(kv::files::writeAtomically(bundle + "/kelvad.db", "garbage"));
    kv::Paths::setBundleDirectory(bundle);
    ASSERT_TRUE(kv::files::writeAtomically(dbPath(), "damaged again"));
    kv::Paths::setDataRoot(root + "/elsewhere");
    context();
    kv::Paths::setDataRoot(root);
    log_.clear();
    auto broken = context();
    kv::Paths::setBundleDirectory("");
    EXPECT_TRUE(fs::exists(dbPath() + ".broken-2"));
    EXPECT_FALSE(fs::exists(dbPath() + ".broken-3"));
    EXPECT_EQ(log_.count("ERROR: DatabaseFileCopyFail, the seed database: "), 1u);
    RowEntity e(deposit("3"));
    EXPECT_FALSE(broken->executeInsertOnTable("deposits", e));
}

// A file that reads but cannot be written is kept, whoever runs the app:
// its rows read, nothing new is stored, and the context says why. Each
// fault is real (permissions as an ordinary user sees them, the immutable
// mark, a format this SQLite only reads, SQLite's writes failing as on a
// full disk); once it is mended the same file stores again.
TEST_F(DataContextTest, AFileThatCannotBeWrittenIsKeptAndSaysWhy) {
    using Fault = kvtest::StorageFault;
    // One storage fault, paired with the storage state the context must report for it.
    struct Case {
        const char* what;
        Fault fault;
        DTStorage storage;
    };
    // Only a full storage reports Full; the four other faults report ReadOnly.
    const Case cases[] = {
        {"a read-only file in a writable folder", Fault::ReadOnlyFile, DTStorage::ReadOnly},
        {"an immutable file", Fault::ImmutableFile, DTStorage::ReadOnly},
        {"a folder that takes no journal", Fault::FolderTakesNoFile, DTStorage::ReadOnly},
        {"a format this SQLite only reads", Fault::FormatOnlyRead, DTStorage::ReadOnly},
        {"a full storage", Fault::FullStorage, DTStorage::Full},
    };
    const std::string root = dataRoot_;
    // As a program's end and next start: the context made afresh on the file.
    const auto restart = [&] {
        // Building a context for another folder and then for this one again stands in for a
        // program exit and restart.
        kv::Paths::setDataRoot(root + "/elsewhere");
        context();
        kv::Paths::setDataRoot(root);
        return context();
    };
    // One full-storage helper shared by every case and handed to each fault.
    kvtest::FullStorage storage;
    // Counts the rows the table must hold. Each case adds one before its fault and one kept row
    // after mending, so a select after case two must find three rows.
    int rows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Inserted before the fault, so each case checks the rows it can still read.
        insert("deposits", deposit(std::to_string(++rows)));
        restart();
        kvtest::StorageFaultOn fault(c.fault, dbPath(), documents_, root, storage);
        // A fault that cannot be made here skips its case unless making it recorded a failure. The
        // row already inserted stays counted in rows, so later counts still match.
        if (!fault.make(c.what)) {
            ASSERT_FALSE(HasFailure());
            continue;
        }
        // The file's bytes before the restart, to show afterwards that nothing was written.
        const std::string stored = kv::files::read(dbPath()).value_or("");
        log_.clear();
        // The context is built afresh on the faulted file, as at a program start.
        auto ctx = restart();

        EXPECT_EQ(ctx->storage(), c.storage);
        // A file that cannot be written is not treated as unreadable: nothing is set aside,
        // nothing recreated and no notice left.
        EXPECT_FALSE(fs::exists(dbPath() + ".broken-1"));
        EXPECT_FALSE(log_.contains("DatabaseFileRecreate"));
        EXPECT_FALSE(DTDataContext::takeSetAsideNotice());
        // What it holds is read; nothing new is stored, and the file stays as it was.
        size_t read = 0;
        if (auto cursor = ctx->executeSelectOnTable("deposits")) {
            for (cursor->rewind(); cursor->step();) ++read;
            cursor->finish();
        }
        EXPECT_EQ(read, static_cast<size_t>(rows));
        RowEntity refused(deposit("refused"));
        EXPECT_FALSE(ctx->executeInsertOnTable("deposits", refused));
        EXPECT_TRUE(kv::files::read(dbPath()).value_or("") == stored) << "the file changed";

        // Mended, the same file stores again, while the program runs too.
        ASSERT_TRUE(fault.mend());
        // The same context, with no restart, reports Writable once the fault is mended, so
        // storage() must reflect the file as it is when asked.
        EXPECT_EQ(ctx->storage(), DTStorage::Writable);
        RowEntity mended(deposit("mended"));
        EXPECT_TRUE(ctx->executeInsertOnTable("deposits", mended));
        EXPECT_TRUE(ctx->executeDeleteOnTable("deposits", mended));
        EXPECT_EQ(restart()->storage(), DTStorage::Writable);
        insert("deposits", deposit("stored"));
        // The nested insert runs first and its entity is then deleted, leaving only the "stored"
        // row counted by ++rows.
        ASSERT_TRUE(context()->executeDeleteOnTable("deposits", *insert("deposits", deposit("again"))));
        ++rows;
    }
}

// Once an answer is shown without being stored, the lists hold rows the
// file lacks, which a stored row could name: from then on every write is
// refused, in the words of the storage that refused the answer, also once
// the storage takes writes again, and the file stays as it was. The storage
// itself is asked afresh. Once the lists are let go, writes are stored.
TEST_F(DataContextTest, WhatTheListsHoldUnstoredKeepsEveryWriteOutUntilTheyAreLetGo) {
    kvtest::FullStorage storage;
    auto ctx = context();
    auto kept = insert("deposits", deposit("kept"));
    // Fills the storage holding documents_, so the context reports Full.
    storage.fill(documents_);
    ASSERT_EQ(ctx->storage(), DTStorage::Full);
    RowEntity shown(deposit("shown"));
    // Inside runUnstored the insert reports success without storing, and the entity gets an Id at
    // or above one billion, which keeps it apart from stored rows.
    ctx->runUnstored(DTStorage::Full, [&] { EXPECT_TRUE(ctx->executeInsertOnTable("deposits", shown)); });
    EXPECT_GE(shown.Id(), 1'000'000'000) << "an Id no stored row can have";
    EXPECT_EQ(ctx->heldUnstored(), DTStorage::Full);
    // With room again, storage() reports Writable, yet heldUnstored stays Full and so every write
    // below must still be refused.
    storage.empty();
    EXPECT_EQ(ctx->storage(), DTStorage::Writable) << "the storage as it is now";

    const std::string everything = "SELECT * FROM deposits ORDER BY _id";
    const auto before = Peek(dbPath()).rows(everything);
    RowEntity one(deposit("one")), two(deposit("two"));
    // Runs an insert inside the given wrapper. A refusal there must surface as a kv::Exception
    // named kStorageFull; no exception, or any other name, counts as not refused.
    const auto raisesStorageFull = [&](const std::function<void(const std::function<void()>&)>& run) {
        try {
            run([&] { ctx->executeInsertOnTable("deposits", one); });
        } catch (const kv::Exception& e) {
            return e.name() == DTDataContext::kStorageFull;
        }
        return false;
    };
    struct Write {
        const char* what;
        std::function<bool()> refused;
    };
    const Write writes[] = {
        {"an insert", [&] { return !ctx->executeInsertOnTable("deposits", one); }},
        {"many inserts",
         [&] {
             // The many-row insert answers with how many rows it wrote, so 0 means refused.
             return ctx->executeInsertsOnTable("deposits", {&one, &two}) == 0;
         }},
        {"an update",
         [&] {
             // The change is made first, so that a stored update would alter the file and show up
             // in the comparison.
             kept->values["name"] = "changed";
             return !ctx->executeUpdateOnTable("deposits", *kept);
         }},
        {"a delete", [&] { return !ctx->executeDeleteOnTable("deposits", *kept); }},
        {"many deletes", [&] { return !ctx->executeDeletesOnTable("deposits", {kept.get()}); }},
        {"a table's clearing", [&] { return !ctx->executeDeleteOnTable("deposits"); }},
        {"a run all or nothing",
         [&] { return raisesStorageFull([&](const auto& work) { ctx->runAllOrNothing(work); }); }},
        {"a run in one commit",
         [&] { return raisesStorageFull([&](const auto& work) { ctx->runInOneCommit(work); }); }},
    };
    // Every kind of write is refused, the file matches the snapshot taken before, and no
    // transaction is left open.
    for (const Write& w : writes) {
        EXPECT_TRUE(w.refused()) << w.what;
        EXPECT_EQ(Peek(dbPath()).rows(everything), before) << w.what;
        EXPECT_FALSE(ctx->isInTransaction()) << w.what;
    }

    // Letting go of the unstored lists sets heldUnstored back to Writable, and the next insert
    // reaches the file.
    DTDataContext::forgetUnstored();
    EXPECT_EQ(ctx->heldUnstored(), DTStorage::Writable);
    insert("deposits", deposit("after"));
    EXPECT_EQ(Peek(dbPath()).scalar("SELECT COUNT(*) FROM deposits WHERE number = 'after'"), "1");
}

// Only a file that cannot be read as this database is set aside; the
// customer is to be told once, also after a start that did not tell.
TEST_F(DataContextTest, ASetAsideFileLeavesANoticeUntilItIsTaken) {
    const std::string root = dataRoot_;
    insert("deposits", deposit("1"));
    // Neither an ordinary start nor a recreate the customer asked for leaves a notice.
    EXPECT_FALSE(DTDataContext::takeSetAsideNotice());
    ASSERT_TRUE(DTDataContext::recreate());  // the customer's own clear-out
    EXPECT_FALSE(DTDataContext::takeSetAsideNotice());
    kv::Paths::setDataRoot(root + "/elsewhere");
    context();
    kv::Paths::setDataRoot(root);
    // Overwrites the file with content that cannot be read as this database, so the next context
    // sets it aside.
    ASSERT_TRUE(kv::files::writeAtomically(dbPath(), std::string(8192, '\x5a')));
    context();
    ASSERT_TRUE(fs::exists(dbPath() + ".broken-1"));
    // Reloaded from storage, as a later start would do, so the notice must have been saved and not
    // only held in memory.
    kv::UserDefaults::Current().reload();
    EXPECT_TRUE(DTDataContext::takeSetAsideNotice());
    // Taking the notice clears it, so after another reload there is nothing left to take.
    kv::UserDefaults::Current().reload();
    EXPECT_FALSE(DTDataContext::takeSetAsideNotice());
}

// An exception ending a run in one commit still leaves the rows written before it, and the nested
// run joins the outer one.
TEST_F(DataContextTest, ATransactionKeepsWhatWasWrittenBeforeAnError) {
    auto ctx = context();
    EXPECT_THROW(ctx->runInOneCommit([&] {
        insert("deposits", deposit("1"));
        // The inner run does not commit on its own; the reader below still sees no rows after it
        // returns.
        ctx->runInOneCommit([&] { insert("deposits", deposit("2")); });
        EXPECT_TRUE(ctx->isInTransaction());
        // Not committed yet: another reader sees nothing.
        EXPECT_EQ(Peek(dbPath()).scalar("SELECT COUNT(*) FROM deposits"), "0");
        throw kv::Exception("AddEntity", "repository insert failure");
    }),
                 kv::Exception);
    EXPECT_FALSE(ctx->isInTransaction());
    // Both rows are there and the transaction is closed.
    EXPECT_EQ(Peek(dbPath()).scalar("SELECT COUNT(*) FROM deposits"), "2");
    ctx->runInOneCommit([&] { insert("deposits", deposit("3")); });
    EXPECT_EQ(Peek(dbPath()).scalar("SELECT COUNT(*) FROM deposits"), "3");
}

// A run whose write the storage refuses part way ends there: whatever
// SQLite did with its transaction, nothing of the run is kept, none of its
// later writes is made (one row or many, a delete of some rows or of all)
// even once the storage takes them again, it raises that the storage is
// full, and the next save stores. SQLite ends the transaction by itself,
// or, where a statement may abort part way, undoes that statement alone and
// leaves the transaction open; only then does an enclosing run keep the row
// it wrote before.
TEST_F(DataContextTest, ARunThatMeetsAFullStoragePartWayKeepsNothingAndRefusesTheRest) {
    kvtest::FullStorage storage;
    auto ctx = context();
    // Rows of two pages each: every update of the run changes a page of its
    // own, which the journal must take first.
    std::vector<std::shared_ptr<RowEntity>> rows;
    for (int i = 0; i < 16; ++i) {
        kv::Dictionary values = deposit(std::to_string(i));
        // Each name is 6000 copies of its own letter, so every row differs from the others and
        // from the 'z' names the run writes.
        values["name"] = std::string(6000, static_cast<char>('a' + i));
        rows.push_back(insert("deposits", values));
    }
    // More rows than one command of many takes.
    std::vector<std::shared_ptr<RowEntity>> added;
    std::vector<DTEntity*> addedRows;
    for (int i = 0; i < 70; ++i) {
        added.push_back(std::make_shared<RowEntity>(deposit("added " + std::to_string(i))));
        addedRows.push_back(added.back().get());
    }
    // The stored rows as const pointers, the form the many-row delete takes.
    std::vector<const DTEntity*> storedRows;
    for (const auto& row : rows) storedRows.push_back(row.get());
    struct Case {
        const char* what;
        std::function<void(const std::function<void()>&)> run;
        bool enclosed;  // inside a one-commit run that wrote a row first
    };
    // The third case nests the refused run inside a one-commit run that has already written an
    // "outer" row.
    const Case cases[] = {
        {"in one commit", [&](const std::function<void()>& work) { ctx->runInOneCommit(work); }, false},
        {"all or nothing", [&](const std::function<void()>& work) { ctx->runAllOrNothing(work); }, false},
        {"all or nothing in one commit, after a row of its own",
         [&](const std::function<void()>& work) {
             ctx->runInOneCommit([&] {
                 insert("deposits", deposit("outer"));
                 ctx->runAllOrNothing(work);
             });
         },
         true},
    };
    // Leaves out "outer" rows, which some passes keep, so that the snapshot comparison covers only
    // the run's own rows.
    const std::string everything = "SELECT * FROM deposits WHERE number != 'outer' ORDER BY _id";
    const std::string outerRows = "SELECT COUNT(*) FROM deposits WHERE number = 'outer'";
    // How many "outer" rows the file must hold by now.
    int outerKept = 0;
    // The first pass runs without the trigger and the second with it.
    for (const bool statementAlone : {false, true}) {
        if (statementAlone) {
            // A check that may abort an update part way: SQLite keeps a
            // journal of each update, and undoes only the one refused.
            sqlite3* db = nullptr;
            // The trigger is added through a connection of its own. Its WHEN clause never holds,
            // because the run changes only names; it is there only for its effect on how a refused
            // update is undone.
            sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            ASSERT_EQ(sqlite3_exec(db,
                                   "CREATE TRIGGER numbered BEFORE UPDATE ON deposits WHEN NEW.number IS NULL "
                                   "BEGIN SELECT RAISE(ABORT, 'a deposit has a number'); END;",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close_v2(db);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (statementAlone ? ", the statement undone alone" : ""));
            const auto before = Peek(dbPath()).rows(everything);
            int failedAt = -1;
            int refused = 0;
            // Updates every row. The first refusal records its index and empties the storage at
            // once, so every refusal after it comes from the ended run rather than from a lack of
            // room.
            const auto work = [&] {
                for (size_t i = 0; i < rows.size(); ++i) {
                    rows[i]->values["name"] = std::string(6000, 'z');
                    if (ctx->executeUpdateOnTable("deposits", *rows[i])) continue;
                    if (failedAt >= 0) {
                        ++refused;
                    } else {
                        failedAt = static_cast<int>(i);
                        // Room again at once: the run stays ended all the same.
                        storage.empty();
                    }
                }
                RowEntity one(deposit("added"));
                EXPECT_FALSE(ctx->executeInsertOnTable("deposits", one));
                // All 70 rows, more than one many-row command takes, and still none may be
                // written.
                EXPECT_EQ(ctx->executeInsertsOnTable("deposits", addedRows), 0u);
                EXPECT_FALSE(ctx->executeDeleteOnTable("deposits", *rows[0]));
                EXPECT_FALSE(ctx->executeDeletesOnTable("deposits", storedRows));
                EXPECT_FALSE(ctx->executeDeleteOnTable("deposits"));
            };
            // Filled so that the first updates still fit; the check below that failedAt is above 0
            // relies on that.
            storage.fill(documents_, 24 * 1024);
            try {
                c.run(work);
                ADD_FAILURE() << "the run raised nothing";
            } catch (const kv::Exception& e) {
                EXPECT_EQ(e.name(), DTDataContext::kStorageFull) << e.reason();
                // storageNamedBy maps the raised exception back to the Full storage state.
                EXPECT_EQ(DTDataContext::storageNamedBy(std::make_shared<kv::Exception>(e)), DTStorage::Full);
            }
            storage.empty();
            EXPECT_GT(failedAt, 0) << "the storage took some of the run's writes";
            // Every update after the first refused one is refused too: with failedAt 5, the
            // remaining 10 of the 16.
            EXPECT_EQ(refused, static_cast<int>(rows.size()) - failedAt - 1);
            EXPECT_FALSE(ctx->isInTransaction());
            EXPECT_EQ(Peek(dbPath()).rows(everything), before) << "nothing of the run is kept";
            // Only the enclosed case in the pass with the trigger keeps its outer row, so the
            // count goes up once and ends at 1.
            if (c.enclosed && statementAlone) ++outerKept;
            EXPECT_EQ(Peek(dbPath()).scalar(outerRows), std::to_string(outerKept));

            // The connection serves the next save.
            std::shared_ptr<RowEntity> next;
            ctx->runInOneCommit([&] { next = insert("deposits", deposit("next")); });
            EXPECT_EQ(Peek(dbPath()).scalar("SELECT COUNT(*) FROM deposits WHERE number = 'next'"), "1");
            // The row is removed so that it does not enter the next case's snapshot of rows.
            ASSERT_TRUE(ctx->executeDeleteOnTable("deposits", *next));
        }
    }
}

TEST_F(DataContextTest, ManyRowsAreWrittenInOrderEachEntityWithTheIdOfItsOwnRow) {
    // 70 rows are two commands of several rows and six single ones.
    struct Case {
        const char* name;
        int refused;     // the row a trigger refuses, or -1
        int otherShape;  // the first row of other columns, or -1
        size_t written;
    };
    // A refused row in the second command (row 40) leaves the whole command unwritten, so only the
    // first command's 32 rows count. A refused single (row 66) leaves rows 0 to 65 written.
    const Case cases[] = {
        {"all written", -1, -1, 70},
        {"a row of the second command refused", 40, -1, 32},
        {"a row of the single ones refused", 66, -1, 66},
        {"rows of other columns part way", -1, 20, 70},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh file, so the previous case's trigger and rows are gone.
        DTDataContext::recreate();
        insert("deposits", deposit("before"));  // so that the new ids do not start at 1
        if (c.refused >= 0) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            // The trigger aborts only the row whose number equals the case's refused index.
            const std::string refuse = "CREATE TRIGGER refuse BEFORE INSERT ON deposits WHEN NEW.number = '" +
                                       std::to_string(c.refused) + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
            ASSERT_EQ(sqlite3_exec(db, refuse.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close_v2(db);
        }
        std::vector<std::shared_ptr<RowEntity>> rows;
        std::vector<DTEntity*> entities;
        for (int i = 0; i < 70; ++i) {
            kv::Dictionary values = deposit(std::to_string(i));
            // From otherShape on, rows lack the name, so their shape changes part way through the
            // list.
            if (c.otherShape >= 0 && i >= c.otherShape) values.erase("name");
            rows.push_back(std::make_shared<RowEntity>(values));
            entities.push_back(rows.back().get());
        }
        size_t written = 0;
        // The count comes back from a single call inside one commit.
        context()->runInOneCommit([&] { written = context()->executeInsertsOnTable("deposits", entities); });
        EXPECT_EQ(written, c.written) << c.name;
        // Every written entity names the row of its own values; the others
        // have no row.
        std::vector<std::vector<std::string>> expected;
        // Ordering by _id while expecting the numbers 0, 1, 2 and on shows that each entity's Id
        // names its own row and that ids rise in the order of the list.
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i < written) {
                expected.push_back({std::to_string(rows[i]->Id()), std::to_string(i)});
            } else {
                EXPECT_EQ(rows[i]->Id(), -1) << c.name << " row " << i;
            }
        }
        EXPECT_EQ(Peek(dbPath()).rows("SELECT _id, number FROM deposits WHERE number != 'before' ORDER BY _id"),
                  expected)
            << c.name;
        // The trigger's message reaches the log only in the cases that create the trigger.
        EXPECT_EQ(log_.contains("refused"), c.refused >= 0) << c.name;
        log_.clear();
    }
}

// A statement line written through the typed puts, each value given or
// left out (NULL) as the test likes.
class TypedLine : public DTEntity {
public:
    // The column list is a function static, so the pointer stays valid after the call returns.
    const std::vector<std::string>* contentColumns() const override {
        static const std::vector<std::string> columns{
            "financialaccountid", "type", "changeamount", "withdrawable", "committedat", "servernote", "clientnote"};
        return &columns;
    }
    // Seven puts in the order of the seven columns. Type and server note become NULL when unset,
    // withdrawable is always 7, and the client note goes through either putText or putValue.
    void writeContentRow(DTRowWriter& w) const override {
        w.putInteger(account);
        if (type) {
            w.putInteger(*type);
        } else {
            w.putNull();
        }
        w.putAmount(change);
        w.putAmount(kv::Decimal(7));
        w.putDate(kv::Date(committedAt));
        if (serverNote) {
            w.putText(*serverNote, true);
        } else {
            w.putNull();
        }
        if (clientNoteAsValue) {
            w.putValue(kv::Value(std::string(clientNote)));
        } else {
            w.putText(clientNote, false);
        }
    }
    std::string toString() const override { return "line"; }
    int64_t account = 0;
    std::optional<int64_t> type;
    kv::Decimal change;
    double committedAt = 0;
    std::optional<std::string> serverNote;
    std::string clientNote;
    bool clientNoteAsValue = false;
};

// Lines written through the many-row commands must store exactly what the same lines store when
// written one row at a time.
TEST_F(DataContextTest, RowsOfManyToACommandStoreWhatEachLineWritesAsSingleRowsDo) {
    // The many-row commands leave a parameter bound when it already holds
    // its value: the account, type and empty notes an answer repeats. Here
    // the values change between commands at the same place in a command,
    // between a value, an empty text and NULL, and between two stores; the
    // same lines written one row at a time are the measure.
    auto linesOf = [](int seed) {
        std::vector<std::shared_ptr<TypedLine>> lines;
        for (int i = 0; i < 100; ++i) {
            auto line = std::make_shared<TypedLine>();
            const int k = i + seed;
            // For a given k: account 7 below k = 40, otherwise 9. Type is NULL when k % 32 == 5, 2
            // at k = 69, otherwise 1. The change is 3 when k is odd and -1 when even. The date is
            // 1000 + k / 32. There is no server note when k % 7 == 0, "note k" for k from 32 to
            // 63, otherwise an empty one.
            line->account = k < 40 ? 7 : 9;
            if (k % 32 != 5) line->type = k == 69 ? 2 : 1;
            line->change = kv::Decimal(k % 2 ? 3 : -1);
            line->committedAt = 1000 + k / 32;
            if (k % 7 != 0) line->serverNote = k >= 32 && k < 64 ? "note " + std::to_string(k) : "";
            line->clientNote = k % 32 == 9 ? "x" : "";
            line->clientNoteAsValue = k % 5 == 0;
            lines.push_back(line);
        }
        return lines;
    };
    // The middle answer shifts every pattern by three and the last repeats the first, so values at
    // one place in a command change between commands and between stores.
    std::vector<std::vector<std::shared_ptr<TypedLine>>> answers{linesOf(0), linesOf(3), linesOf(0)};
    context()->runInOneCommit([&] {
        for (const auto& answer : answers) {
            std::vector<DTEntity*> rows;
            for (const auto& line : answer) rows.push_back(line.get());
            EXPECT_EQ(context()->executeInsertsOnTable("statements", rows), answer.size());
        }
    });
    // The highest id written by the many-row pass; every row after it comes from the single-row
    // pass.
    const std::string many = Peek(dbPath()).scalar("SELECT MAX(_id) FROM statements");
    context()->runInOneCommit([&] {
        for (const auto& answer : answers) {
            for (const auto& line : answer) EXPECT_TRUE(context()->executeInsertOnTable("statements", *line));
        }
    });
    const std::string values =
        "SELECT quote(financialaccountid), quote(type), quote(changeamount), quote(withdrawable), "
        "quote(committedat), quote(servernote), quote(clientnote) FROM statements WHERE _id ";
    const auto written = Peek(dbPath()).rows(values + "<= " + many + " ORDER BY _id");
    EXPECT_EQ(written.size(), 300u);
    EXPECT_EQ(written, Peek(dbPath()).rows(values + "> " + many + " ORDER BY _id"));
    // Row 40 traced: k = 40 gives account 9, type 1 (40 % 32 = 8), change -1 (even), date 1001 and
    // "note 40" (40 % 7 = 5), with an empty client note.
    EXPECT_EQ(written[40], (std::vector<std::string>{"9", "1", "-1.0", "7.0", "1001.0", "'note 40'", "''"}));
    // Row 37: account 7 (below 40), type NULL (37 % 32 = 5), change 3 (odd), date 1001.
    EXPECT_EQ(written[37], (std::vector<std::string>{"7", "NULL", "3.0", "7.0", "1001.0", "'note 37'", "''"}));
    // Row 70: 70 % 7 = 0 leaves no server note, and 70 / 32 = 2 gives date 1002.
    EXPECT_EQ(written[70], (std::vector<std::string>{"9", "1", "-1.0", "7.0", "1002.0", "NULL", "''"}));
}

// Table and column names are wrapped in brackets and each value is a named parameter, the column
// name after a colon. The update finds its row through kv_rowid.
TEST_F(DataContextTest, BuiltCommandsHoldAParameterPerValue) {
    const std::vector<std::string> columns{"name", "number"};
    EXPECT_EQ(DTDataContext::buildInsertCommandForTable("deposits", columns),
              "INSERT INTO [deposits] ([name],[number]) VALUES (:name,:number)");
    EXPECT_EQ(DTDataContext::buildUpdateCommandForTable("deposits", columns),
              "UPDATE [deposits] SET [name]=:name,[number]=:number WHERE ([_id]=:kv_rowid)");
}

}  // namespace
