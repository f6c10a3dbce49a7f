// The file half of the data context: the one database file put in place,
// checked, set aside when it cannot be read, opened, and asked whether it
// can take writes now (read-only, full).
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

// Whether the file at `path` may be written by the process now (its
// permissions and the immutable mark, as the effective user).
bool fileTakesWrites(const std::string& path) { return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0; }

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
    DTConnectionPtr conn;
    try {
        conn = connection();
        if (transactionDepth_ > 0 || hasStatementUnderWay(*conn)) return storage_;
        // SQLite keeps a connection to a write-protected file read-only for
        // good: once the file takes writes again, a new one is opened.
        if (readOnly_ && fileTakesWrites(path_)) {
            closeConnection();
            conn = connection();
        }
    } catch (const kv::Exception& e) {
        logFailure(e);
        return storage_;
    }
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
                                DTSql::reason(SQLITE_BUSY, "the database file is held by another program", ""));
        }
        checked_ = true;
        if (!reason.empty()) prepare(false);
    }
    DTConnectionPtr opened;
    int rc = DTConnection::open(path_, opened);
    if (rc != SQLITE_OK) {
        throw kv::Exception("SqliteOpenConnection", DTSql::reason(rc, sqlite3_errstr(rc), ""));
    }
    sqlite3_busy_timeout(opened->handle(), busyTimeoutMilliseconds());
    addMissingColumns(*opened);
    // Known once the file has been read (as the columns were looked up): a
    // write-protected file, or a format this SQLite only reads.
    readOnly_ = sqlite3_db_readonly(opened->handle(), "main") == 1;
    if (readOnly_ || folderRefusesFiles(path_)) {
        // The file's rows can still be read and shown; what is new cannot be
        // kept, which the customer must know.
        if (storage_ != DTStorage::ReadOnly) kv::logWarning("the database file is read-only: nothing can be stored");
        storage_ = DTStorage::ReadOnly;
    }
    connection_ = std::move(opened);
    return connection_;
}

void DTDataContext::closeConnection() { connection_.reset(); }