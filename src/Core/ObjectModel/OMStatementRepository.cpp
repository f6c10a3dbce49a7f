#include "src/Core/ObjectModel/OMStatementRepository.h"

#include <unordered_map>
#include <unordered_set>

#include "platform/foundation/Log.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMDeposit.h"

namespace {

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

void OMStatementRepository::removeStatementsOfAccount(int32_t type, int32_t accountId) {
    // Collected first, so the list is not changed while it is walked; then the
    // rows go in one transaction and the list is filtered once (one removal
    // at a time would walk the list for every line).
    const auto doomed = statementsOfAccount(type, accountId);
    if (doomed.empty()) return;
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
}

void OMStatementRepository::storeAnswerLines(const std::vector<OMStatementPtr>& lines, int32_t type,
                                             int32_t accountId, bool raiseOnFailure,
                                             DTChangeCompletedEventArgs& event) {
    // The account's stored lines by their second; a repeat is looked for only
    // among the lines of the same second.
    std::unordered_map<double, std::vector<OMStatementPtr>> bySecond;
    for (const auto& stored : statementsOfAccount(type, accountId)) {
        bySecond[stored->CommittedAt().timeIntervalSince1970()].push_back(stored);
    }
    for (const auto& line : lines) {
        auto& sameSecond = bySecond[line->CommittedAt().timeIntervalSince1970()];
        bool repeated = false;
        for (const auto& stored : sameSecond) {
            if (repeats(*line, *stored)) {
                repeated = true;
                break;
            }
        }
        if (repeated) continue;
        if (raiseOnFailure) {
            addFromAnswer(line);
        } else if (!addAndSaveChangesAndNotifyChanges(line, true, false)) {
            event.addChangedItem(line);
            continue;
        }
        sameSecond.push_back(line);
        event.addChangedItem(line);
    }
}
