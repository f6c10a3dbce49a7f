#pragma once
// The statement the store benchmarks share: a decoded deposit-statement
// answer, and the floor they are held against, a plain prepared INSERT of
// statement rows in one transaction.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The values of one statement row, in the order of the plain INSERT.
struct PlainStatementRow {
    int64_t account;
    int64_t type;
    double change;
    double balance;
    double committedAt;
};

// Inserts every line in one transaction through one prepared INSERT;
// `rowOf(line)` gives a line's values. False when an insert failed.
template <class Lines, class RowOf>
bool insertPlainStatementRows(sqlite3* db, const Lines& lines, RowOf rowOf) {
    bool ok = true;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO statements (financialaccountid, type, changeamount, "
                       "withdrawable, committedat, servernote, clientnote) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (const auto& line : lines) {
        const PlainStatementRow row = rowOf(line);
        sqlite3_bind_int64(st, 1, row.account);
        sqlite3_bind_int64(st, 2, row.type);
        sqlite3_bind_double(st, 3, row.change);
        sqlite3_bind_double(st, 4, row.balance);
        sqlite3_bind_double(st, 5, row.committedAt);
        sqlite3_bind_text(st, 6, "", 0, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, "", 0, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_DONE) ok = false;
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return ok;
}

}  // namespace benchsupport
