#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

// The rows of a list: held whole, or, for a list too long to read before its
// first frame (a statement of thousands of lines), read as they are asked
// for from a reader that knows how many there are.
template <class Row>
class VWRowsOf {
public:
    using Reader = std::function<Row(size_t row)>;

    VWRowsOf() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): most lists are held whole.
    VWRowsOf(std::vector<Row> rows) : rows_(std::move(rows)) {}
    VWRowsOf(size_t count, Reader reader) : count_(count), reader_(std::move(reader)) {}

    size_t size() const { return reader_ ? count_ : rows_.size(); }
    bool empty() const { return size() == 0; }
    // The row; none beyond the rows.
    Row at(size_t row) const {
        if (row >= size()) return Row();
        return reader_ ? reader_(row) : rows_[row];
    }
    Row operator[](size_t row) const { return at(row); }

protected:
    // The rows held whole (empty when read), and the reader (none when held).
    const std::vector<Row>& held() const { return rows_; }
    const Reader& reader() const { return reader_; }

private:
    std::vector<Row> rows_;
    size_t count_ = 0;
    Reader reader_;
};

// A list page's rows, as values.
using VWListRows = VWRowsOf<kv::Value>;
