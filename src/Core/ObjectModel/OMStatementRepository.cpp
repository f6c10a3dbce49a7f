#include "src/Core/ObjectModel/OMStatementRepository.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMChangable.h"

namespace {

// A line's time as a hash key: the bits of its seconds (+0 for -0, so equal
// times have one key). A NaN time shares a key with its likes, but never
// repeats a line: `repeats` compares the times themselves.
uint64_t secondKey(const OMStatement& line) {
    const double t = line.CommittedAt().timeIntervalSince1970();
    return std::bit_cast<uint64_t>(t == 0 ? 0.0 : t);
}

bool repeats(const OMStatement& a, const OMStatement& b) {
    return a.Type() == b.Type() && a.FinancialAccountId() == b.FinancialAccountId() && b.FinancialAccount() &&
           a.CommittedAt() == b.CommittedAt() && a.ChangeAmount() == b.ChangeAmount() &&
           a.Withdrawable() == b.Withdrawable();
}

// The lines held so far, for the repeat check of a full refresh: a repeat
// has the same second, so a line is compared only with the lines of its own
// second. An answer comes in time order as a rule (newest first); while the
// lines held keep one order, the lines of a second are the last ones held
// and no table is needed. The first line out of order puts every line held
// into a table: each second's latest line, the lines of one second chained
// (they are few), sized once for every line it can hold, so adding never
// moves or allocates.
class LinesBySecond {
public:
    explicit LinesBySecond(size_t most) : most_(most) { lines_.reserve(most); }
    void hold(const OMStatement& line) {
        const uint64_t key = secondKey(line);
        if (ordered_) {
            if (lines_.empty() || key != runKey_) {
                const double time = line.CommittedAt().timeIntervalSince1970();
                if (!lines_.empty() && !follows(time)) {
                    makeTable();
                    hold(line);
                    return;
                }
                if (!lines_.empty()) direction_ = time < runTime_ ? -1 : 1;
                runKey_ = key;
                runTime_ = time;
                runStart_ = lines_.size();
            }
            lines_.push_back(&line);
            return;
        }
        size_t& head = slotOf(key);
        next_.push_back(head);
        head = lines_.size();
        lines_.push_back(&line);
    }
    bool holdsRepeatOf(const OMStatement& line) {
        const uint64_t key = secondKey(line);
        if (ordered_) {
            if (lines_.empty()) return false;
            if (key == runKey_) {
                for (size_t i = runStart_; i < lines_.size(); ++i) {
                    if (repeats(line, *lines_[i])) return true;
                }
                return false;
            }
            // Beyond every second held: none of them is its second.
            if (follows(line.CommittedAt().timeIntervalSince1970())) return false;
            makeTable();
        }
        for (size_t i = slotOf(key); i != kNone; i = next_[i]) {
            if (repeats(line, *lines_[i])) return true;
        }
        return false;
    }

private:
    static constexpr size_t kNone = SIZE_MAX;
    // Whether a line of another second keeps the order of the lines held:
    // past the current second in the direction they run (either, while one
    // second is all there is). A time that compares with nothing (NaN) never does.
    bool follows(double time) const {
        if (time < runTime_) return direction_ <= 0;
        if (time > runTime_) return direction_ >= 0;
        return false;
    }
    void makeTable() {
        ordered_ = false;
        size_t slots = 16;
        while (slots < most_ * 2) slots *= 2;
        keys_.resize(slots);
        heads_.assign(slots, kNone);
        next_.reserve(std::max(most_, lines_.size()));
        const std::vector<const OMStatement*> held = std::move(lines_);
        lines_.clear();
        lines_.reserve(std::max(most_, held.size()));
        for (const OMStatement* line : held) hold(*line);
    }
    // Times are whole seconds, whose low bits are all zero: mixed before
    // taking a slot.
    static size_t mix(uint64_t x) {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
    // The head of the key's chain; a free slot is taken for a new key.
    size_t& slotOf(uint64_t key) {
        const size_t mask = keys_.size() - 1;
        for (size_t i = mix(key) & mask;; i = (i + 1) & mask) {
            if (heads_[i] == kNone) {
                keys_[i] = key;
                return heads_[i];
            }
            if (keys_[i] == key) return heads_[i];
        }
    }
    size_t most_;
    bool ordered_ = true;
    // While ordered: the current second's key and time, where its lines
    // begin among those held, and whether the seconds fall (-1) or rise (1).
    uint64_t runKey_ = 0;
    double runTime_ = 0;
    size_t runStart_ = 0;
    int direction_ = 0;
    std::vector<uint64_t> keys_;
    std::vector<size_t> heads_;
    std::vector<const OMStatement*> lines_;
    std::vector<size_t> next_;
};

}  // namespace

namespace {

OMStatementRepository::LoadListener& loadListener() {
    static OMStatementRepository::LoadListener listener = nullptr;
    return listener;
}

}  // namespace

void OMStatementRepository::setLoadListener(LoadListener listener) { loadListener() = listener; }

void OMStatementRepository::didLoadTable() {
    if (loadListener()) loadListener()(*this);
}

OMStatementPtr OMStatementRepository::statementForAccountAndDateAt(int32_t type, int32_t accountId,
                                                                   kv::Date date) const {
    for (const auto& e : items_) {
        auto line = std::static_pointer_cast<OMStatement>(e);
        if (line->isOfAccount(type, accountId) && line->CommittedAt() == date) return line;
    }
    return nullptr;
}

OMStatementPtr OMStatementRepository::statementForDepositAndDateAt(const OMFinancialAccount& deposit,
                                                                   kv::Date date) const {
    return statementForAccountAndDateAt(StatementTypeDeposit, deposit.Id(), date);
}

OMStatementPtr OMStatementRepository::statementForCardAndDateAt(const OMFinancialAccount& card, kv::Date date) const {
    return statementForAccountAndDateAt(StatementTypeCard, card.Id(), date);
}

OMStatementPtr OMStatementRepository::repeatOfStatement(const OMStatement& line) const {
    for (const auto& e : items_) {
        auto stored = std::static_pointer_cast<OMStatement>(e);
        if (stored.get() != &line && repeats(line, *stored)) return stored;
    }
    return nullptr;
}

std::vector<OMStatementPtr> OMStatementRepository::statementsOfAccount(int32_t type, int32_t accountId) const {
    // Asked on every arrival at a statement: only the account's own lines
    // are copied out (a shared handle costs a locked count each).
    std::vector<OMStatementPtr> out;
    for (const auto& e : items_) {
        if (static_cast<const OMStatement&>(*e).isOfAccount(type, accountId))
            out.push_back(std::static_pointer_cast<OMStatement>(e));
    }
    return out;
}

void OMStatementRepository::removeStatementsForDeposit(const OMFinancialAccount& deposit) {
    removeStatementsOfAccount(StatementTypeDeposit, deposit.Id());
}

void OMStatementRepository::removeStatementsForCard(const OMFinancialAccount& card) {
    removeStatementsOfAccount(StatementTypeCard, card.Id());
}

bool OMStatementRepository::removeStatementsOfAccount(int32_t type, int32_t accountId) {
    // Collected first, so the list is not changed while it is walked; then
    // the rows go in one statement and the list is filtered once (one
    // removal at a time would walk the list for every line).
    const auto doomed = statementsOfAccount(type, accountId);
    if (doomed.empty()) return true;
    auto context = DTDataContext::Current();
    bool all = false;
    std::unordered_set<const DTEntity*> removed;
    OMWork::inOneCommit([&] {
        std::vector<const DTEntity*> rows;
        rows.reserve(doomed.size());
        for (const auto& line : doomed) rows.push_back(line.get());
        if (context && context->executeDeletesOnTable(getTableName(), rows)) {
            all = true;
            return;
        }
        // Some row could not be deleted, and the statement deleted none:
        // line by line then, a line whose delete fails staying listed.
        for (const auto& line : doomed) {
            if (context && context->executeDeleteOnTable(getTableName(), *line)) {
                removed.insert(line.get());
            } else {
                kv::logError("failure to remove and delete item : " + line->logText());
            }
        }
    });
    if (all) {
        // Every line of the account went: the same test that collected them.
        std::erase_if(items_, [&](const DTEntityPtr& e) {
            return static_cast<const OMStatement&>(*e).isOfAccount(type, accountId);
        });
        return true;
    }
    std::erase_if(items_, [&](const DTEntityPtr& e) { return removed.count(e.get()) != 0; });
    return removed.size() == doomed.size();
}

void OMStatementRepository::storeAnswerLines(const std::vector<OMStatementPtr>& lines, int32_t type, int32_t accountId,
                                             bool raiseOnFailure, DTChangeCompletedEventArgs& event) {
    // A repeat is looked for only among the lines of its own second.
    const auto stored = statementsOfAccount(type, accountId);
    LinesBySecond held(stored.size() + lines.size());
    // Room for the whole answer at once, still growing by at least double.
    if (const size_t most = items_.size() + lines.size(); most > items_.capacity()) {
        items_.reserve(std::max(most, items_.capacity() * 2));
    }
    for (const auto& line : stored) held.hold(*line);
    // The repeats are sorted out first, every line kept held as if stored,
    // and the rest stored together, many rows to a command. An answer has
    // no repeats as a rule, and then its own list serves.
    std::vector<size_t> keptAt;  // each kept line's place in the answer
    keptAt.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (held.holdsRepeatOf(*lines[i])) continue;
        held.hold(*lines[i]);
        keptAt.push_back(i);
    }
    std::vector<OMStatementPtr> fewer;
    if (keptAt.size() < lines.size()) {
        fewer.reserve(keptAt.size());
        for (size_t i : keptAt) fewer.push_back(lines[i]);
    }
    const std::vector<OMStatementPtr>& kept = keptAt.size() < lines.size() ? fewer : lines;
    event.reserveChangedItems(kept.size());
    if (raiseOnFailure) {
        // A line that cannot be stored ends the merge, so every line kept is
        // one stored.
        addAllFromAnswer(kept);
        for (const auto& line : kept) event.addChangedItem(line);
        return;
    }
    // Stored many rows to a command; where a command fails (logged) none of
    // its rows is written and the rows from there on are left.
    size_t written = 0;
    if (auto context = DTDataContext::Current(); context && !kept.empty()) {
        std::vector<DTEntity*> rows;
        rows.reserve(kept.size());
        for (const auto& line : kept) rows.push_back(line.get());
        written = context->executeInsertsOnTable(getTableName(), rows);
    }
    items_.insert(items_.end(), kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(written));
    for (size_t i = 0; i < written; ++i) event.addChangedItem(kept[i]);
    if (written == kept.size()) return;
    // A command failed, writing none of its rows: from its first line on the
    // lines go one at a time, a line that cannot be stored listed all the
    // same but not held, so a later repeat of it is tried again.
    LinesBySecond again(stored.size() + lines.size());
    for (const auto& line : stored) again.hold(*line);
    for (size_t i = 0; i < written; ++i) again.hold(*kept[i]);
    for (size_t i = keptAt[written]; i < lines.size(); ++i) {
        const auto& line = lines[i];
        if (again.holdsRepeatOf(*line)) continue;
        if (addAndSaveChangesAndNotifyChanges(line, true, false)) again.hold(*line);
        event.addChangedItem(line);
    }
}
