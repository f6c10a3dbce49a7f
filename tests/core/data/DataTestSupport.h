#pragma once

#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/Data/DTRepository.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

// An entity whose content values a test sets as it likes; its content row
// holds them in the dictionary's order.
class RowEntity : public DTEntity {
public:
    explicit RowEntity(kv::Dictionary values = {}) : values(std::move(values)) {}
    kv::Dictionary getContentValues() const override { return values; }
    const std::vector<std::string>* contentColumns() const override {
        std::vector<std::string> columns;
        for (const auto& [column, value] : values) columns.push_back(column);
        return &keptColumns(columns);
    }
    void writeContentRow(DTRowWriter& writer) const override {
        for (const auto& [column, value] : values) writer.putValue(value);
    }
    std::string toString() const override { return "row"; }
    kv::Dictionary values;

private:
    // A row's columns live as long as the program, as an entity class's
    // table does: the data context knows a command by their address.
    static const std::vector<std::string>& keptColumns(const std::vector<std::string>& columns) {
        static std::set<std::vector<std::string>> kept;
        return *kept.insert(columns).first;
    }
};

class OtherRowEntity : public RowEntity {};

// A repository over a table the test names.
class RowRepository : public DTRepository {
public:
    explicit RowRepository(std::string table) : table_(std::move(table)) {}
    std::string getTableName() const override { return table_; }
    void append(DTEntityPtr e) { items_.push_back(std::move(e)); }
    bool busy() const { return _isExchangeInProgress; }
    void setBusy(bool b) { _isExchangeInProgress = b; }

private:
    std::string table_;
};

// Reads the database file on a connection of its own, as another program would.
class Peek {
public:
    explicit Peek(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
    ~Peek() { sqlite3_close_v2(db_); }
    // The rows of a query, each column as text ("NULL" for null).
    std::vector<std::vector<std::string>> rows(const std::string& sql) const {
        std::vector<std::vector<std::string>> out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_) << " in " << sql;
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const unsigned char* t = sqlite3_column_text(st, i);
                row.push_back(t ? reinterpret_cast<const char*>(t) : "NULL");
            }
            out.push_back(row);
        }
        sqlite3_finalize(st);
        return out;
    }
    std::string scalar(const std::string& sql) const {
        auto r = rows(sql);
        return r.empty() || r[0].empty() ? "" : r[0][0];
    }

private:
    sqlite3* db_ = nullptr;
};

}  // namespace kvtest
