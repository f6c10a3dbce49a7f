#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A part of one table, read in row id order: the rows whose columns hold
// the given whole numbers, from past a row id (or from the first row), or
// backwards from before one (or from the last row), leaving out the first
// `Offset` of them and reading at most `Limit`. Column names are the code's
// own plain names; the numbers are bound, never written into the SQL text.
struct DTSelection {
    std::vector<std::pair<std::string, int64_t>> Equal;
    // Forwards: only rows with a larger id; backwards: with a smaller one.
    std::optional<int64_t> PastId;
    bool Backwards = false;
    int64_t Offset = 0;
    // Below zero: no limit.
    int64_t Limit = -1;
};
