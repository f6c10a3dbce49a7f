#include "src/Core/ObjectModel/OMStatementLines.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Data/DTSelection.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"

namespace {

// The lists that read the table, until the repository loads.
std::vector<std::weak_ptr<OMStatementLines>>& reading() {
    static std::vector<std::weak_ptr<OMStatementLines>> lists;
    return lists;
}

// The account's rows: the line's "type" and "financialaccountid" columns.
DTSelection linesOfAccount(int32_t type, int32_t accountId) {
    DTSelection selection;
    selection.Equal = {{"type", type}, {"financialaccountid", accountId}};
    return selection;
}

}  // namespace

std::shared_ptr<OMStatementLines> OMStatementLines::ofAccount(int32_t type, int32_t accountId) {
    // Before the first list can wait for the repository.
    static const bool listening = (OMStatementRepository::setLoadListener(&OMStatementLines::repositoryLoaded), true);
    (void)listening;
    auto list = std::shared_ptr<OMStatementLines>(new OMStatementLines(type, accountId));
    std::optional<size_t> read;
    if (!OMStatementRepository::hasCurrent()) {
        // The first window, and one line more to tell whether others follow.
        DTSelection selection = linesOfAccount(type, accountId);
        selection.Limit = static_cast<int64_t>(kWindow + 1);
        list->lines_.resize(kWindow + 1);
        read = list->readLines(selection, 0, false);
        // Nothing read: no lines, or a table that cannot be read.
        if (!read && list->countInTable() == 0) read = 0;
    }
    if (!read) {
        // Loaded already, or the table cannot be read: the repository's lines.
        list->takeLines(OMStatementRepository::Current()->statementsOfAccount(type, accountId));
        return list;
    }
    list->counted_ = *read <= kWindow;
    list->count_ = std::min(*read, kWindow);
    list->lines_.resize(list->count_);
    list->windowRead_.assign(list->count_ > 0 ? 1 : 0, true);
    auto& lists = reading();
    std::erase_if(lists, [](const std::weak_ptr<OMStatementLines>& l) { return l.expired(); });
    lists.push_back(list);
    return list;
}

int64_t OMStatementLines::countInTable() const {
    auto context = DTDataContext::Current();
    return context ? context->executeCountOnTable(DTTables::Statements, linesOfAccount(type_, accountId_)) : -1;
}

void OMStatementLines::count() const {
    if (counted_) return;
    const int64_t all = countInTable();
    if (all < 0) {
        // The table cannot be counted: the repository's lines (the same ones).
        takeLines(OMStatementRepository::Current()->statementsOfAccount(type_, accountId_));
        return;
    }
    count_ = std::max(count_, static_cast<size_t>(all));
    lines_.resize(count_);
    windowRead_.resize((count_ + kWindow - 1) / kWindow, false);
    counted_ = true;
}

OMStatementPtr OMStatementLines::at(size_t index) const {
    if (index >= count_) return nullptr;
    if (!whole_ && !lines_[index] && !windowRead_[index / kWindow]) readWindow(index / kWindow);
    return lines_[index];
}

void OMStatementLines::repositoryLoaded(const OMStatementRepository& repository) {
    // Taken out first: taking the lines calls nothing that could make a list,
    // but the registry is left consistent all the same.
    auto lists = std::move(reading());
    reading().clear();
    for (const auto& weak : lists) {
        auto list = weak.lock();
        if (list && !list->whole_) list->takeLines(repository.statementsOfAccount(list->type_, list->accountId_));
    }
}

void OMStatementLines::takeLines(std::vector<OMStatementPtr> lines) const {
    lines_ = std::move(lines);
    count_ = lines_.size();
    windowRead_.clear();
    whole_ = true;
    counted_ = true;
}

void OMStatementLines::readWindow(size_t window) const {
    windowRead_[window] = true;
    const size_t first = window * kWindow;
    const size_t end = std::min(count_, first + kWindow);
    // The nearest line already read on each side, and how many lines lie
    // between it (or the table's first or last line) and the window.
    size_t before = first;
    while (before > 0 && !lines_[before - 1]) --before;
    size_t after = end;
    while (after < count_ && !lines_[after]) ++after;
    DTSelection selection = linesOfAccount(type_, accountId_);
    selection.Limit = static_cast<int64_t>(end - first);
    const bool backwards = after - end < first - before;
    if (!backwards) {
        if (before > 0) selection.PastId = lines_[before - 1]->Id();
        selection.Offset = static_cast<int64_t>(first - before);
        readLines(selection, first, false);
    } else {
        selection.Backwards = true;
        if (after < count_) selection.PastId = lines_[after]->Id();
        selection.Offset = static_cast<int64_t>(after - end);
        readLines(selection, end - 1, true);
    }
}

std::optional<size_t> OMStatementLines::readLines(const DTSelection& selection, size_t first, bool backwards) const {
    std::optional<size_t> read;
    DTCursorPtr cursor;
    try {
        auto context = DTDataContext::Current();
        cursor = context ? context->executeSelectOnTable(DTTables::Statements, selection) : nullptr;
        // No cursor: no rows, or a failure (logged).
        if (!cursor) return std::nullopt;
        cursor->rewind();
        read = 0;
        while (*read < static_cast<size_t>(selection.Limit) && cursor->step()) {
            auto line = std::make_shared<OMStatement>();
            line->initWithCursor(*cursor);
            lines_[backwards ? first - *read : first + *read] = line;
            ++*read;
        }
    } catch (const kv::Exception& e) {
        kv::logError(e.name() + " " + e.reason());
        read.reset();
    } catch (const std::exception& e) {
        kv::logError(std::string("RuntimeException ") + e.what());
        read.reset();
    }
    if (cursor) cursor->finish();
    return read;
}
