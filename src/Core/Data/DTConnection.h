#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// What a parameter of a cached statement was last bound to, where the writer
// that binds it keeps track (the inserts of many rows): bindings outlive a
// reset, so a parameter that already holds its value is not bound again.
// The rows of one answer repeat the same account, type and empty notes in
// every command.
struct DTBoundParameter {
    enum class Kind : uint8_t { Unknown, Null, Integer, Real, EmptyText };
    Kind kind = Kind::Unknown;
    uint64_t bits = 0;
};
using DTBoundParameters = std::vector<DTBoundParameter>;

// One open SQLite connection with a small cache of prepared statements. The
// data context keeps one for its lifetime; a cursor shares it until finished.
class DTConnection {
public:
    // Opens an existing database for reading and writing; never creates a file.
    // Answers the SQLite result code; `out` is set on success only.
    static int open(const std::string& path, std::shared_ptr<DTConnection>& out);

    ~DTConnection();
    DTConnection(const DTConnection&) = delete;
    DTConnection& operator=(const DTConnection&) = delete;

    sqlite3* handle() const { return db_; }
    // The connection's current error text; "unknown" when there is none.
    std::string errorMessage() const;

    // A prepared statement for the text, kept for reuse and reset by `release`
    // after each use (each use binds every parameter, or keeps track of what
    // it left bound in `bound`). Answers the SQLite code. `bound`, when
    // asked for, is the statement's own record (empty for a new statement),
    // valid until the next call.
    int cachedStatement(const std::string& sql, sqlite3_stmt** out, DTBoundParameters** bound = nullptr);
    static void release(sqlite3_stmt* statement);

private:
    explicit DTConnection(sqlite3* db) : db_(db) {}

    sqlite3* db_;
    struct Cached {
        sqlite3_stmt* statement;
        DTBoundParameters bound;
    };
    std::unordered_map<std::string, Cached> cache_;
};

using DTConnectionPtr = std::shared_ptr<DTConnection>;
