#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"
#include "src/Core/Data/DTConnection.h"
#include "src/Core/Data/DTCursor.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/Data/DTSelection.h"
#include "src/Core/Data/DTStorage.h"

// What the owner of a table's in-memory list keeps when a transaction first
// writes that table, so that the list can follow the database when the
// transaction is undone. Every keeper of an undone transaction is put back
// first, then each rereads its table (rows refer to other tables' rows).
class DTListKeeper {
public:
    virtual ~DTListKeeper() = default;
    virtual void putBack() = 0;
    virtual void reread() = 0;
};
using DTListKeeperPtr = std::shared_ptr<DTListKeeper>;

// The only gateway to the local database "kelvad.db" in the documents folder.
// It puts the file in place from the bundle's seed and offers five operations
// by table name. Every failure stays inside: it is logged and answered as NO
// (or none for a select).
//
// A file that cannot be read as this database (not a database, damaged, a
// table missing) is set aside and replaced by the seed; one that can be read
// but not written is kept as it is: it holds the history, with the records
// of transfers whose outcome is unknown, which nothing else holds.
//
// One connection stays open from the first operation until the context is
// forgotten (by `recreate`). Table names must be the seed's tables and column
// names plain identifiers, both from the code's own constants; every value is
// bound, never written into the SQL text.
class DTDataContext : public kv::Object {
public:
    // The singleton, made on first use (which puts the file in place). A new
    // one is made when the app's data folder has moved (tests do that).
    static std::shared_ptr<DTDataContext> Current();
    // Forgets the singleton, removes the database file (with its journal files)
    // and copies the seed again. NO on failure.
    static bool recreate();

    static std::string databaseName() { return "kelvad.db"; }
    std::string databasePath() const { return path_; }

    // How long an operation waits for a lock that another program holds on
    // the file before it gives up (3 seconds; tests make it shorter). A file
    // held for longer is not damaged: it is kept, and its check is made again
    // at the next use.
    static void setBusyTimeout(double seconds);
    static double busyTimeout();
    // Whether the database can be read now: NO when another program has held
    // it locked for longer than the busy timeout (or it cannot be opened).
    bool isReadableNow();
    // Whether the storage takes new rows now, asked afresh at each call: a
    // file made writable again is opened again, and a full storage is found
    // by a write made and undone at once (the file stays as it was); inside
    // a transaction, which that write cannot join, the last answer is given.
    // It says nothing of what the lists hold unstored (`heldUnstored`): a
    // storage that takes writes again still takes none of this session's.
    DTStorage storage();
    // Whether a damaged file was set aside and replaced by the seed since the
    // customer was last told; kept across runs until it is taken.
    static bool takeSetAsideNotice();

    // A cursor standing on the first row, or none for an empty table or a failure.
    DTCursorPtr executeSelectOnTable(const std::string& table);
    // Whether the table holds a row; none when that cannot be read.
    std::optional<bool> holdsRowsIn(const std::string& table);
    // The same for a part of the table: a cursor standing on its first row
    // (rows in the selection's order), or none when it has no row or on a
    // failure. A list too long to read whole before it is shown reads the
    // rows it shows so.
    DTCursorPtr executeSelectOnTable(const std::string& table, const DTSelection& selection);
    // How many rows hold the selection's numbers (its start, offset and
    // limit aside); -1 on a failure.
    int64_t executeCountOnTable(const std::string& table, const DTSelection& selection);
    // Sets the entity's Id to its new row.
    bool executeInsertOnTable(const std::string& table, DTEntity& entity);
    // Inserts the entities' rows in their order, as executeInsertOnTable
    // does one by one, and sets the Id of each written one. Answers how many
    // were written, from the first: where a write fails (logged) the rows
    // from there on are not written, and their entities keep their Ids.
    size_t executeInsertsOnTable(const std::string& table, const std::vector<DTEntity*>& entities);
    // An entity with Id -1 changes no row and answers YES.
    bool executeUpdateOnTable(const std::string& table, const DTEntity& entity);
    // An entity with Id -1 answers NO without touching the database.
    bool executeDeleteOnTable(const std::string& table, const DTEntity& entity);
    // Deletes the rows of the entities in one statement: all of them, or on
    // a failure (logged; an entity with Id -1 is one) none. NO then.
    bool executeDeletesOnTable(const std::string& table, const std::vector<const DTEntity*>& entities);
    bool executeDeleteOnTable(const std::string& table);

    // Runs `work` with its writes in one transaction, so the rows of one
    // answer are stored with one commit. Calls inside `work` join it. When
    // `work` raises, the rows written before the error are kept and the error
    // goes on to the caller. When the commit fails (a full disk, an I/O
    // error, a lock) everything is rolled back, the lists of the written
    // tables follow the database again, and the commit's failure is raised.
    void runInOneCommit(const std::function<void()>& work);
    // Runs `work` so that its writes count only together: when it raises, or
    // its writes cannot be committed, every row it wrote is undone (also
    // inside runInOneCommit, whose earlier writes stay), the lists of the
    // written tables follow the database again, and the error goes on to the
    // caller. When the transaction cannot begin, `work` does not run and the
    // failure is raised.
    void runAllOrNothing(const std::function<void()>& work);
    bool isInTransaction() const { return transactionDepth_ > 0; }

    // Either run ends at the first write that fails for want of space or of
    // a writable file, or after which SQLite has ended the transaction by
    // itself (a full storage, some I/O and memory errors): the writes after
    // it are not made, every row of the run is undone (with SQLite's
    // transaction gone, an enclosing run's too, and the lists follow) and
    // the run raises that failure, named as one of the two below when the
    // storage was the cause; `storageNamedBy` tells them apart (a nearly
    // full storage may take a small write again at once, so only the error
    // says why). Any other failed write answers NO to its writer, which
    // decides, as it always has.
    static constexpr const char* kStorageFull = "DatabaseStorageFull";
    static constexpr const char* kStorageReadOnly = "DatabaseReadOnly";
    // Full or ReadOnly for such an error; Writable for any other (or none).
    static DTStorage storageNamedBy(const kv::ExceptionPtr& error);

    // Runs `work` with its writes made in the lists only, for a phone that
    // cannot store (`why`): the file is not touched, a new row takes an Id
    // no stored row can have, and a run inside undoes only the lists. From
    // then on, until `forgetUnstored`, the lists hold rows the file does not,
    // so every other write is refused as the storage refused (a stored row
    // could name an unstored one), even once the storage takes writes again.
    void runUnstored(DTStorage why, const std::function<void()>& work);
    // Why the lists hold what the file does not; Writable when they don't.
    DTStorage heldUnstored() const { return heldUnstored_; }
    // The lists were let go (the session ended): the file is the truth
    // again, and writes go to it (nothing is made or opened for it).
    static void forgetUnstored();

    // How the owners of in-memory lists are asked for a keeper of a table's
    // list (none when nobody holds that table in memory).
    using ListKeeping = std::function<DTListKeeperPtr(const std::string& table)>;
    static void setListKeeping(ListKeeping keeping);

    DTDataContext(const DTDataContext&) = delete;
    DTDataContext& operator=(const DTDataContext&) = delete;
    ~DTDataContext() override;

    // The SQL texts for an entity's content row; they name only a known table
    // and plain columns, and hold a parameter per column in their order.
    static std::string buildInsertCommandForTable(const std::string& table, const std::vector<std::string>& columns);
    // One INSERT of `rows` rows, a parameter per value, row after row.
    static std::string buildInsertCommandForTableRows(const std::string& table, const std::vector<std::string>& columns,
                                                      size_t rows);
    static std::string buildUpdateCommandForTable(const std::string& table, const std::vector<std::string>& columns);
    static std::string buildDeleteCommandForTable(const std::string& table);

private:
    explicit DTDataContext(std::string dataRoot);

    // Puts the database file in place; with `recreate` replaces it.
    static bool prepare(bool recreate);
    static std::string currentDatabasePath();

    // The one runner of insert, update and delete by entity: checks the
    // table (and the columns), runs the cached statement with the entity's
    // content row and the row id bound, and steps it to its end. `newId` gets
    // the new row's id.
    enum class Write { Insert, Update, Delete };
    bool runWrite(Write write, const std::string& table, const DTEntity& entity, int32_t* newId = nullptr);

    DTConnectionPtr connection();
    void closeConnection();
    // A write of the table under way: the innermost open transaction keeps
    // the table's list as it is now, once.
    void noteWrite(const std::string& table);
    // Inside a run: raises when the run has ended (see runAllOrNothing), so
    // nothing more of it is written; a run's write never commits on its own.
    void admitWrite(DTConnection& connection);
    // A write failed: the innermost run ends with a storage failure, every
    // run when SQLite has ended their transaction. Called before the statement is
    // released, while the connection still holds the error's code. Answers
    // whether the failure is news for the log (a refused write is not).
    bool noteFailedWrite(const kv::Exception& failure);
    // The failure an open run ended with, the transaction's loss first.
    std::optional<kv::Exception> runFailure() const;
    // The innermost transaction ended: committed into its parent (or for
    // good), or undone with its lists put back.
    void keepLevel();
    void undoLevel();
    kv::Exception makeException(const std::string& name, int code, const std::string& comment) const;
    // Binds the entity's content row by position from parameter `first`:
    // the command was built from its columns, a parameter each in their
    // order. Raises when the entity wrote another number of values. With
    // `known`, the statement's record of what its parameters hold: only the
    // parameters whose values changed are bound.
    class Binder;
    static void bindRow(sqlite3_stmt* statement, const DTEntity& entity, const std::vector<std::string>& columns,
                        int first, DTBoundParameters* known = nullptr);
    // Writes whole commands of several rows each from the entities' start
    // while the rows share their columns; answers how many were written (a
    // failed command writes none of its rows, sets `failed` and is logged).
    size_t insertInCommandsOfRows(const std::string& table, const std::vector<DTEntity*>& entities, bool& failed);
    // The command of an insert or update for a content row of these
    // columns. The rows of one answer share their columns, so the last text
    // of each kind is kept and the table and columns are checked once for
    // it; a row of the same class's columns is known by their address,
    // without comparing names. With `rows` above one, the insert of that many rows.
    const std::string& rowCommand(Write write, const std::string& table, const std::vector<std::string>& columns,
                                  const char* comment, size_t rows = 1);
    static void bindArgument(const kv::Value& value, int index, sqlite3_stmt* statement);
    void checkTable(const std::string& table, const char* comment) const;
    // The WHERE clause of a selection, its parameters numbered from 1 in the
    // order bindSelection binds them.
    static std::string whereOfSelection(const DTSelection& selection, bool withStart);
    static void bindSelection(sqlite3_stmt* statement, const DTSelection& selection, bool withStart);
    // Runs a query on the table (checked first) and answers a cursor on its
    // first row; none when it has no row or fails (the failure logged).
    DTCursorPtr openCursor(const std::string& table, const std::string& sql,
                           const std::function<void(sqlite3_stmt*)>& bind);
    void checkTableToDelete(const std::string& table) const;

    std::string dataRoot_;
    std::string path_;
    DTConnectionPtr connection_;
    // NO while the file's check waits for a lock another program held.
    bool checked_ = true;
    // Known once the connection is open: SQLite opened the file for reading only.
    bool readOnly_ = false;
    DTStorage storage_ = DTStorage::Writable;
    int transactionDepth_ = 0;
    // Per open transaction or savepoint, outermost first: the keepers of the
    // tables it wrote, and the failed write that ended it.
    struct Level {
        std::map<std::string, DTListKeeperPtr> keepers;
        std::optional<kv::Exception> failed;
        // A level of runUnstored: undoing it puts the lists back, and
        // nothing is read again from a file that never held its rows.
        bool listsOnly = false;
    };
    std::vector<Level> levels_;
    // Inside runUnstored (its depth), and what the lists hold unstored.
    int unstoredDepth_ = 0;
    DTStorage heldUnstored_ = DTStorage::Writable;
    int32_t nextUnstoredId_ = 1'000'000'000;
    // A write inside runUnstored: noted for its lists, the file untouched.
    bool writeUnstored(const std::string& table);
    // A run inside runUnstored: its lists kept, and put back when it raises.
    void runOnListsOnly(const std::function<void()>& work);
    // SQLite ended the transaction of the open runs by itself: every one of
    // them has ended with this failure.
    std::optional<kv::Exception> transactionLost_;
    struct WriteShape {
        std::string table;
        std::vector<std::string> columns;
        size_t rows = 1;
        // The content row's columns the text was last built or checked for.
        const std::vector<std::string>* rowColumns = nullptr;
        std::string sql;
    };
    WriteShape lastWrite_[3];  // insert, update, insert of several rows
};

using DTDataContextPtr = std::shared_ptr<DTDataContext>;
