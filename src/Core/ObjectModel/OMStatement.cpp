/*
 * Defines the statement-line table and builds lines from deposit and card statement answers.
 * Answer lines are made in an entity block through the FromAnswer constructor, with the answer's
 * amounts and a millisecond timestamp. Stored lines are rebuilt column by column, and the account
 * id is kept aside until the type column says which table to look it up in. Kind and Number are
 * derived from the amount and the linked account.
 */
#include "src/Core/ObjectModel/OMStatement.h"

#include <cmath>

#include "j2c/DataObjects/DOCardStatement.h"
#include "j2c/DataObjects/DODepositStatement.h"
#include "src/Core/Data/DTEntityBlocks.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

namespace {

// The stored account of a line: a card for type 2, a deposit otherwise.
OMFinancialAccountPtr accountOf(int32_t type, int32_t id) {
    // Any type other than 2 is looked up among deposits.
    return OMLinks::byId<OMFinancialAccount>(type == StatementTypeCard ? DTTables::Cards : DTTables::Deposits, id);
}

}  // namespace

// A default line starts with the no-value amounts and date, not with zeroes.
OMStatement::OMStatement()
    : changeAmount_(DecimalExtender::defaulValue()),
      withdrawable_(DecimalExtender::defaulValue()),
      committedAt_(DateExtender::defaultValue()) {}

const OMEntityTable& OMStatement::Table() {
    static const OMEntityTable table(
        DTTables::Statements,
        {
            OMColumns::id(),
            {"financialaccountid",
             "FinancialAccountId",
             OMColumnKind::Integer,
             [](const OMEntity& e) { return kv::Value(static_cast<const OMStatement&>(e).FinancialAccountId()); },
             [](OMEntity& e, const kv::Value& v) {
                 // Only keeps the id. The lookup waits for the type column, because the id alone
                 // does not say whether it names a card or a deposit.
                 static_cast<OMStatement&>(e).loadAccountId(static_cast<int32_t>(v.asInteger()));
             },
             {},
             [](const OMEntity& e, DTRowWriter& w) {
                 // Written from the linked account, so a line whose account is gone is written
                 // with id 0.
                 w.putInteger(static_cast<const OMStatement&>(e).FinancialAccountId());
             }},
            {"type",
             "Type",
             OMColumnKind::Integer,
             [](const OMEntity& e) { return kv::Value(static_cast<const OMStatement&>(e).Type()); },
             [](OMEntity& e, const kv::Value& v) {
                 static_cast<OMStatement&>(e).loadType(static_cast<int32_t>(v.asInteger()));
             },
             {},
             [](const OMEntity& e, DTRowWriter& w) { w.putInteger(static_cast<const OMStatement&>(e).Type()); }},
            OMColumns::amount<&OMStatement::ChangeAmount, &OMStatement::setChangeAmount>("changeamount",
                                                                                         "ChangeAmount"),
            OMColumns::amount<&OMStatement::Withdrawable, &OMStatement::setWithdrawable>("withdrawable",
                                                                                         "Withdrawable"),
            OMColumns::date<&OMStatement::CommittedAt, &OMStatement::setCommittedAt>("committedat", "CommittedAt"),
            OMColumns::text<&OMStatement::ServerNote, &OMStatement::setServerNote>("servernote", "ServerNote"),
            OMColumns::text<&OMStatement::ClientNote, &OMStatement::setClientNote>("clientnote", "ClientNote"),
            OMColumns::computed<OMStatement>("FinancialAccount",
                                             [](const OMStatement& s) {
                                                 // Null when the line has no account.
                                                 return kv::Value(
                                                     std::dynamic_pointer_cast<kv::Object>(s.FinancialAccount()));
                                             }),
            OMColumns::memory<&OMStatement::Kind>("Kind"),
            OMColumns::memory<&OMStatement::Number>("Number"),
        },
        [] { return OMStatementRepository::Current(); });
    return table;
}

kv::Date OMStatement::committedAtOfAnswer(const std::optional<kv::Date>& date) {
    if (!date) return DateExtender::defaultValue();
    // The answer's date keeps its milliseconds as the fraction.
    const auto millis = static_cast<int64_t>(std::llround(date->timeIntervalSince1970() * 1000.0));
    return DateExtender::dateWithServerDate(millis);
}

std::shared_ptr<OMStatement> OMStatement::initWithDepositAndDataObject(DTEntityBlocks& blocks,
                                                                       const OMFinancialAccountPtr& deposit,
                                                                       const DODepositStatement& line) {
    // The FromAnswer tag can only be made inside this class, so answer lines are created only
    // through these makers.
    return blocks.make<OMStatement>(
        FromAnswer(), StatementTypeDeposit, deposit, OMAccount::amountOfAnswer(line.getBalance()),
        OMAccount::amountOfAnswer(line.getAvailableBalance()), committedAtOfAnswer(line.getTransactionDate()));
}

std::shared_ptr<OMStatement> OMStatement::initWithCardAndDataObject(DTEntityBlocks& blocks,
                                                                    const OMFinancialAccountPtr& card,
                                                                    const DOCardStatement& line) {
    return blocks.make<OMStatement>(FromAnswer(), StatementTypeCard, card, OMAccount::amountOfAnswer(line.getAmount()),
                                    OMAccount::amountOfAnswer(line.getBalance()),
                                    committedAtOfAnswer(line.getTransactionDate()));
}

int32_t OMStatement::Kind() const {
    // The exact amount decides: a debit of -0.40 is a debit.
    return changeAmount_.isNegative() && !changeAmount_.isZero() ? 1 : 0;
}

std::string OMStatement::Number() const { return account_ ? account_->Number() : std::string(); }

void OMStatement::loadType(int32_t type) {
    type_ = type;
    // Replaces any account already set. An id that no longer resolves leaves the line with no
    // account, and FinancialAccountId then reads 0.
    account_ = accountOf(type, loadedAccountId_);
}
