// The transaction half of the data context: the one-commit and all-or-nothing
// runs, their savepoints, and the in-memory lists kept per level so an undone
// run puts them back.
#include <sqlite3.h>

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTSql.h"
#include "src/Core/Data/DTTables.h"

using DTSql::execute;
using DTSql::logFailure;

namespace {

DTDataContext::ListKeeping& listKeeping() {
    static DTDataContext::ListKeeping keeping;
    return keeping;
}

// What a write of a run that has already ended raises: nothing is written.
constexpr const char* kRunEnded = "SqliteRunEnded";

// The failure as the run raises it: a want of space or of a writable file
// is named for the storage, whatever step met it. A folder that takes no new
// file refuses the journal rather than the write (`readOnly`: the data
// context knows its storage to be read-only).
kv::Exception storageNamed(const kv::Exception& failure, int code, bool readOnly) {
    switch (code & 0xFF) {
        case SQLITE_FULL: return kv::Exception(DTDataContext::kStorageFull, failure.reason());
        case SQLITE_READONLY: return kv::Exception(DTDataContext::kStorageReadOnly, failure.reason());
        case SQLITE_CANTOPEN:
        case SQLITE_IOERR:
            if (readOnly) return kv::Exception(DTDataContext::kStorageReadOnly, failure.reason());
            return failure;
        default: return failure;
    }
}

bool isStorageNamed(const kv::Exception& failure) {
    return failure.name() == DTDataContext::kStorageFull || failure.name() == DTDataContext::kStorageReadOnly;
}

}  // namespace

void DTDataContext::setListKeeping(ListKeeping keeping) { listKeeping() = std::move(keeping); }

DTStorage DTDataContext::storageNamedBy(const kv::ExceptionPtr& error) {
    if (!error) return DTStorage::Writable;
    if (error->name() == kStorageFull) return DTStorage::Full;
    if (error->name() == kStorageReadOnly) return DTStorage::ReadOnly;
    return DTStorage::Writable;
}

void DTDataContext::noteWrite(const std::string& table) {
    if (levels_.empty() || !listKeeping()) return;
    auto& keepers = levels_.back().keepers;
    if (keepers.count(table) != 0) return;
    keepers[table] = listKeeping()(table);
}

void DTDataContext::admitWrite(DTConnection& connection) {
    if (heldUnstored_ != DTStorage::Writable) {
        throw kv::Exception(heldUnstored_ == DTStorage::Full ? kStorageFull : kStorageReadOnly,
                            "the lists hold what this phone could not store; nothing is written until they are let go");
    }
    if (levels_.empty()) return;
    // The runs hold a transaction; a connection back in autocommit means
    // SQLite ended it, and a write now would commit by itself.
    if (!transactionLost_ && sqlite3_get_autocommit(connection.handle())) {
        transactionLost_ = kv::Exception("SqliteTransactionLost", "the transaction of the save ended before it did");
    }
    if (runFailure()) {
        throw kv::Exception(kRunEnded, "an earlier write of this save failed; nothing more of it is written");
    }
}

bool DTDataContext::noteFailedWrite(const kv::Exception& failure) {
    if (failure.name() == kRunEnded) return false;
    if (levels_.empty() || !connection_) return true;
    const kv::Exception named = isStorageNamed(failure) ? failure
                                                        : storageNamed(failure, sqlite3_errcode(connection_->handle()),
                                                                       storage_ == DTStorage::ReadOnly);
    if (sqlite3_get_autocommit(connection_->handle())) {
        if (!transactionLost_) transactionLost_ = named;
    } else if (!levels_.back().failed && isStorageNamed(named)) {
        levels_.back().failed = named;
    }
    return true;
}

std::optional<kv::Exception> DTDataContext::runFailure() const {
    if (transactionLost_) return transactionLost_;
    for (const auto& level : levels_) {
        if (level.failed) return level.failed;
    }
    return std::nullopt;
}

void DTDataContext::keepLevel() {
    if (levels_.empty()) return;
    auto level = std::move(levels_.back());
    levels_.pop_back();
    // A parent that had not written a table yet keeps the list as it was
    // before this level wrote it.
    if (!levels_.empty()) levels_.back().keepers.merge(level.keepers);
    if (levels_.empty()) transactionLost_.reset();
}

void DTDataContext::undoLevel() {
    if (levels_.empty()) return;
    auto level = std::move(levels_.back());
    levels_.pop_back();
    if (levels_.empty()) transactionLost_.reset();
    for (auto& [table, keeper] : level.keepers) {
        if (keeper) keeper->putBack();
    }
    if (level.listsOnly) return;
    for (auto& [table, keeper] : level.keepers) {
        if (keeper) keeper->reread();
    }
}

bool DTDataContext::writeUnstored(const std::string& table) {
    if (!DTTables::isKnown(table)) return false;
    noteWrite(table);
    return true;
}

void DTDataContext::runUnstored(DTStorage why, const std::function<void()>& work) {
    const DTStorage held = heldUnstored_;
    heldUnstored_ = why == DTStorage::Writable ? DTStorage::Full : why;
    ++unstoredDepth_;
    try {
        runOnListsOnly(work);
    } catch (...) {
        --unstoredDepth_;
        heldUnstored_ = held;
        throw;
    }
    --unstoredDepth_;
}

void DTDataContext::runOnListsOnly(const std::function<void()>& work) {
    // Only the lists are written: only they are undone.
    levels_.push_back(Level{.listsOnly = true});
    ++transactionDepth_;
    try {
        work();
    } catch (...) {
        --transactionDepth_;
        undoLevel();
        throw;
    }
    --transactionDepth_;
    keepLevel();
}

namespace {

// Undoes the innermost savepoint; when it was the outermost transaction the
// connection is left without one.
void rollBackSavepoint(DTConnection& connection) {
    sqlite3_exec(connection.handle(), "ROLLBACK TO allornothing; RELEASE allornothing", nullptr, nullptr, nullptr);
}

// The error a run that ended raises: the failed write's when it names the
// storage (it says why), else the work's own when it raised one.
[[noreturn]] void raiseEnded(const std::optional<kv::Exception>& ended, const std::exception_ptr& raised) {
    if (ended && (isStorageNamed(*ended) || !raised)) throw *ended;
    std::rethrow_exception(raised);
}

}  // namespace

void DTDataContext::runAllOrNothing(const std::function<void()>& work) {
    if (unstoredDepth_ > 0) {
        runOnListsOnly(work);
        return;
    }
    DTConnectionPtr began;
    try {
        began = connection();
        admitWrite(*began);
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
            if (levels_.empty()) transactionLost_.reset();
            return;
        }
        rollBackSavepoint(*began);
        if (outermost && !sqlite3_get_autocommit(began->handle())) {
            sqlite3_exec(began->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        }
        undoLevel();
    };
    std::exception_ptr raised;
    try {
        work();
    } catch (...) {
        raised = std::current_exception();
    }
    --transactionDepth_;
    if (began != connection_) {
        levels_.pop_back();
        if (levels_.empty()) transactionLost_.reset();
        if (raised) std::rethrow_exception(raised);
        return;
    }
    if (auto ended = runFailure(); ended || raised) {
        undo();
        raiseEnded(ended, raised);
    }
    try {
        execute(*began, "RELEASE allornothing");
    } catch (const kv::Exception& e) {
        // The outermost release is the commit.
        logFailure(e);
        const kv::Exception failure =
            storageNamed(e, sqlite3_errcode(began->handle()), storage_ == DTStorage::ReadOnly);
        undo();
        throw failure;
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
            transactionLost_.reset();
        } else if (auto ended = runFailure()) {
            // SQLite has ended the transaction, or the storage cannot keep
            // what follows: nothing of the run is kept.
            sqlite3_exec(began->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            undoLevel();
            raiseEnded(ended, failure);
        } else {
            try {
                execute(*began, "COMMIT");
                keepLevel();
            } catch (const kv::Exception& e) {
                logFailure(e);
                const kv::Exception named =
                    storageNamed(e, sqlite3_errcode(began->handle()), storage_ == DTStorage::ReadOnly);
                sqlite3_exec(began->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                undoLevel();
                // The work's own error, when it raised one, says more, unless
                // the storage's says why nothing could be kept.
                if (!failure || isStorageNamed(named)) failure = std::make_exception_ptr(named);
            }
        }
    }
    if (failure) std::rethrow_exception(failure);
}
