#pragma once

#include <cstdint>
#include <string_view>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "platform/foundation/Value.h"

// Where an entity writes its content row: a value for each of its content
// columns (never "_id"), one after another in their order. The data context
// binds each straight to its command, so an answer of thousands of rows is
// written without a value object, let alone a dictionary, per column.
class DTRowWriter {
public:
    virtual void putNull() = 0;
    virtual void putInteger(int64_t value) = 0;
    // Amounts and dates are stored as doubles (seconds since 1970).
    virtual void putAmount(const kv::Decimal& value) = 0;
    virtual void putDate(kv::Date value) = 0;
    // With `kept` the text stays where it is, unchanged, until the row has
    // been written (an entity's own member): it is not copied.
    virtual void putText(std::string_view text, bool kept) = 0;
    // Any value in its stored form, copied where it is a text or bytes.
    virtual void putValue(const kv::Value& value) = 0;

protected:
    ~DTRowWriter() = default;
};
