// The data context's reads of a part of a table: a window of a long list's
// rows, and how many rows a list has, without reading the table whole.
#include <cstdint>
#include <string>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTSql.h"
#include "src/Core/Data/DTTables.h"

using DTSql::logFailure;

// Builds the WHERE clause with one "[column]=?" per Equal entry, joined by AND, and adds the _id
// bound after them. Column names are spliced into the SQL text rather than bound, so each must
// pass isPlainIdentifier, and a bad one raises before any SQL exists. Example: Equal {a, b},
// PastId set and Backwards give " WHERE [a]=? AND [b]=? AND [_id]<?".
std::string DTDataContext::whereOfSelection(const DTSelection& selection, bool withStart) {
    std::string where;
    for (const auto& [column, value] : selection.Equal) {
        (void)value;
        if (!DTTables::isPlainIdentifier(column)) {
            throw kv::Exception("SqliteCommandPrepare", "Sqlite Error Code: " + std::to_string(SQLITE_ERROR) +
                                                            ", Error Message: not a column name, Comment: ");
        }
        where += where.empty() ? " WHERE " : " AND ";
        where += "[" + column + "]=?";
    }
    // The count passes withStart false, so it counts the whole selection whatever row a window
    // starts past.
    if (withStart && selection.PastId) {
        where += where.empty() ? " WHERE " : " AND ";
        where += selection.Backwards ? "[_id]<?" : "[_id]>?";
    }
    return where;
}

// Must bind in the very order whereOfSelection placed its placeholders: the same Equal walk, then
// PastId. SQLite numbers parameters from 1.
void DTDataContext::bindSelection(sqlite3_stmt* statement, const DTSelection& selection, bool withStart) {
    int index = 1;
    for (const auto& [column, value] : selection.Equal) {
        (void)column;
        sqlite3_bind_int64(statement, index++, value);
    }
    if (withStart && selection.PastId) sqlite3_bind_int64(statement, index++, *selection.PastId);
    // Limit and Offset fill the " LIMIT ? OFFSET ?" that executeSelectOnTable appends after the
    // where, so they come last.
    if (withStart) {
        sqlite3_bind_int64(statement, index++, selection.Limit);
        sqlite3_bind_int64(statement, index++, selection.Offset);
    }
}

// The descending order goes with the "[_id]<?" bound: a backwards window takes the rows before
// PastId, nearest first.
DTCursorPtr DTDataContext::executeSelectOnTable(const std::string& table, const DTSelection& selection) {
    return openCursor(table,
                      "SELECT * FROM [" + table + "]" + whereOfSelection(selection, true) +
                          (selection.Backwards ? " ORDER BY [_id] DESC" : " ORDER BY [_id]") + " LIMIT ? OFFSET ?",
                      [&selection](sqlite3_stmt* statement) { bindSelection(statement, selection, true); });
}

// Returns the number of rows matching the selection, or -1 when any step fails, with the failure
// logged. The statement is released on both paths.
int64_t DTDataContext::executeCountOnTable(const std::string& table, const DTSelection& selection) {
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        checkTable(table, "");
        const std::string sql = "SELECT COUNT(*) FROM [" + table + "]" + whereOfSelection(selection, false);
        int rc = conn->cachedStatement(sql, &statement);
        if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, "");
        bindSelection(statement, selection, false);
        rc = sqlite3_step(statement);
        // COUNT(*) always yields a row, so anything other than SQLITE_ROW is a failure.
        if (rc != SQLITE_ROW) throw makeException("SqliteCommandSteping", rc, "");
        const int64_t count = sqlite3_column_int64(statement, 0);
        DTConnection::release(statement);
        return count;
    } catch (const kv::Exception& e) {
        DTConnection::release(statement);
        logFailure(e);
        return -1;
    }
}
