#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

#include "src/Core/Data/DTConnection.h"

// The answer of a select: the prepared statement with the connection it was
// prepared on, standing on the first row. Columns are read by zero-based
// index in the table's column order (0 is "_id"). Finishing finalizes the
// statement and lets go of the connection.
//
// Reading: rewind, step, and while a row comes read it and step again; then
// finish.
class DTCursor {
public:
    DTCursor(DTConnectionPtr connection, sqlite3_stmt* statement);
    ~DTCursor();
    DTCursor(const DTCursor&) = delete;
    DTCursor& operator=(const DTCursor&) = delete;

    // Back to before the first row.
    void rewind();
    // YES when a row came; NO at the end, on an error, or once finished.
    bool step();
    void finish();
    bool isFinished() const { return statement_ == nullptr; }

    int columnCount() const;
    bool isNullColumn(int index) const;
    int32_t intForColumn(int index) const;
    int64_t longForColumn(int index) const;
    double doubleForColumn(int index) const;
    // UTF-8 text; "" for a NULL column.
    std::string textForColumn(int index) const;

private:
    DTConnectionPtr connection_;
    sqlite3_stmt* statement_;
};

using DTCursorPtr = std::shared_ptr<DTCursor>;
