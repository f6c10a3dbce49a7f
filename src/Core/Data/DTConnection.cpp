#include "src/Core/Data/DTConnection.h"

namespace {
// Entities have a fixed set of columns, so a few dozen texts cover them all;
// the bound keeps a caller that builds unusual texts from growing the cache.
constexpr size_t kMaxCachedStatements = 64;
}  // namespace

int DTConnection::open(const std::string& path, std::shared_ptr<DTConnection>& out) {
    sqlite3* db = nullptr;
    // Only the main thread uses the connection, so SQLite's own per-call
    // locking is left out.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return rc;
    }
    sqlite3_extended_result_codes(db, 0);
    out.reset(new DTConnection(db));
    return SQLITE_OK;
}

DTConnection::~DTConnection() {
    for (auto& [sql, cached] : cache_) sqlite3_finalize(cached.statement);
    sqlite3_close_v2(db_);
}

std::string DTConnection::errorMessage() const {
    const char* msg = db_ ? sqlite3_errmsg(db_) : nullptr;
    return msg ? msg : "unknown";
}

int DTConnection::cachedStatement(const std::string& sql, sqlite3_stmt** out, DTBoundParameters** bound) {
    *out = nullptr;
    if (bound) *bound = nullptr;
    if (auto it = cache_.find(sql); it != cache_.end()) {
        *out = it->second.statement;
        // A caller that does not keep track binds as it likes.
        if (bound) {
            *bound = &it->second.bound;
        } else {
            it->second.bound.clear();
        }
        return SQLITE_OK;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                                nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(statement);
        return rc;
    }
    if (cache_.size() >= kMaxCachedStatements) {
        for (auto& [text, old] : cache_) sqlite3_finalize(old.statement);
        cache_.clear();
    }
    auto& cached = cache_.emplace(sql, Cached{statement, {}}).first->second;
    *out = statement;
    if (bound) *bound = &cached.bound;
    return SQLITE_OK;
}

void DTConnection::release(sqlite3_stmt* statement) {
    if (!statement) return;
    // The bindings stay: every write binds all of its parameters before it
    // steps, or knows which ones still hold their values, so clearing them
    // would only cost time on each of thousands of rows.
    sqlite3_reset(statement);
}
