#pragma once

#include <cstddef>
#include <functional>
#include <utility>

#include "platform/foundation/Value.h"

// The rows of a list page: held whole, as an array, or, for a list too long
// to read before its first frame (a statement of thousands of lines), read
// as they are asked for from a reader that knows how many there are.
class VWListRows {
public:
    using Reader = std::function<kv::Value(size_t row)>;

    VWListRows() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): most lists are held whole.
    VWListRows(kv::Array rows) : rows_(std::move(rows)) {}
    VWListRows(size_t count, Reader reader) : count_(count), reader_(std::move(reader)) {}

    size_t size() const { return reader_ ? count_ : rows_.size(); }
    bool empty() const { return size() == 0; }
    // The row's value; none beyond the rows.
    kv::Value at(size_t row) const {
        if (row >= size()) return kv::Value();
        return reader_ ? reader_(row) : rows_[row];
    }
    kv::Value operator[](size_t row) const { return at(row); }

private:
    kv::Array rows_;
    size_t count_ = 0;
    Reader reader_;
};
