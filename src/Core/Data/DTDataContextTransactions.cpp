// The transaction half of the data context: the one-commit and all-or-nothing
// runs, their savepoints, and the in-memory lists kept per level so an undone
// run puts them back.
#include <sqlite3.h>

#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTSql.h"

using DTSql::execute;
using DTSql::logFailure;

namespace {

DTDataContext::ListKeeping& listKeeping() {
    static DTDataContext::ListKeeping keeping;
    return keeping;
}

}  // namespace

void DTDataContext::setListKeeping(ListKeeping keeping) { listKeeping() = std::move(keeping); }

void DTDataContext::noteWrite(const std::string& table) {
    if (levels_.empty() || !listKeeping()) return;
    auto& level = levels_.back();
    if (level.count(table) != 0) return;
    level[table] = listKeeping()(table);
}

void DTDataContext::keepLevel() {
    if (levels_.empty()) return;
    auto level = std::move(levels_.back());
    levels_.pop_back();
    // A parent that had not written a table yet keeps the list as it was
    // before this level wrote it.
    if (!levels_.empty()) levels_.back().merge(level);
}

void DTDataContext::undoLevel() {
    if (levels_.empty()) return;
    auto level = std::move(levels_.back());
    levels_.pop_back();
    for (auto& [table, keeper] : level) {
        if (keeper) keeper->putBack();
    }
    for (auto& [table, keeper] : level) {
        if (keeper) keeper->reread();
    }
}

namespace {

// Undoes the innermost savepoint; when it was the outermost transaction the
// connection is left without one.
void rollBackSavepoint(DTConnection& connection) {
    sqlite3_exec(connection.handle(), "ROLLBACK TO allornothing; RELEASE allornothing", nullptr, nullptr, nullptr);
}

}  // namespace

void DTDataContext::runAllOrNothing(const std::function<void()>& work) {
    DTConnectionPtr began;
    try {
        began = connection();
        execute(*began, "SAVEPOINT allornothing");
    } catch (const kv::Exception& e) {
        logFailure(e);
        throw;
    }
    const bool outermost = transactionDepth_ == 0;
    levels_.emplace_back();
    // Calls inside join it rather than begin a transaction of their own.
    ++transactionDepth_;
    auto undo = [&] {
        // A recreate in between has closed that connection (and its work).
        if (began != connection_) {
            levels_.pop_back();
            return;
        }
        rollBackSavepoint(*began);
        if (outermost && !sqlite3_get_autocommit(began->handle())) {
            sqlite3_exec(began->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        undoLevel();
    };
    try {
        work();
    } catch (...) {
        --transactionDepth_;
        undo();
        throw;
    }
    --transactionDepth_;
    if (began != connection_) {
        levels_.pop_back();
        return;
    }
    try {
        execute(*began, "RELEASE allornothing");
    } catch (const kv::Exception& e) {
        // The outermost release is the commit.
        logFailure(e);
        undo();
        throw;
    }
    keepLevel();
}

void DTDataContext::runInOneCommit(const std::function<void()>& work) {
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        try {
            work();
        } catch (...) {
            --transactionDepth_;
            throw;
        }
        --transactionDepth_;
        return;
    }
    DTConnectionPtr began;
    try {
        auto conn = connection();
        execute(*conn, "BEGIN");
        began = conn;
        levels_.emplace_back();
    } catch (const kv::Exception& e) {
        // Without a transaction every write still commits by itself.
        logFailure(e);
    }
    std::exception_ptr failure;
    ++transactionDepth_;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    --transactionDepth_;
    if (began) {
        // Only on the connection it began on (a recreate in between has
        // closed that one, and its transaction with it).
        if (began != connection_) {
            levels_.clear();
        } else {
            try {
                execute(*began, "COMMIT");
                keepLevel();
            } catch (const kv::Exception& e) {
                logFailure(e);
                sqlite3_exec(began->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                undoLevel();
                // The work's own error, when it raised one, says more.
                if (!failure) failure = std::make_exception_ptr(e);
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}
