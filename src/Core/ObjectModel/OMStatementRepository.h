#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Data/DTChangeCompletedEventArgs.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/ObjectModel/OMStatement.h"

// The statement lines of every deposit and card (table "statements"), in
// load order with new lines appended. No server work of its own: the
// accounts' statement verbs store their answers here.
class OMStatementRepository : public OMRepositoryOf<OMStatementRepository, OMStatement> {
public:
    // Lines have no sign.
    OMStatementPtr getBySign(const std::string&) const { return nullptr; }

    // The first stored line of that account at exactly that time, or none.
    OMStatementPtr statementForDepositAndDateAt(const OMFinancialAccount& deposit, kv::Date date) const;
    OMStatementPtr statementForCardAndDateAt(const OMFinancialAccount& card, kv::Date date) const;
    // The first stored line that this line repeats exactly: same type,
    // account, time, change amount and balance. Two distinct lines of one
    // second (a transfer and its fee) do not repeat each other.
    OMStatementPtr repeatOfStatement(const OMStatement& line) const;

    // Deletes every stored line of the account, without notices. A line
    // whose delete fails stays listed; NO then.
    void removeStatementsForDeposit(const OMFinancialAccount& deposit);
    void removeStatementsForCard(const OMFinancialAccount& card);
    bool removeStatementsOfAccount(int32_t type, int32_t accountId);

    // The stored lines of the account, in list order.
    std::vector<OMStatementPtr> statementsOfAccount(int32_t type, int32_t accountId) const;

    // Stores the lines of one answer for one account, without notices, and
    // lists each in the event once, in answer order. A line that exactly
    // repeats a line already stored for the account (an earlier line of the
    // same answer, as a rule) is neither stored nor listed again. With
    // `raiseOnFailure` a line that cannot be stored ends the merge with
    // "AddEntity" / "repository insert failure" (the event listing none);
    // without it the unstored line is listed all the same. Each line is found
    // by a key, so a long answer costs one pass.
    void storeAnswerLines(const std::vector<OMStatementPtr>& lines, int32_t type, int32_t accountId,
                          bool raiseOnFailure, DTChangeCompletedEventArgs& event);

    OMStatementPtr statementForAccountAndDateAt(int32_t type, int32_t accountId, kv::Date date) const;

    // Told each time the table has been loaded (made, or read again after an
    // undone transaction), before anything can write it: the lists that read
    // an account's lines from the table take the loaded ones then
    // (OMStatementLines).
    using LoadListener = void (*)(const OMStatementRepository&);
    static void setLoadListener(LoadListener listener);

protected:
    void didLoadTable() override;
};

using OMStatementRepositoryPtr = std::shared_ptr<OMStatementRepository>;
