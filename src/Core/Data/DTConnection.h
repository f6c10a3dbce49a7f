#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>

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
    // after each use (each use binds every parameter). Answers the SQLite code.
    int cachedStatement(const std::string& sql, sqlite3_stmt** out);
    static void release(sqlite3_stmt* statement);

private:
    explicit DTConnection(sqlite3* db) : db_(db) {}

    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

using DTConnectionPtr = std::shared_ptr<DTConnection>;
