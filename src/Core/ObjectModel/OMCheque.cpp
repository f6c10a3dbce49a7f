/*
 * Maps cheques between the "cheques" table and elements of a cheque status answer. Table() pairs
 * each column with its accessors. initWithDataObjectAndDeposit builds an unstored cheque from an
 * element using the three …OfAnswer helpers. MaturesAt stays at its default and ChequeBook stays
 * empty, because nothing from the answer sets them.
 */
#include "src/Core/ObjectModel/OMCheque.h"

#include <cmath>

#include "j2c/DataObjects/DOCheque.h"
#include "src/Core/Data/DTTables.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMChequeBook.h"
#include "src/Core/ObjectModel/OMChequeRepository.h"
#include "src/Core/ObjectModel/OMLinks.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

// Unset amount and dates hold the no-value defaults rather than zero.
OMCheque::OMCheque()
    : amount_(DecimalExtender::defaulValue()),
      maturesAt_(DateExtender::defaultValue()),
      changedAt_(DateExtender::defaultValue()),
      updatedAt_(DateExtender::defaultValue()) {}

const OMEntityTable& OMCheque::Table() {
    // Built once; the last argument supplies the repository that owns the rows.
    static const OMEntityTable table(
        DTTables::Cheques,
        {
            OMColumns::id(),
            OMColumns::text<&OMCheque::Number, &OMCheque::setNumber>("number", "Number"),
            OMColumns::amount<&OMCheque::Amount, &OMCheque::setAmount>("amount", "Amount"),
            OMColumns::text<&OMCheque::Status, &OMCheque::setStatus>("status", "Status"),
            OMColumns::date<&OMCheque::MaturesAt, &OMCheque::setMaturesAt>("maturesat", "MaturesAt"),
            OMColumns::date<&OMCheque::ChangedAt, &OMCheque::setChangedAt>("changedat", "ChangedAt"),
            OMColumns::integer<&OMCheque::Type, &OMCheque::setType>("type", "Type"),
            // Written as the book's Id (0 without one) and never read back.
            {"chequebookid",
             "ChequeBook",
             OMColumnKind::Reference,
             [](const OMEntity& e) { return kv::Value(static_cast<const OMCheque&>(e).ChequeBook()); },
             {},
             {}},
            OMColumns::reference<&OMCheque::Deposit, &OMCheque::setDeposit>("depositid", "Deposit", DTTables::Deposits),
            OMColumns::date<&OMCheque::UpdatedAt, &OMCheque::setUpdatedAt>("updatedat", "UpdatedAt"),
        },
        [] { return OMChequeRepository::Current(); });
    return table;
}

std::string OMCheque::numberOfAnswer(const DOCheque& object) {
    const auto number = object.getNumber();
    // For example, a number of 9001 becomes "9001".
    return number ? std::to_string(*number) : std::string();
}

int32_t OMCheque::typeOfAnswer(const DOCheque& object) {
    // The comparison is on the whole optional, so a missing type, "t" or "T " all give Outgoing
    // (2).
    return object.getType() == std::optional<std::string>("T") ? ChequeTypeIncoming : ChequeTypeOutgoing;
}

kv::Date OMCheque::changedAtOfAnswer(const DOCheque& object) {
    // The millisecond-to-second conversion is shared with statement lines.
    return OMStatement::committedAtOfAnswer(object.getChangeStatusDate());
}

std::shared_ptr<OMCheque> OMCheque::initWithDataObjectAndDeposit(const DOCheque& object,
                                                                 const std::shared_ptr<OMDeposit>& deposit) {
    // Fields are written directly, bypassing the setters.
    auto c = std::make_shared<OMCheque>();
    c->number_ = numberOfAnswer(object);
    c->amount_ = OMAccount::amountOfAnswer(object.getAmount());
    c->status_ = object.getStatus().value_or("");
    c->changedAt_ = changedAtOfAnswer(object);
    c->type_ = typeOfAnswer(object);
    c->deposit_ = deposit;
    // This is the time the cheque was built, not the time the bank answered.
    c->updatedAt_ = DateExtender::now();
    return c;
}

// A missing deposit gives 0.
int32_t OMCheque::DepositId() const { return OMLinks::idOf(deposit_); }
