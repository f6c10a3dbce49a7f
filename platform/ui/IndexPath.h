#pragma once

#include <compare>
#include <string>

namespace kv::ui {

// A row of a table: its section and its row within the section.
struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath forRow(int row, int section) { return {section, row}; }

    friend bool operator==(const IndexPath&, const IndexPath&) = default;
    friend auto operator<=>(const IndexPath&, const IndexPath&) = default;

    // "[section, row]".
    std::string toString() const;
};

}  // namespace kv::ui
