#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "src/Core/ObjectModel/OMStatement.h"

class OMStatementRepository;
struct DTSelection;

// One account's stored statement lines in list order, as its statement page
// lists them: the first window of lines is read at once, the others when
// they are first asked for, and how many there are when count() is asked
// (counting thousands of lines takes longer than showing the first screen,
// so the page counts after its first frame). A statement of thousands of
// lines thus shows its first screen without reading or counting the others.
//
// Made while the statement repository is loaded, the list holds the
// repository's own lines. Made before, it reads the table a window of lines
// at a time, and takes the repository's lines (the same ones) the moment the
// repository loads: every write of the table goes through the loaded
// repository, so the table cannot change before then. Either way the list
// keeps the lines the table held when it was made, as a list held whole
// would, whatever is stored later.
class OMStatementLines {
public:
    static std::shared_ptr<OMStatementLines> ofAccount(int32_t type, int32_t accountId);

    // How many lines are known: every line once counted, before that the
    // first window's.
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // Whether size() answers every line; it does from the start for a list
    // of at most one window, and for one that holds the repository's lines.
    bool counted() const { return counted_; }
    // Counts the lines, once.
    void count() const;
    // The line at that place; none beyond the last known.
    OMStatementPtr at(size_t index) const;

    // The repository has loaded its table: lists that still read the table
    // take their lines from it.
    static void repositoryLoaded(const OMStatementRepository& repository);

    // The lines read from the table in one go.
    static constexpr size_t kWindow = 64;

private:
    OMStatementLines(int32_t type, int32_t accountId) : type_(type), accountId_(accountId) {}
    // The rows of one window, from the nearer of the windows already read
    // (or the table's ends) on either side.
    void readWindow(size_t window) const;
    // Reads the selection's rows into their places: from `first` on, or
    // backwards down to it.
    // Answers how many, or none when no row came (there were none, or the
    // table could not be read).
    std::optional<size_t> readLines(const DTSelection& selection, size_t first, bool backwards) const;
    // The account's lines in the table; below zero when they cannot be counted.
    int64_t countInTable() const;
    void takeLines(std::vector<OMStatementPtr> lines) const;

    int32_t type_;
    int32_t accountId_;
    mutable size_t count_ = 0;
    // By place; empty until read.
    mutable std::vector<OMStatementPtr> lines_;
    mutable std::vector<bool> windowRead_;
    mutable bool counted_ = false;
    // Every line is held (the repository's).
    mutable bool whole_ = false;
};

using OMStatementLinesPtr = std::shared_ptr<OMStatementLines>;
