#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

// The rows of a list: held whole, or, for a list too long to read before its
// first frame (a statement of thousands of lines), read as they are asked
// for from a reader. Such a list may learn its length after its first frame:
// it knows the rows of its first screens at once and counts the others on a
// later turn, when the list asks it to.
template <class Row>
class VWRowsOf {
public:
    using Reader = std::function<Row(size_t row)>;
    // How many rows are known now.
    using Known = std::function<size_t()>;
    // Learns how many rows there are in all; `Known` answers that after it.
    using Learn = std::function<void()>;

    VWRowsOf() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): most lists are held whole.
    VWRowsOf(std::vector<Row> rows) : rows_(std::move(rows)) {}
    // Without `learn`, `known` answers the whole length from the start.
    VWRowsOf(Known known, Reader reader, Learn learn = nullptr)
        : known_(std::move(known)), reader_(std::move(reader)), learn_(std::move(learn)) {}

    size_t size() const { return reader_ ? known_() : rows_.size(); }
    bool empty() const { return size() == 0; }
    // The row; none beyond the rows.
    Row at(size_t row) const {
        if (row >= size()) return Row();
        return reader_ ? reader_(row) : rows_[row];
    }
    Row operator[](size_t row) const { return at(row); }

    // Whether the length is learnt later, and learning it. Every copy of the
    // rows knows the length learnt.
    bool learnsLength() const { return static_cast<bool>(learn_); }
    void learnLength() const {
        if (learn_) learn_();
    }

protected:
    // The rows held whole (empty when read); the reader and its length (none when held).
    const std::vector<Row>& held() const { return rows_; }
    const Known& known() const { return known_; }
    const Reader& reader() const { return reader_; }
    const Learn& learner() const { return learn_; }

private:
    std::vector<Row> rows_;
    Known known_;
    Reader reader_;
    Learn learn_;
};

// A list page's rows, as values.
using VWListRows = VWRowsOf<kv::Value>;
