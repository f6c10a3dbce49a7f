// What the local database holds, read straight from its file.
#pragma once

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "src/Core/Data/DTDataContext.h"

namespace flowtest {

// Rows of every table of the local database, by table.
inline std::map<std::string, int> rowCounts() {
    std::map<std::string, int> counts;
    sqlite3* db = nullptr;
    if (sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db) != SQLITE_OK) return counts;
    std::vector<std::string> tables;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'", -1,
                       &list, nullptr);
    while (list && sqlite3_step(list) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (const auto& table : tables) {
        sqlite3_stmt* count = nullptr;
        sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + table + "\"").c_str(), -1, &count, nullptr);
        if (count && sqlite3_step(count) == SQLITE_ROW) counts[table] = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
    }
    sqlite3_close(db);
    return counts;
}

// Runs one statement on the local database file; whether it went through.
inline bool execute(const std::string& sql) {
    sqlite3* db = nullptr;
    bool done = sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db) == SQLITE_OK &&
                sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

}  // namespace flowtest
