#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMFinancialAccount.h"

class DODepositStatement;
class DTEntityBlocks;
class DOCardStatement;

// Whose line a statement line is, as stored in "type".
enum OMStatementType : int32_t {
    StatementTypeDeposit = 1,
    StatementTypeCard = 2,
};

// One line of a deposit's or a card's statement (table "statements"). Lines
// are made from the statement answers of the accounts' "statement" verbs and
// listed through the accounts' Statements. The setters assign whatever they
// are given.
class OMStatement : public OMEntity {
    // Opens the constructor of an answer's line to the class's own makers.
    class FromAnswer {
        friend class OMStatement;
        FromAnswer() = default;
    };

public:
    OMStatement();
    // A line of an answer, its fields given at once.
    OMStatement(FromAnswer, int32_t type, const OMFinancialAccountPtr& account, kv::Decimal changeAmount,
                kv::Decimal withdrawable, kv::Date committedAt)
        : account_(account),
          type_(type),
          changeAmount_(std::move(changeAmount)),
          withdrawable_(std::move(withdrawable)),
          committedAt_(committedAt) {}
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // From one line of a deposit's statement answer: Type 1, ChangeAmount the
    // line's balance field, Withdrawable its available balance. Made in
    // `blocks`, where the answer's other lines are made.
    static std::shared_ptr<OMStatement> initWithDepositAndDataObject(DTEntityBlocks& blocks,
                                                                     const OMFinancialAccountPtr& deposit,
                                                                     const DODepositStatement& line);
    // From one line of a card's statement answer: Type 2, ChangeAmount the
    // line's amount, Withdrawable its balance.
    static std::shared_ptr<OMStatement> initWithCardAndDataObject(DTEntityBlocks& blocks,
                                                                  const OMFinancialAccountPtr& card,
                                                                  const DOCardStatement& line);
    // The time a line of an answer is stored at: its milliseconds divided by
    // 1000, the remainder dropped; the no-value date when the line has none.
    static kv::Date committedAtOfAnswer(const std::optional<kv::Date>& date);

    // The deposit or card of the line; none when that account is no longer stored.
    const OMFinancialAccountPtr& FinancialAccount() const { return account_; }
    void setFinancialAccount(const OMFinancialAccountPtr& account) { account_ = account; }
    // The account's Id, 0 when the line has none.
    int32_t FinancialAccountId() const { return account_ ? account_->Id() : 0; }
    int32_t Type() const { return type_; }
    void setType(int32_t type) { type_ = type; }
    const kv::Decimal& ChangeAmount() const { return changeAmount_; }
    void setChangeAmount(const kv::Decimal& amount) { changeAmount_ = amount; }
    const kv::Decimal& Withdrawable() const { return withdrawable_; }
    void setWithdrawable(const kv::Decimal& amount) { withdrawable_ = amount; }
    kv::Date CommittedAt() const { return committedAt_; }
    void setCommittedAt(kv::Date date) { committedAt_ = date; }
    const std::string& ServerNote() const { return serverNote_; }
    void setServerNote(const std::string& note) { serverNote_ = note; }
    const std::string& ClientNote() const { return clientNote_; }
    void setClientNote(const std::string& note) { clientNote_ = note; }

    // 1 (a debit) when the exact amount is below zero, the no-value amount
    // included; 0 otherwise.
    int32_t Kind() const;
    // The account's Number, "" without an account.
    std::string Number() const;
    std::string toString() const override { return Number(); }

    // Whether the line belongs to this kind of account with this Id.
    bool isOfAccount(int32_t type, int32_t accountId) const {
        return type_ == type && account_ && account_->Id() == accountId;
    }

private:
    // Loading: the account's Id is read before its type, and the account is
    // looked up once both are known.
    void loadAccountId(int32_t id) { loadedAccountId_ = id; }
    void loadType(int32_t type);

    OMFinancialAccountPtr account_;
    int32_t loadedAccountId_ = 0;
    int32_t type_ = StatementTypeDeposit;
    kv::Decimal changeAmount_;
    kv::Decimal withdrawable_;
    kv::Date committedAt_;
    std::string serverNote_;
    std::string clientNote_;
};

using OMStatementPtr = std::shared_ptr<OMStatement>;
