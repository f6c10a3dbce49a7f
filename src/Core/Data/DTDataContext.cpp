// The writer half of the data context: the SQL texts, the bound rows, and
// the selects, inserts, updates and deletes by table.
#include "src/Core/Data/DTDataContext.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTSql.h"
#include "src/Core/Data/DTTables.h"

namespace fs = std::filesystem;
using DTSql::execute;
using DTSql::executeFailure;
using DTSql::logFailure;

namespace {

// The parameter of the row id in UPDATE and DELETE; no column has this name.
constexpr const char* kRowIdParameter = ":kv_rowid";

// The rows of one INSERT when many are written: SQLite's work per command
// (starting it, ending it, keeping the table's row counter) is then shared
// by that many rows, which makes a long answer's rows several times cheaper
// to write; more rows to a command gain little.
constexpr size_t kRowsPerCommand = 32;

void checkColumns(const std::vector<std::string>& columns, const std::string& comment) {
    for (const auto& column : columns) {
        if (!DTTables::isPlainIdentifier(column)) {
            throw kv::Exception("SqliteCommandPrepare", DTSql::reason(SQLITE_ERROR, "not a column name", comment));
        }
    }
}

}  // namespace

kv::Exception DTDataContext::makeException(const std::string& name, int code, const std::string& comment) const {
    std::string message = connection_ ? connection_->errorMessage() : "unknown";
    return kv::Exception(name, DTSql::reason(code, message, comment));
}

void DTDataContext::checkTable(const std::string& table, const char* comment) const {
    if (!DTTables::isKnown(table)) {
        throw kv::Exception("SqliteCommandPrepare", DTSql::reason(SQLITE_ERROR, "no such table: " + table, comment));
    }
}

void DTDataContext::checkTableToDelete(const std::string& table) const {
    // The deletes report every failure as a failed execute, an unknown table too.
    if (!DTTables::isKnown(table)) throw executeFailure(SQLITE_ERROR, "no such table: " + table);
}

std::string DTDataContext::buildInsertCommandForTable(const std::string& table,
                                                      const std::vector<std::string>& columns) {
    std::string names;
    std::string parameters;
    for (const auto& column : columns) {
        names += "[" + column + "],";
        parameters += ":" + column + ",";
    }
    if (!names.empty()) names.pop_back();
    if (!parameters.empty()) parameters.pop_back();
    return "INSERT INTO [" + table + "] (" + names + ") VALUES (" + parameters + ")";
}

std::string DTDataContext::buildInsertCommandForTableRows(const std::string& table,
                                                          const std::vector<std::string>& columns, size_t rows) {
    std::string names;
    for (const auto& column : columns) names += "[" + column + "],";
    if (!names.empty()) names.pop_back();
    // Positional parameters: a named one would stand for the same value in every row.
    std::string row = "(";
    for (size_t i = 0; i < columns.size(); ++i) row += i == 0 ? "?" : ",?";
    row += ")";
    std::string sql = "INSERT INTO [" + table + "] (" + names + ") VALUES ";
    for (size_t i = 0; i < rows; ++i) {
        if (i > 0) sql += ",";
        sql += row;
    }
    return sql;
}

std::string DTDataContext::buildUpdateCommandForTable(const std::string& table,
                                                      const std::vector<std::string>& columns) {
    std::string assignments;
    for (const auto& column : columns) assignments += "[" + column + "]=:" + column + ",";
    if (!assignments.empty()) assignments.pop_back();
    return "UPDATE [" + table + "] SET " + assignments + " WHERE ([_id]=" + kRowIdParameter + ")";
}

std::string DTDataContext::buildDeleteCommandForTable(const std::string& table) {
    return "DELETE FROM [" + table + "] WHERE ([_id]=" + kRowIdParameter + ")";
}

void DTDataContext::bindArgument(const kv::Value& value, int index, sqlite3_stmt* statement) {
    using Kind = kv::Value::Kind;
    switch (value.kind()) {
        case Kind::None: sqlite3_bind_null(statement, index); break;
        // A value handed on by itself may go before the step: its texts
        // and bytes are copied (an entity's own texts are bound in place,
        // through putText).
        case Kind::Bytes: {
            const auto& bytes = value.bytes();
            sqlite3_bind_blob(statement, index, bytes.empty() ? "" : static_cast<const void*>(bytes.data()),
                              static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        case Kind::Date: sqlite3_bind_double(statement, index, value.asDate().timeIntervalSince1970()); break;
        case Kind::Bool: sqlite3_bind_int64(statement, index, value.asBool() ? 1 : 0); break;
        case Kind::Integer: sqlite3_bind_int64(statement, index, value.asInteger()); break;
        case Kind::Real: sqlite3_bind_double(statement, index, value.asReal()); break;
        case Kind::Decimal:
            // Amounts are stored as doubles.
            sqlite3_bind_double(statement, index, value.asDecimal().toDouble());
            break;
        case Kind::Char: {
            std::string number = std::to_string(static_cast<unsigned>(value.asChar()));
            sqlite3_bind_text(statement, index, number.c_str(), static_cast<int>(number.size()), SQLITE_TRANSIENT);
            break;
        }
        case Kind::Text: {
            const std::string& text = value.asText();
            sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            std::string text = value.isObject() ? value.object()->toString() : value.toString();
            sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
    }
}

const std::string& DTDataContext::rowCommand(Write write, const std::string& table,
                                             const std::vector<std::string>& columns, const char* comment,
                                             size_t rows) {
    WriteShape& last = lastWrite_[write == Write::Update ? 1 : rows > 1 ? 2 : 0];
    if (!last.sql.empty() && last.table == table && last.rows == rows &&
        (last.rowColumns == &columns || last.columns == columns)) {
        last.rowColumns = &columns;
        return last.sql;
    }
    checkTable(table, comment);
    last.columns = columns;
    last.rowColumns = nullptr;
    last.sql.clear();
    checkColumns(last.columns, comment);
    if (write == Write::Update) {
        last.sql = buildUpdateCommandForTable(table, last.columns);
    } else {
        last.sql = rows > 1 ? buildInsertCommandForTableRows(table, last.columns, rows)
                            : buildInsertCommandForTable(table, last.columns);
    }
    last.table = table;
    last.rows = rows;
    last.rowColumns = &columns;
    return last.sql;
}

namespace {

[[noreturn]] void invalidBinding() {
    throw kv::Exception("SqliteInvalidBinding", "binding count not correct for supplied arguments");
}

}  // namespace

// Binds the values an entity writes to the parameters of a command, by
// position from the first one given. With a record of what the parameters
// hold (`known`), a parameter that already holds its value is not bound
// again, and every binding made is noted there.
class DTDataContext::Binder final : public DTRowWriter {
public:
    using Kind = DTBoundParameter::Kind;
    Binder(sqlite3_stmt* statement, int first, DTBoundParameters* known = nullptr)
        : statement_(statement), next_(first) {
        if (known && first >= 1 && static_cast<size_t>(first) <= known->size()) {
            known_ = known->data() + (first - 1);
            knownEnd_ = known->data() + known->size();
        }
    }
    void putNull() override {
        DTBoundParameter* k = slot();
        if (holds(k, Kind::Null, 0)) return;
        note(k, sqlite3_bind_null(statement_, next_), Kind::Null, 0);
    }
    void putInteger(int64_t value) override {
        DTBoundParameter* k = slot();
        const auto bits = static_cast<uint64_t>(value);
        if (holds(k, Kind::Integer, bits)) return;
        note(k, sqlite3_bind_int64(statement_, next_, value), Kind::Integer, bits);
    }
    void putAmount(const kv::Decimal& value) override { putReal(value.toDouble()); }
    void putDate(kv::Date value) override { putReal(value.timeIntervalSince1970()); }
    void putText(std::string_view text, bool kept) override {
        DTBoundParameter* k = slot();
        if (text.empty()) {
            if (holds(k, Kind::EmptyText, 0)) return;
            note(k, sqlite3_bind_text(statement_, next_, "", 0, SQLITE_STATIC), Kind::EmptyText, 0);
            return;
        }
        note(k,
             sqlite3_bind_text(statement_, next_, text.data(), static_cast<int>(text.size()),
                               kept ? SQLITE_STATIC : SQLITE_TRANSIENT),
             Kind::Unknown, 0);
    }
    void putValue(const kv::Value& value) override {
        if (DTBoundParameter* k = slot()) *k = {};
        bindArgument(value, next_++, statement_);
    }
    int next() const { return next_; }

private:
    void putReal(double value) {
        DTBoundParameter* k = slot();
        const auto bits = std::bit_cast<uint64_t>(value);
        if (holds(k, Kind::Real, bits)) return;
        note(k, sqlite3_bind_double(statement_, next_, value), Kind::Real, bits);
    }
    // The record of the next parameter, none when nothing is kept for it.
    DTBoundParameter* slot() { return known_ < knownEnd_ ? known_++ : nullptr; }
    // Whether the parameter already holds this value (it is passed then).
    bool holds(const DTBoundParameter* k, Kind kind, uint64_t bits) {
        if (!k || k->kind != kind || k->bits != bits) return false;
        ++next_;
        return true;
    }
    // Notes what the parameter holds after a bind that answered `rc`, and
    // passes it.
    void note(DTBoundParameter* k, int rc, Kind kind, uint64_t bits) {
        if (k) *k = rc == SQLITE_OK ? DTBoundParameter{kind, bits} : DTBoundParameter{};
        ++next_;
    }

    sqlite3_stmt* statement_;
    int next_;
    DTBoundParameter* known_ = nullptr;
    DTBoundParameter* knownEnd_ = nullptr;
};

void DTDataContext::bindRow(sqlite3_stmt* statement, const DTEntity& entity, const std::vector<std::string>& columns,
                            int first, DTBoundParameters* known) {
    Binder binder(statement, first, known);
    entity.writeContentRow(binder);
    if (binder.next() - first != static_cast<int>(columns.size())) invalidBinding();
}

DTCursorPtr DTDataContext::executeSelectOnTable(const std::string& table) {
    return openCursor(table, "SELECT * FROM [" + table + "]", [](sqlite3_stmt*) {});
}

std::optional<bool> DTDataContext::holdsRowsIn(const std::string& table) {
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        checkTable(table, "");
        const std::string sql = "SELECT 1 FROM [" + table + "] LIMIT 1";
        int rc = sqlite3_prepare_v2(conn->handle(), sql.c_str(), -1, &statement, nullptr);
        if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, "");
        rc = sqlite3_step(statement);
        sqlite3_finalize(statement);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw makeException("SqliteCommandSteping", rc, "");
    } catch (const kv::Exception& e) {
        sqlite3_finalize(statement);
        logFailure(e);
        return std::nullopt;
    }
}

DTCursorPtr DTDataContext::openCursor(const std::string& table, const std::string& sql,
                                      const std::function<void(sqlite3_stmt*)>& bind) {
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        checkTable(table, "");
        int rc = sqlite3_prepare_v2(conn->handle(), sql.c_str(), -1, &statement, nullptr);
        if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, "");
        bind(statement);
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) return std::make_shared<DTCursor>(conn, statement);
        if (rc != SQLITE_DONE) throw makeException("SqliteCommandSteping", rc, "");
        sqlite3_finalize(statement);
        return nullptr;
    } catch (const kv::Exception& e) {
        sqlite3_finalize(statement);
        logFailure(e);
        return nullptr;
    }
}

bool DTDataContext::runWrite(Write write, const std::string& table, const DTEntity& entity, int32_t* newId) {
    // Insert and update name their failures after the step that failed; the
    // delete calls every failure a failed execute.
    const bool isDelete = write == Write::Delete;
    const char* comment = write == Write::Insert ? "(InsertCommand)" : "";
    const char* stepComment = write == Write::Insert ? "(InsertCommand)" : "(UpdateCommand)";
    if (unstoredDepth_ > 0) {
        if (!writeUnstored(table)) return false;
        if (newId) *newId = nextUnstoredId_++;
        return true;
    }
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        noteWrite(table);
        auto failure = [&](const char* name, int rc, const char* why) {
            return isDelete ? executeFailure(rc, conn->errorMessage()) : makeException(name, rc, why);
        };
        std::string sql;
        const std::string* command = &sql;
        const std::vector<std::string>* columns = nullptr;
        if (isDelete) {
            checkTableToDelete(table);
            sql = buildDeleteCommandForTable(table);
        } else {
            columns = entity.contentColumns();
            if (!columns) DTMustOverrideMethod();
            command = &rowCommand(write, table, *columns, comment);
        }
        int rc = conn->cachedStatement(*command, &statement);
        if (rc != SQLITE_OK) throw failure("SqliteCommandPrepare", rc, comment);
        // The values are bound by position (the row id last); the entity's
        // texts stay in place until the statement is released.
        if (!isDelete) {
            const int rowIdParameters = write == Write::Update ? 1 : 0;
            if (sqlite3_bind_parameter_count(statement) != static_cast<int>(columns->size()) + rowIdParameters) {
                invalidBinding();
            }
            bindRow(statement, entity, *columns, 1);
        }
        // An insert has no row id to bind.
        if (write != Write::Insert) {
            if (int rowId = sqlite3_bind_parameter_index(statement, kRowIdParameter); rowId > 0) {
                sqlite3_bind_int64(statement, rowId, entity.Id());
            }
        }
        rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) throw failure("SqliteCommandSteping", rc, stepComment);
        // The id of the row this connection just wrote; a later row of
        // another writer cannot be taken for it.
        if (newId) *newId = static_cast<int32_t>(sqlite3_last_insert_rowid(conn->handle()));
        DTConnection::release(statement);
        return true;
    } catch (const kv::Exception& e) {
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        return false;
    }
}

bool DTDataContext::executeInsertOnTable(const std::string& table, DTEntity& entity) {
    int32_t id = -1;
    if (!runWrite(Write::Insert, table, entity, &id)) return false;
    entity.setId(id);
    return true;
}

size_t DTDataContext::executeInsertsOnTable(const std::string& table, const std::vector<DTEntity*>& entities) {
    if (unstoredDepth_ > 0) {
        if (!writeUnstored(table)) return 0;
        for (DTEntity* entity : entities) entity->setId(nextUnstoredId_++);
        return entities.size();
    }
    bool failed = false;
    size_t written = insertInCommandsOfRows(table, entities, failed);
    // The rest, fewer than a command's rows, one at a time.
    while (!failed && written < entities.size() && executeInsertOnTable(table, *entities[written])) ++written;
    return written;
}

size_t DTDataContext::insertInCommandsOfRows(const std::string& table, const std::vector<DTEntity*>& entities,
                                             bool& failed) {
    size_t written = 0;
    sqlite3_stmt* statement = nullptr;
    DTBoundParameters* known = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        noteWrite(table);
        for (;;) {
            const size_t left = entities.size() - written;
            if (left < 2) break;
            const std::vector<std::string>* columns = entities[written]->contentColumns();
            if (!columns) DTMustOverrideMethod();
            if (columns->empty()) break;
            // SQLite caps the parameters of one command.
            const size_t most =
                static_cast<size_t>(sqlite3_limit(conn->handle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1)) / columns->size();
            const size_t count = std::min(kRowsPerCommand, most);
            if (count < 2 || left < count) break;
            for (size_t i = 1; i < count; ++i) {
                const std::vector<std::string>* own = entities[written + i]->contentColumns();
                if (!own) DTMustOverrideMethod();
                // Rows of other columns are left to the one-at-a-time writes.
                if (own != columns && *own != *columns) return written;
            }
            const char* comment = "(InsertCommand)";
            int rc =
                conn->cachedStatement(rowCommand(Write::Insert, table, *columns, comment, count), &statement, &known);
            if (rc != SQLITE_OK) throw makeException("SqliteCommandPrepare", rc, comment);
            const int parameters = sqlite3_bind_parameter_count(statement);
            if (parameters != static_cast<int>(count * columns->size())) invalidBinding();
            known->resize(static_cast<size_t>(parameters));
            // The entities' texts are bound in place: they stay unchanged
            // until the command has run. The account, type and empty notes
            // that every row of an answer repeats stay bound from the
            // command before.
            const int width = static_cast<int>(columns->size());
            for (size_t i = 0; i < count; ++i) {
                bindRow(statement, *entities[written + i], *columns, 1 + static_cast<int>(i) * width, known);
            }
            rc = sqlite3_step(statement);
            if (rc != SQLITE_DONE) throw makeException("SqliteCommandSteping", rc, comment);
            // The rows of one INSERT take consecutive ids, the last one's
            // known; the tables have no triggers that add rows in between.
            const int64_t last = sqlite3_last_insert_rowid(conn->handle());
            for (size_t i = 0; i < count; ++i) {
                entities[written + i]->setId(static_cast<int32_t>(last - static_cast<int64_t>(count - 1 - i)));
            }
            DTConnection::release(statement);
            statement = nullptr;
            written += count;
        }
    } catch (const kv::Exception& e) {
        // A failed command has written none of its rows, and what its
        // parameters hold is no longer known.
        if (known) known->clear();
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        failed = true;
    }
    return written;
}

bool DTDataContext::executeUpdateOnTable(const std::string& table, const DTEntity& entity) {
    return runWrite(Write::Update, table, entity);
}

bool DTDataContext::executeDeleteOnTable(const std::string& table, const DTEntity& entity) {
    if (entity.Id() == -1) return false;
    return runWrite(Write::Delete, table, entity);
}

bool DTDataContext::executeDeletesOnTable(const std::string& table, const std::vector<const DTEntity*>& entities) {
    if (entities.empty()) return true;
    // The ids of one answer's rows run without a gap, as a rule (they were
    // written many to a command): such a run goes as its two ends, which
    // spares SQLite a table of every id. Any other set goes as one bound
    // text, a JSON array, whatever the number: one statement either way, and
    // no cap on the parameters of a command.
    int64_t low = INT64_MAX;
    int64_t high = INT64_MIN;
    for (const DTEntity* entity : entities) {
        if (entity->Id() == -1) return false;
        low = std::min<int64_t>(low, entity->Id());
        high = std::max<int64_t>(high, entity->Id());
    }
    if (unstoredDepth_ > 0) return writeUnstored(table);
    bool run = high - low + 1 == static_cast<int64_t>(entities.size());
    if (run) {
        // As many ids as the span holds: a run exactly when none repeats.
        std::vector<bool> seen(entities.size());
        for (const DTEntity* entity : entities) {
            auto at = static_cast<size_t>(entity->Id() - low);
            if (seen[at]) {
                run = false;
                break;
            }
            seen[at] = true;
        }
    }
    std::string ids;
    if (!run) {
        ids = "[";
        ids.reserve(entities.size() * 8 + 2);
        for (const DTEntity* entity : entities) {
            if (ids.size() > 1) ids += ',';
            ids += std::to_string(entity->Id());
        }
        ids += ']';
    }
    sqlite3_stmt* statement = nullptr;
    try {
        auto conn = connection();
        admitWrite(*conn);
        checkTableToDelete(table);
        noteWrite(table);
        const std::string sql = run ? "DELETE FROM [" + table + "] WHERE [_id] BETWEEN ? AND ?"
                                    : "DELETE FROM [" + table + "] WHERE [_id] IN (SELECT value FROM json_each(?))";
        int rc = conn->cachedStatement(sql, &statement);
        if (rc != SQLITE_OK) throw executeFailure(rc, conn->errorMessage());
        if (run) {
            sqlite3_bind_int64(statement, 1, low);
            sqlite3_bind_int64(statement, 2, high);
        } else {
            sqlite3_bind_text(statement, 1, ids.data(), static_cast<int>(ids.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) throw executeFailure(rc, conn->errorMessage());
        DTConnection::release(statement);
        return true;
    } catch (const kv::Exception& e) {
        const bool news = noteFailedWrite(e);
        DTConnection::release(statement);
        if (news) logFailure(e);
        return false;
    }
}

bool DTDataContext::executeDeleteOnTable(const std::string& table) {
    if (unstoredDepth_ > 0) return writeUnstored(table);
    try {
        auto conn = connection();
        admitWrite(*conn);
        checkTableToDelete(table);
        noteWrite(table);
        execute(*conn, "DELETE FROM [" + table + "]");
        return true;
    } catch (const kv::Exception& e) {
        if (noteFailedWrite(e)) logFailure(e);
        return false;
    }
}
