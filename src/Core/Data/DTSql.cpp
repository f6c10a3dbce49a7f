/*
 * Runs and reports plain SQLite steps for the data context: execute runs SQL text on the
 * connection's handle and turns any failure into the exception built by executeFailure, while
 * reason formats a failed step's text and logFailure logs an exception's name and reason.
 */
#include "src/Core/Data/DTSql.h"

#include <sqlite3.h>

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTConnection.h"

namespace DTSql {

void logFailure(const kv::Exception& e) { kv::logError(e.name() + " " + e.reason()); }

std::string reason(int code, const std::string& message, const std::string& comment) {
    return "Sqlite Error Code: " + std::to_string(code) + ", Error Message: " + message + ", Comment: " + comment;
}

kv::Exception executeFailure(int code, const std::string& message) {
    return kv::Exception("SqliteCommandExecute", "Error Code " + std::to_string(code) + ", " + message);
}

void execute(DTConnection& connection, const std::string& sql) {
    char* message = nullptr;
    int rc = sqlite3_exec(connection.handle(), sql.c_str(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return;
    // The message is copied before sqlite3_free releases it. A null message becomes "unknown".
    std::string text = message ? message : "unknown";
    sqlite3_free(message);
    throw executeFailure(rc, text);
}

}  // namespace DTSql
