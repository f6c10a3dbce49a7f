#include "src/Core/ObjectModel/OMStatementRepository.h"

#include <bit>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMDeposit.h"

namespace {

// A line's time as a hash key: the bits of its seconds (+0 for -0, so equal
// times have one key). A NaN time shares a key with its likes, but never
// repeats a line: `repeats` compares the times themselves.
uint64_t secondKey(const OMStatement& line) {
    const double t = line.CommittedAt().timeIntervalSince1970();
    return std::bit_cast<uint64_t>(t == 0 ? 0.0 : t);
}

// Times are whole seconds, whose low bits are all zero: mixed before bucketing.
struct SecondHash {
    size_t operator()(uint64_t x) const {
        x ^= x >> 33;
        x *= 0xff51afd7ed558ccdULL;
        x ^= x >> 33;
        return static_cast<size_t>(x);
    }
};

bool repeats(const OMStatement& a, const OMStatement& b) {
    return a.Type() == b.Type() && a.FinancialAccountId() == b.FinancialAccountId() && b.FinancialAccount() &&
           a.CommittedAt() == b.CommittedAt() && a.ChangeAmount() == b.ChangeAmount() &&
           a.Withdrawable() == b.Withdrawable();
}

}  // namespace

OMStatementPtr OMStatementRepository::statementForAccountAndDateAt(int32_t type, int32_t accountId,
                                                                   kv::Date date) const {
    for (const auto& e : items_) {
        auto line = std::static_pointer_cast<OMStatement>(e);
        if (line->isOfAccount(type, accountId) && line->CommittedAt() == date) return line;
    }
    return nullptr;
}

OMStatementPtr OMStatementRepository::statementForDepositAndDateAt(const OMDeposit& deposit, kv::Date date) const {
    return statementForAccountAndDateAt(StatementTypeDeposit, deposit.Id(), date);
}

OMStatementPtr OMStatementRepository::statementForCardAndDateAt(const OMCard& card, kv::Date date) const {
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
    std::vector<OMStatementPtr> out;
    for (const auto& e : items_) {
        auto line = std::static_pointer_cast<OMStatement>(e);
        if (line->isOfAccount(type, accountId)) out.push_back(line);
    }
    return out;
}

void OMStatementRepository::removeStatementsForDeposit(const OMDeposit& deposit) {
    removeStatementsOfAccount(StatementTypeDeposit, deposit.Id());
}

void OMStatementRepository::removeStatementsForCard(const OMCard& card) {
    removeStatementsOfAccount(StatementTypeCard, card.Id());
}

bool OMStatementRepository::removeStatementsOfAccount(int32_t type, int32_t accountId) {
    // Collected first, so the list is not changed while it is walked; then the
    // rows go in one transaction and the list is filtered once (one removal
    // at a time would walk the list for every line).
    const auto doomed = statementsOfAccount(type, accountId);
    if (doomed.empty()) return true;
    auto context = DTDataContext::Current();
    std::unordered_set<int32_t> removed;
    OMWork::inTransaction([&] {
        for (const auto& line : doomed) {
            if (context && context->executeDeleteOnTable(getTableName(), *line)) {
                removed.insert(line->Id());
            } else {
                kv::logError("failure to remove and delete item : " + line->logText());
            }
        }
    });
    std::erase_if(items_, [&](const DTEntityPtr& e) { return removed.count(e->Id()) != 0; });
    return removed.size() == doomed.size();
}

void OMStatementRepository::storeAnswerLines(const std::vector<OMStatementPtr>& lines, int32_t type, int32_t accountId,
                                             bool raiseOnFailure, DTChangeCompletedEventArgs& event) {
    // The account's lines by their second, each second's lines chained
    // (lines of one second are few); a repeat is looked for only among the
    // lines of its own second.
    std::vector<const OMStatement*> held;
    std::vector<size_t> next;
    std::unordered_map<uint64_t, size_t, SecondHash> firstOfSecond;
    firstOfSecond.reserve(lines.size() + 16);
    held.reserve(lines.size());
    next.reserve(lines.size());
    auto hold = [&](const OMStatement& line) {
        auto [it, added] = firstOfSecond.try_emplace(secondKey(line), held.size());
        next.push_back(added ? SIZE_MAX : it->second);
        if (!added) it->second = held.size();
        held.push_back(&line);
    };
    auto isRepeat = [&](const OMStatement& line) {
        auto it = firstOfSecond.find(secondKey(line));
        for (size_t i = it == firstOfSecond.end() ? SIZE_MAX : it->second; i != SIZE_MAX; i = next[i]) {
            if (repeats(line, *held[i])) return true;
        }
        return false;
    };
    const auto stored = statementsOfAccount(type, accountId);
    for (const auto& line : stored) hold(*line);
    for (const auto& line : lines) {
        if (isRepeat(*line)) continue;
        if (raiseOnFailure) {
            addFromAnswer(line);
        } else if (!addAndSaveChangesAndNotifyChanges(line, true, false)) {
            event.addChangedItem(line);
            continue;
        }
        hold(*line);
        event.addChangedItem(line);
    }
}
