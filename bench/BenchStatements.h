#pragma once
// The statements the store benchmarks share: decoded deposit- and
// card-statement answers, and the floor they are held against, plain
// prepared INSERTs of 32 statement rows each in one transaction.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DODepositStatements.h"

namespace benchsupport {

constexpr int kStatementLines = 10000;

// A deposit statement answer of `lines` lines, one a minute, newest first.
inline std::shared_ptr<DODepositStatements> statementAnswer(int lines) {
    auto a = std::make_shared<DODepositStatements>();
    a->setSuccess(true);
    std::vector<std::shared_ptr<DODepositStatement>> list;
    list.reserve(static_cast<size_t>(lines));
    double balance = 250000000;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_shared<DODepositStatement>();
        const double change = (i % 3 == 0 ? -1 : 1) * (10000.0 + (i * 7919) % 900000);
        balance -= change;
        line->setBalance(change);
        line->setAvailableBalance(balance);
        line->setTransactionDate(kv::Date::fromMilliseconds(1700000000000 - int64_t(i) * 60000 + i % 1000));
        line->setDescription("Transfer " + std::to_string(i));
        list.push_back(line);
    }
    a->setStatements(list);
    return a;
}

// A card statement answer of `lines` lines, one a minute, newest first.
inline std::shared_ptr<DOCardStatements> cardStatementAnswer(int lines) {
    auto a = std::make_shared<DOCardStatements>();
    a->setSuccess(true);
    std::vector<std::shared_ptr<DOCardStatement>> list;
    list.reserve(static_cast<size_t>(lines));
    double balance = 25000000;
    for (int i = 0; i < lines; ++i) {
        auto line = std::make_shared<DOCardStatement>();
        const double change = (i % 3 == 0 ? -1 : 1) * (1000.0 + (i * 7919) % 90000);
        balance -= change;
        line->setAmount(change);
        line->setBalance(balance);
        line->setTransactionDate(kv::Date::fromMilliseconds(1700000000000 - int64_t(i) * 60000 + i % 1000));
        list.push_back(line);
    }
    a->setCardStatements(list);
    return a;
}

// A connection to the database file as the app's data context opens its
// own: for writing, without SQLite's per-call locking (one thread uses it),
// the same busy timeout; none on failure.
inline sqlite3* openLikeTheApp(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, 3000);
    return db;
}

// The values of one statement row, in the order of the plain INSERT.
struct PlainStatementRow {
    int64_t account;
    int64_t type;
    double change;
    double balance;
    double committedAt;
};

// The fair floor of a store, on a connection opened as the app's
// (openLikeTheApp): in one transaction, optionally the rows of an
// account deleted first in one statement, then every line inserted through
// prepared INSERTs of 32 rows each (the rest through a one-row INSERT), on
// the same table and connection settings the app uses; `rowOf(line)` gives a
// line's values. False when a step failed.
template <class Lines, class RowOf>
bool insertPlainStatementRows(sqlite3* db, const Lines& lines, RowOf rowOf, int64_t deleteAccount = -1) {
    constexpr size_t kRows = 32;
    constexpr int kColumns = 7;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (deleteAccount >= 0) {
        sqlite3_stmt* del = nullptr;
        sqlite3_prepare_v2(db, "DELETE FROM statements WHERE financialaccountid = ? AND type = 1", -1, &del, nullptr);
        sqlite3_bind_int64(del, 1, deleteAccount);
        if (sqlite3_step(del) != SQLITE_DONE) ok = false;
        sqlite3_finalize(del);
    }
    const std::string head =
        "INSERT INTO statements (financialaccountid, type, changeamount, withdrawable, committedat, servernote, "
        "clientnote) VALUES ";
    std::string many = head;
    for (size_t i = 0; i < kRows; ++i) many += i ? ",(?,?,?,?,?,?,?)" : "(?,?,?,?,?,?,?)";
    sqlite3_stmt* block = nullptr;
    sqlite3_stmt* single = nullptr;
    sqlite3_prepare_v2(db, many.c_str(), -1, &block, nullptr);
    sqlite3_prepare_v2(db, (head + "(?,?,?,?,?,?,?)").c_str(), -1, &single, nullptr);
    auto bind = [&](sqlite3_stmt* st, int at, const PlainStatementRow& row) {
        sqlite3_bind_int64(st, at + 1, row.account);
        sqlite3_bind_int64(st, at + 2, row.type);
        sqlite3_bind_double(st, at + 3, row.change);
        sqlite3_bind_double(st, at + 4, row.balance);
        sqlite3_bind_double(st, at + 5, row.committedAt);
        sqlite3_bind_text(st, at + 6, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(st, at + 7, "", 0, SQLITE_STATIC);
    };
    const size_t count = lines.size();
    size_t i = 0;
    for (; i + kRows <= count; i += kRows) {
        for (size_t r = 0; r < kRows; ++r) bind(block, static_cast<int>(r) * kColumns, rowOf(lines[i + r]));
        if (sqlite3_step(block) != SQLITE_DONE) ok = false;
        sqlite3_reset(block);
    }
    for (; i < count; ++i) {
        bind(single, 0, rowOf(lines[i]));
        if (sqlite3_step(single) != SQLITE_DONE) ok = false;
        sqlite3_reset(single);
    }
    sqlite3_finalize(block);
    sqlite3_finalize(single);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) ok = false;
    return ok;
}

}  // namespace benchsupport
