/*
 * Reads a select's rows through the statement the cursor owns. Every reader first checks for a
 * finished cursor and then answers zero, empty text or NULL instead of touching SQLite.
 */
#include "src/Core/Data/DTCursor.h"

DTCursor::DTCursor(DTConnectionPtr connection, sqlite3_stmt* statement)
    : connection_(std::move(connection)), statement_(statement) {}

// Destruction finishes, so the statement is finalized and the shared connection let go even when
// the reader never calls finish.
DTCursor::~DTCursor() { finish(); }

void DTCursor::rewind() {
    if (statement_) sqlite3_reset(statement_);
}

bool DTCursor::step() { return statement_ && sqlite3_step(statement_) == SQLITE_ROW; }

void DTCursor::finish() {
    if (statement_) {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    // The connection is let go even when the statement is already gone, so calling finish again
    // does nothing more.
    connection_.reset();
}

int DTCursor::columnCount() const { return statement_ ? sqlite3_column_count(statement_) : 0; }

bool DTCursor::isNullColumn(int index) const {
    // A finished cursor reports every column as NULL.
    return !statement_ || sqlite3_column_type(statement_, index) == SQLITE_NULL;
}

int32_t DTCursor::intForColumn(int index) const { return statement_ ? sqlite3_column_int(statement_, index) : 0; }

int64_t DTCursor::longForColumn(int index) const { return statement_ ? sqlite3_column_int64(statement_, index) : 0; }

double DTCursor::doubleForColumn(int index) const { return statement_ ? sqlite3_column_double(statement_, index) : 0; }

std::string DTCursor::textForColumn(int index) const {
    if (!statement_) return "";
    const unsigned char* text = sqlite3_column_text(statement_, index);
    if (!text) return "";
    // The length comes from sqlite3_column_bytes, read after the text call, so zero bytes inside
    // the text are kept.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<size_t>(sqlite3_column_bytes(statement_, index)));
}
