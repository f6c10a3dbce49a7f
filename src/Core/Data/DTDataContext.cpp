#include "src/Core/Data/DTDataContext.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTSql.h"
#include "src/Core/Data/DTTables.h"

namespace fs = std::filesystem;
using DTSql::execute;
using DTSql::executeFailure;
using DTSql::logFailure;

namespace {

std::mutex classMutex;
std::shared_ptr<DTDataContext> instance;

// The parameter of the row id in UPDATE and DELETE; no column has this name.
constexpr const char* kRowIdParameter = ":kv_rowid";

// The rows of one INSERT when many are written: SQLite's work per command
// (starting it, ending it, keeping the table's row counter) is then shared
// by that many rows, which makes a long answer's rows several times cheaper
// to write; more rows to a command gain little.
constexpr size_t kRowsPerCommand = 32;

std::string sqliteReason(int code, const std::string& message, const std::string& comment) {
    return "Sqlite Error Code: " + std::to_string(code) + ", Error Message: " + message + ", Comment: " + comment;
}

void checkColumns(const std::vector<std::string>& columns, const std::string& comment) {
    for (const auto& column : columns) {
        if (!DTTables::isPlainIdentifier(column)) {
            throw kv::Exception("SqliteCommandPrepare", sqliteReason(SQLITE_ERROR, "not a column name", comment));
        }
    }
}

// Gives a file made from an older seed the columns added since, empty. A
// column that cannot be added is logged; the writes that name it then fail
// and say so, as any failed write does.
void addMissingColumns(DTConnection& connection) {
    for (const auto& added : DTTables::addedColumns()) {
        const std::string table = std::string("[") + added.table + "]";
        sqlite3_stmt* info = nullptr;
        if (sqlite3_prepare_v2(connection.handle(), ("PRAGMA table_info(" + table + ")").c_str(), -1, &info, nullptr) !=
            SQLITE_OK) {
            sqlite3_finalize(info);
            continue;
        }
        bool present = false;
        while (!present && sqlite3_step(info) == SQLITE_ROW) {
            const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            present = name && std::string(name) == added.column;
        }
        sqlite3_finalize(info);
        if (present) continue;
        try {
            execute(connection, "ALTER TABLE " + table + " ADD COLUMN [" + added.column + "] " + added.type);
            kv::logInfo(std::string("the table ") + added.table + " gained the column " + added.column);
        } catch (const kv::Exception& e) {
            kv::logError(e.name() + " " + e.reason());
        }
    }
}

double busyTimeoutSeconds = 3.0;

int busyTimeoutMilliseconds() { return static_cast<int>(busyTimeoutSeconds * 1000); }

bool isLock(int rc) { return (rc & 0xFF) == SQLITE_BUSY || (rc & 0xFF) == SQLITE_LOCKED; }

// What a file held by another program for longer than the wait answers: it
// says nothing of the file itself.
constexpr const char* kHeldElsewhere = "held";

// Why the file at `path` cannot serve as the database; "" when it can, and
// kHeldElsewhere when another program kept it locked for the whole wait. It
// must open for writing, pass SQLite's quick check and hold every table.
std::string unusableReason(const std::string& path) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(db, sqlite3_close_v2);
    if (rc != SQLITE_OK) return std::string("it cannot be opened: ") + sqlite3_errstr(rc);
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds());
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalizer(check, sqlite3_finalize);
    if (isLock(rc)) return kHeldElsewhere;
    if (rc != SQLITE_OK) return "it cannot be read: " + std::string(sqlite3_errmsg(db));
    rc = sqlite3_step(check);
    if (isLock(rc)) return kHeldElsewhere;
    if (rc != SQLITE_ROW) return "it cannot be read: " + std::string(sqlite3_errmsg(db));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!verdict || std::string(verdict) != "ok") return "it is damaged";
    finalizer.reset();
    // A file that reads but cannot be written (write-protected, or in a
    // format this SQLite only reads) serves: it is kept, and what it holds
    // is shown.
    for (const auto& table : DTTables::all()) {
        sqlite3_stmt* find = nullptr;
        sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", -1, &find, nullptr);
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> done(find, sqlite3_finalize);
        if (!find) return "it cannot be read: " + std::string(sqlite3_errmsg(db));
        sqlite3_bind_text(find, 1, table.c_str(), -1, SQLITE_STATIC);
        if (sqlite3_step(find) != SQLITE_ROW) return "it holds no table " + table;
    }
    return "";
}

// Whether the folder of the file at `path` takes no new file, so a write
// could not make its journal.
bool folderRefusesFiles(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    // As the effective user: the one the files are opened as.
    return ::faccessat(AT_FDCWD, folder.empty() ? "." : folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0;
}

// Whether a write on the connection fails for want of space. One is made
// and undone: the header's user version set to the number it holds writes
// the journal, and the rollback leaves the file as it was. A lock another
// program holds is not waited for (that is no answer either way).
bool wantsSpace(DTConnection& connection) {
    sqlite3* db = connection.handle();
    sqlite3_busy_timeout(db, 0);
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* read = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(read);
        const int version = rc == SQLITE_ROW ? sqlite3_column_int(read, 0) : 0;
        sqlite3_finalize(read);
        if (rc == SQLITE_ROW) {
            rc = sqlite3_exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str(), nullptr, nullptr,
                              nullptr);
        }
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(db, busyTimeoutMilliseconds());
    return (rc & 0xFF) == SQLITE_FULL;
}

// Whether a statement of the connection has begun and not ended (a cursor
// open on a table): a transaction begun and undone now could cut it short.
bool hasStatementUnderWay(DTConnection& connection) {
    for (sqlite3_stmt* at = sqlite3_next_stmt(connection.handle(), nullptr); at;
         at = sqlite3_next_stmt(connection.handle(), at)) {
        if (sqlite3_stmt_busy(at)) return true;
    }
    return false;
}

// The preferences' mark of a damaged database set aside that the customer
// has not been told of yet.
constexpr const char* kSetAsideNoticeKey = "DatabaseSetAside";

}  // namespace

DTDataContext::DTDataContext(std::string dataRoot) : dataRoot_(std::move(dataRoot)), path_(currentDatabasePath()) {}

DTDataContext::~DTDataContext() = default;

std::string DTDataContext::currentDatabasePath() {
    return kv::files::join(kv::Paths::documentsDirectory(), databaseName());
}

std::shared_ptr<DTDataContext> DTDataContext::Current() {
    std::lock_guard lock(classMutex);
    if (instance && kv::Paths::isDataRoot(instance->dataRoot_)) return instance;
    std::string root = kv::Paths::dataRoot();
    if (!instance || instance->dataRoot_ != root) {
        if (instance) instance->closeConnection();
        instance.reset(new DTDataContext(root));
        prepare(false);
    }
    return instance;
}

void DTDataContext::forgetUnstored() {
    std::lock_guard lock(classMutex);
    if (instance) instance->heldUnstored_ = DTStorage::Writable;
}

bool DTDataContext::recreate() {
    {
        std::lock_guard lock(classMutex);
        if (instance) {
            instance->closeConnection();
            instance.reset();
        }
    }
    return prepare(true);
}

bool DTDataContext::prepare(bool recreate) {
    try {
        std::string path = currentDatabasePath();
        std::string seed = kv::Bundle::pathForResource("kelvad", "db");
        std::error_code ec;
        if (fs::exists(fs::symlink_status(path, ec))) {
            if (!recreate) {
                const std::string reason = unusableReason(path);
                if (instance) instance->checked_ = reason != kHeldElsewhere;
                if (reason.empty()) return true;
                if (reason == kHeldElsewhere) {
                    // A lock is no damage: the file stays, and is checked at its next use.
                    kv::logWarning("the database file is held by another program; it is kept and checked later");
                    return true;
                }
                // Nothing can be read of it: it is kept beside for a look,
                // and the customer is told that the records which guarded
                // a repeat of a transfer went with it.
                const std::string aside = kv::files::setAside(path);
                if (aside.empty()) throw kv::Exception("DatabaseFileRecreate", "the database file: " + reason);
                kv::logError("DatabaseFileRecreate, the database file: " + reason + "; set aside as " + aside +
                             ", recreated from the seed");
                kv::UserDefaults::Current().setObject(kSetAsideNoticeKey, kv::Value(true));
            } else {
                fs::remove(path, ec);
                if (ec) throw kv::Exception("DatabaseFileRecreate", ec.message());
            }
        }
        // A journal left beside a missing or removed database would be played
        // back into the fresh copy, so the journal files go too.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            fs::remove(path + suffix, ec);
            if (ec) throw kv::Exception("DatabaseFileRecreate", ec.message());
        }
        if (seed.empty()) {
            throw kv::Exception("DatabaseFileCopyFail",
                                "the seed database " + databaseName() + " is not in the bundle");
        }
        // Copied under another name first, so a half-copied file never
        // stands at the database path.
        std::string partial = path + ".partial";
        fs::copy_file(seed, partial, fs::copy_options::overwrite_existing, ec);
        if (!ec && !kv::files::makePrivate(partial)) ec = std::error_code(errno, std::generic_category());
        if (!ec) fs::rename(partial, path, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(partial, ignored);
            throw kv::Exception("DatabaseFileCopyFail", ec.message());
        }
        // Checked once: a seed that cannot serve is not copied again and again.
        if (const std::string reason = unusableReason(path); !reason.empty()) {
            throw kv::Exception("DatabaseFileCopyFail", "the seed database: " + reason);
        }
        return true;
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + ", " + e.reason());
        return false;
    }
}

bool DTDataContext::takeSetAsideNotice() {
    auto& defaults = kv::UserDefaults::Current();
    if (defaults.objectForKey(kSetAsideNoticeKey).isNone()) return false;
    defaults.removeObject(kSetAsideNoticeKey);
    return true;
}

DTStorage DTDataContext::storage() {
    if (heldUnstored_ != DTStorage::Writable) return heldUnstored_;
    DTConnectionPtr conn;
    try {
        conn = connection();
    } catch (const kv::Exception& e) {
        logFailure(e);
        return storage_;
    }
    if (transactionDepth_ > 0 || hasStatementUnderWay(*conn)) return storage_;
    const DTStorage was = storage_;
    storage_ = readOnly_ || folderRefusesFiles(path_) ? DTStorage::ReadOnly
               : wantsSpace(*conn)                    ? DTStorage::Full
                                                      : DTStorage::Writable;
    if (storage_ == DTStorage::Full && was != DTStorage::Full) {
        kv::logWarning("the storage of the database file is full: nothing can be stored");
    }
    return storage_;
}

void DTDataContext::setBusyTimeout(double seconds) { busyTimeoutSeconds = std::max(0.0, seconds); }

double DTDataContext::busyTimeout() { return busyTimeoutSeconds; }

bool DTDataContext::isReadableNow() {
    try {
        auto conn = connection();
        sqlite3_stmt* read = nullptr;
        int rc = sqlite3_prepare_v2(conn->handle(), "SELECT count(*) FROM sqlite_master", -1, &read, nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_step(read);
        sqlite3_finalize(read);
        if (rc == SQLITE_ROW) return true;
        throw makeException("SqliteCommandSteping", rc, "(ReadCheck)");
    } catch (const kv::Exception& e) {
        logFailure(e);
        return false;
    }
}

DTConnectionPtr DTDataContext::connection() {
    if (connection_) return connection_;
    if (!checked_) {
        // Held by another program when the context was made: checked now,
        // and set aside only if it is really damaged.
        const std::string reason = unusableReason(path_);
        if (reason == kHeldElsewhere) {
            throw kv::Exception("SqliteOpenConnection",
                                sqliteReason(SQLITE_BUSY, "the database file is held by another program", ""));
        }
        checked_ = true;
        if (!reason.empty()) prepare(false);
    }
    DTConnectionPtr opened;
    int rc = DTConnection::open(path_, opened);
    if (rc != SQLITE_OK) {
        throw kv::Exception("SqliteOpenConnection", sqliteReason(rc, sqlite3_errstr(rc), ""));
    }
    sqlite3_busy_timeout(opened->handle(), busyTimeoutMilliseconds());
    addMissingColumns(*opened);
    // Known once the file has been read (as the columns were looked up): a
    // write-protected file, or a format this SQLite only reads.
    readOnly_ = sqlite3_db_readonly(opened->handle(), "main") == 1;
    if (readOnly_ || folderRefusesFiles(path_)) {
        // The file's rows can still be read and shown; what is new cannot be
        // kept, which the customer must know.
        storage_ = DTStorage::ReadOnly;
        kv::logWarning("the database file is read-only: nothing can be stored");
    }
    connection_ = std::move(opened);
    return connection_;
}

void DTDataContext::closeConnection() { connection_.reset(); }

kv::Exception DTDataContext::makeException(const std::string& name, int code, const std::string& comment) const {
    std::string message = connection_ ? connection_->errorMessage() : "unknown";
    return kv::Exception(name, sqliteReason(code, message, comment));
}

void DTDataContext::checkTable(const std::string& table, const char* comment) const {
    if (!DTTables::isKnown(table)) {
        throw kv::Exception("SqliteCommandPrepare", sqliteReason(SQLITE_ERROR, "no such table: " + table, comment));
    }
}

void DTDataContext::checkTableToDelete(const std::string& table) const {
    // The deletes report every failure as a failed execute, an unknown table too.
    if (!DTTables::isKnown(table)) throw executeFailure(SQLITE_ERROR, "no such table: " + table);
}

std::string DTDataContext::buildInsertCommandForTable(const std::string& table,
                                                      const std::vector<std::string>& columns) {
    std::string names;
    std::string parameters;
    for (const auto& column : columns) {
        names += "[" + column + "],";
        parameters += ":" + column + ",";
    }
    if (!names.empty()) names.pop_back();
    if (!parameters.empty()) parameters.pop_back();
    return "INSERT INTO [" + table + "] (" + names + ") VALUES (" + parameters + ")";
}

std::string DTDataContext::buildInsertCommandForTableRows(const std::string& table,
                                                          const std::vector<std::string>& columns, size_t rows) {
    std::string names;
    for (const auto& column : columns) names += "[" + column + "],";
    if (!names.empty()) names.pop_back();
    // Positional parameters: a named one would stand for the same value in every row.
    std::string row = "(";
    for (size_t i = 0; i < columns.size(); ++i) row += i == 0 ? "?" : ",?";
    row += ")";
    std::string sql = "INSERT INTO [" + table + "] (" + names + ") VALUES ";
    for (size_t i = 0; i < rows; ++i) {
        if (i > 0) sql += ",";
        sql += row;
    }
    return sql;
}

std::string DTDataContext::buildUpdateCommandForTable(const std::string& table,
                                                      const std::vector<std::string>& columns) {
    std::string assignments;
    for (const auto& column : columns) assignments += "[" + column + "]=:" + column + ",";
    if (!assignments.empty()) assignments.pop_back();
    return "UPDATE [" + table + "] SET " + assignments + " WHERE ([_id]=" + kRowIdParameter + ")";
}

std::string DTDataContext::buildDeleteCommandForTable(const std::string& table) {
    return "DELETE FROM [" + table + "] WHERE ([_id]=" + kRowIdParameter + ")";
}

void DTDataContext::bindArgument(const kv::Value& value, int index, sqlite3_stmt* statement) {
    using Kind = kv::Value::Kind;
    switch (value.kind()) {
        case Kind::None: sqlite3_bind_null(statement, index); break;
        // A value handed on by itself may go before the step: its texts
        // and bytes are copied (an entity's own texts are bound in place,
        // through putText).
        case Kind::Bytes: {
            const auto& bytes = value.bytes();
            sqlite3_bind_blob(statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                              static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case Kind::Date: sqlite3_bind_double(statement, index, value.asDate().timeIntervalSince1970()); break;
        case Kind::Bool: sqlite3_bind_int64(statement, index, value.asBool() ? 1 : 0); break;
        case Kind::Integer: sqlite3_bind_int64(statement, index, value.asInteger()); break;
        case Kind::Real: sqlite3_bind_double(statement, index, value.asReal()); break;
        case Kind::Decimal:
            // Amounts are stored as doubles.
            sqlite3_bind_double(statement, index, value.asDecimal().toDouble());
            break;
        case Kind::Char: {
            std::string number = std::to_string(static_cast<unsigned>(value.asChar()));
            sqlite3_bind_text(statement, index, number.c_str(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
            break;
        }
        case Kind::Text: {
            const std::string& text = value.asText();
            sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string text = value.isObject() ? value.object()->toString() : value.toString();
            sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

const std::string& DTDataContext::rowCommand(Write write, const std::string& table,
                                             const std::vector<std::string>& columns, const char* comment,
                                             size_t rows) {
    WriteShape& last = lastWrite_[write == Write::Update ? 1 : rows > 1 ? 2 : 0];
    if (!last.sql.empty() && last.table == table && last.rows == rows &&
        (last.rowColumns == &columns || last.columns == columns)) {
        last.rowColumns = &columns;
        return last.sql;
    }
    checkTable(table, comment);
    last.columns = columns;
    last.rowColumns = nullptr;
    last.sql.clear();
    checkColumns(last.columns, comment);
    if (write == Write::Update) {
        last.sql = buildUpdateCommandForTable(table, last.columns);
    } else {
        last.sql = rows > 1 ? buildInsertCommandForTableRows(table, last.columns, rows)
                            : buildInsertCommandForTable(table, last.columns);
    }
    last.table = table;
    last.rows = rows;
    last.rowColumns = &columns;
    return last.sql;
}

namespace {

[[noreturn]] void invalidBinding() {
    throw kv::Exception("SqliteInvalidBinding", "binding count not correct for supplied arguments");
}

}  // namespace

// Binds the values an entity writes to the parameters of a command, by
// position from the first one given. With a record of what the parameters
// hold (`known`), a parameter that already holds its value is not bound
// again, and every binding made is noted there.
class DTDataContext::Binder final : public DTRowWriter {
public:
    using Kind = DTBoundParameter::Kind;
    Binder(sqlite3_stmt* statement, int first, DTBoundParameters* known = nullptr)
        : statement_(statement), next_(first) {
        if (known && first >= 1 && static_cast<size_t>(first) <= known->size()) {
            known_ = known->data() + (first - 1);
            knownEnd_ = known->data() + known->size();
        }
    }
    void putNull() override {
        DTBoundParameter* k = slot();
        if (holds(k, Kind::Null, 0)) return;
        note(k, sqlite3_bind_null(statement_, next_), Kind::Null, 0);
    }
    void putInteger(int64_t value) override {
        DTBoundParameter* k = slot();
        const auto bits = static_cast<uint64_t>(value);
        if (holds(k, Kind::Integer, bits)) return;
        note(k, sqlite3_bind_int64(statement_, next_, value), Kind::Integer, bits);
    }
    void putAmount(const kv::Decimal& value) override { putReal(value.toDouble()); }
    void putDate(kv::Date value) override { putReal(value.timeIntervalSince1970()); }
    void putText(std::string_view text, bool kept) override {
        DTBoundParameter* k = slot();
        if (text.empty()) {
            if (holds(k, Kind::EmptyText, 0)) return;
            note(k, sqlite3_bind_text(statement_, next_, "", 0, SQLITE_STATIC), Kind::EmptyText, 0);
            return;
        }
        note(k,
             sqlite3_bind_text(statement_, next_, text.data(), static_cast<int>(text.size()),
                               kept ? SQLITE_STATIC : SQLITE_TRANSIENT),
             Kind::Unknown, 0);
    }
    void putValue(const kv::Value& value) override {
        if (DTBoundParameter* k = slot()) *k = {};
        bindArgument(value, next_++, statement_);
    }
    int next() const { return next_; }

private:
    void putReal(double value) {
        DTBoundParameter* k = slot();
        const auto bits = std::bit_cast<uint64_t>(value);
        if (holds(k, Kind::Real, bits)) return;
        note(k, sqlite3_bind_double(statement_, next_, value), Kind::Real, bits);
    }
    // The record of the next parameter, none when nothing is kept for it.
    DTBoundParameter* slot() { return known_ < knownEnd_ ? known_++ : nullptr; }
    // Whether the parameter already holds this value (it is passed then).
    bool holds(const DTBoundParameter* k, Kind kind, uint64_t bits) {
        if (!k || k->kind != kind || k->bits != bits) return false;
        ++next_;
        return true;
    }
    // Notes what the parameter holds after a bind that answered `rc`, and
    // passes it.
    void note(DTBoundParameter* k, int rc, Kind kind, uint64_t bits) {
        if (k) *k = rc == SQLITE_OK ? DTBoundParameter{kind, bits} : DTBoundParameter{};
        ++next_;
    }

    sqlite3_stmt* statement_;
    int next_;
    DTBoundParameter* known_ = nullptr;
    DTBoundParameter* knownEnd_ = nullptr;
};

void DTDataContext::bindRow(sqlite3_stmt* statement, const DTEntity& entity, const std::vector<std::string>& columns,
                            int first, DTBoundParameters* known) {
    Binder binder(statement, first, known);
    entity.writeContentRow(binder);
    if (binder.next() - first != static_cast<int>(columns.size())) invalidBinding();
}

DTCursorPtr DTDataContext::executeSelectOnTable(const std::string& table) {
    return openCursor(table, "SELECT * FROM [" + table + "]", [](sqlite3_stmt*) {});
}

std::optional<bool> DTDataContext::holdsRowsIn(const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        checkTable(table, "");
        const std::string sql = "SELECT 1 FROM [" + table + "] LIMIT 1";
        int rc = sqlite3_prepare_v2(conn->handle(), sql.c_str(), -1, &statement, nullptr);
        if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, "");
        rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw makeException("SqliteCommandSteping", rc, "");
    } catch (const kv::Exception& e) {
        sqlite3_finalize(statement);
        logFailure(e);
        return std::nullopt;
    }
}

DTCursorPtr DTDataContext::openCursor(const std::string& table, const std::string& sql,
                                      const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        checkTable(table, "");
        int rc = sqlite3_prepare_v2(conn->handle(), sql.c_str(), -1, &statement, nullptr);
        if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, "");
        bind(statement);
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return std::make_shared<DTCursor>(conn, statement);
        if (rc != SQLITE_DONE) throw makeException("SqliteCommandSteping", rc, "");
        sqlite3_finalize(statement);
        return nullptr;
    } catch (const kv::Exception& e) {
        sqlite3_finalize(statement);
        logFailure(e);
        return nullptr;
    }
}

bool DTDataContext::runWrite(Write write, const std::string& table, const DTEntity& entity, int32_t* newId) {
    // Insert and update name their failures after the step that failed; the
    // delete calls every failure a failed execute.
    const bool isDelete = write == Write::Delete;
    const char* comment = write == Write::Insert ? "(InsertCommand)" : "";
    const char* stepComment = write == Write::Insert ? "(InsertCommand)" : "(UpdateCommand)";
    if (unstoredDepth_ > 0) {
        if (!writeUnstored(table)) return false;
        if (newId) *newId = nextUnstoredId_++;
        return true;
    }
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        noteWrite(table);
        auto failure = [&](const char* name, int rc, const char* why) {
            return isDelete ? executeFailure(rc, conn->errorMessage()) : makeException(name, rc, why);
        };
        std::string sql;
        const std::string* command = &sql;
        const std::vector<std::string>* columns = nullptr;
        if (isDelete) {
            checkTableToDelete(table);
            sql = buildDeleteCommandForTable(table);
        } else {
            columns = entity.contentColumns();
            if (!columns) DTMustOverrideMethod();
            command = &rowCommand(write, table, *columns, comment);
        }
        int rc = conn->cachedStatement(*command, &statement);
        if (rc != SQLITE_OK) throw failure("SqliteCommandPrepare", rc, comment);
        // The values are bound by position (the row id last); the entity's
        // texts stay in place until the statement is released.
        if (!isDelete) {
            const int rowIdParameters = write == Write::Update ? 1 : 0;
            if (sqlite3_bind_parameter_count(statement) != static_cast<int>(columns->size()) + rowIdParameters) {
                invalidBinding();
            }
            bindRow(statement, entity, *columns, 1);
        }
        // An insert has no row id to bind.
        if (write != Write::Insert) {
            if (int rowId = sqlite3_bind_parameter_index(statement, kRowIdParameter); rowId > 0) {
                sqlite3_bind_int64(statement, rowId, entity.Id());
            }
        }
        rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) throw failure("SqliteCommandSteping", rc, stepComment);
        // The id of the row this connection just wrote; a later row of
        // another writer cannot be taken for it.
        if (newId) *newId = static_cast<int32_t>(sqlite3_last_insert_rowid(conn->handle()));
        DTConnection::release(statement);
        return true;
    } catch (const kv::Exception& e) {
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        return false;
    }
}

bool DTDataContext::executeInsertOnTable(const std::string& table, DTEntity& entity) {
    int32_t id = -1;
    if (!runWrite(Write::Insert, table, entity, &id)) return false;
    entity.setId(id);
    return true;
}

size_t DTDataContext::executeInsertsOnTable(const std::string& table, const std::vector<DTEntity*>& entities) {
    if (unstoredDepth_ > 0) {
        if (!writeUnstored(table)) return 0;
        for (DTEntity* entity : entities) entity->setId(nextUnstoredId_++);
        return entities.size();
    }
    bool failed = false;
    size_t written = insertInCommandsOfRows(table, entities, failed);
    // The rest, fewer than a command's rows, one at a time.
    while (!failed && written < entities.size() && executeInsertOnTable(table, *entities[written])) ++written;
    return written;
}

size_t DTDataContext::insertInCommandsOfRows(const std::string& table, const std::vector<DTEntity*>& entities,
                                             bool& failed) {
    size_t written = 0;
    sqlite3_stmt* statement = nullptr;
    DTBoundParameters* known = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        noteWrite(table);
        for (;;) {
            const size_t left = entities.size() - written;
            if (left < 2) break;
            const std::vector<std::string>* columns = entities[written]->contentColumns();
            if (!columns) DTMustOverrideMethod();
            if (columns->empty()) break;
            // SQLite caps the parameters of one command.
            const size_t most =
                static_cast<size_t>(sqlite3_limit(conn->handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1)) / columns->size();
            const size_t count = std::min(kRowsPerCommand, most);
            if (count < 2 || left < count) break;
            for (size_t i = 1; i < count; ++i) {
                const std::vector<std::string>* own = entities[written + i]->contentColumns();
                if (!own) DTMustOverrideMethod();
                // Rows of other columns are left to the one-at-a-time writes.
                if (own != columns && *own != *columns) return written;
            }
            const char* comment = "(InsertCommand)";
            int rc =
                conn->cachedStatement(rowCommand(Write::Insert, table, *columns, comment, count), &statement, &known);
            if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, comment);
            const int parameters = sqlite3_bind_parameter_count(statement);
            if (parameters != static_cast<int>(count * columns->size())) invalidBinding();
            known->resize(static_cast<size_t>(parameters));
            // The entities' texts are bound in place: they stay unchanged
            // until the command has run. The account, type and empty notes
            // that every row of an answer repeats stay bound from the
            // command before.
            const int width = static_cast<int>(columns->size());
            for (size_t i = 0; i < count; ++i) {
                bindRow(statement, *entities[written + i], *columns, 1 + static_cast<int>(i) * width, known);
            }
            rc = sqlite3_step(statement);
            if (rc != SQLITE_DONE) throw makeException("SqliteCommandSteping", rc, comment);
            // The rows of one INSERT take consecutive ids, the last one's
            // known; the tables have no triggers that add rows in between.
            const int64_t last = sqlite3_last_insert_rowid(conn->handle());
            for (size_t i = 0; i < count; ++i) {
                entities[written + i]->setId(static_cast<int32_t>(last - static_cast<int64_t>(count - 1 - i)));
            }
            DTConnection::release(statement);
            statement = nullptr;
            written += count;
        }
    } catch (const kv::Exception& e) {
        // A failed command has written none of its rows, and what its
        // parameters hold is no longer known.
        if (known) known->clear();
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        failed = true;
    }
    return written;
}

bool DTDataContext::executeUpdateOnTable(const std::string& table, const DTEntity& entity) {
    return runWrite(Write::Update, table, entity);
}

bool DTDataContext::executeDeleteOnTable(const std::string& table, const DTEntity& entity) {
    if (entity.Id() == -1) return false;
    return runWrite(Write::Delete, table, entity);
}

bool DTDataContext::executeDeletesOnTable(const std::string& table, const std::vector<const DTEntity*>& entities) {
    if (entities.empty()) return true;
    // The ids of one answer's rows run without a gap, as a rule (they were
    // written many to a command): such a run goes as its two ends, which
    // spares SQLite a table of every id. Any other set goes as one bound
    // text, a JSON array, whatever the number: one statement either way, and
    // no cap on the parameters of a command.
    int64_t low = INT64_MAX;
    int64_t high = INT64_MIN;
    for (const DTEntity* entity : entities) {
        if (entity->Id() == -1) return false;
        low = std::min<int64_t>(low, entity->Id());
        high = std::max<int64_t>(high, entity->Id());
    }
    if (unstoredDepth_ > 0) return writeUnstored(table);
    bool run = high - low + 1 == static_cast<int64_t>(entities.size());
    if (run) {
        // As many ids as the span holds: a run exactly when none repeats.
        std::vector<bool> seen(entities.size());
        for (const DTEntity* entity : entities) {
            auto at = static_cast<size_t>(entity->Id() - low);
            if (seen[at]) {
                run = false;
                break;
            }
            seen[at] = true;
        }
    }
    std::string ids;
    if (!run) {
        ids = "[";
        ids.reserve(entities.size() * 8 + 2);
        for (const DTEntity* entity : entities) {
            if (ids.size() > 1) ids += ',';
            ids += std::to_string(entity->Id());
        }
        ids += ']';
    }
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        checkTableToDelete(table);
        noteWrite(table);
        const std::string sql = run ? "DELETE FROM [" + table + "] WHERE [_id] BETWEEN ? AND ?"
                                    : "DELETE FROM [" + table + "] WHERE [_id] IN (SELECT value FROM json_each(?))";
        int rc = conn->cachedStatement(sql, &statement);
        if (rc != SQLITE_OK) throw executeFailure(rc, conn->errorMessage());
        if (run) {
            sqlite3_bind_int64(statement, 1, low);
            sqlite3_bind_int64(statement, 2, high);
        } else {
            sqlite3_bind_text(statement, 1, ids.data(), static_cast<int>(ids.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) throw executeFailure(rc, conn->errorMessage());
        DTConnection::release(statement);
        return true;
    } catch (const kv::Exception& e) {
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        return false;
    }
}

bool DTDataContext::executeDeleteOnTable(const std::string& table) {
    if (unstoredDepth_ > 0) return writeUnstored(table);
    try {
        auto conn = connection();
        admitWrite(*conn);
        checkTableToDelete(table);
        noteWrite(table);
        execute(*conn, "DELETE FROM [" + table + "]");
        return true;
    } catch (const kv::Exception& e) {
        if (noteFailedWrite(e)) logFailure(e);
        return false;
    }
}
