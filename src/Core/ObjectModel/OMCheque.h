#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMEntity.h"

class DOCheque;
class OMDeposit;
class OMChequeBook;

// Which way a cheque goes, as stored in "type".
enum OMChequeType : int32_t {
    ChequeTypeIncoming = 1,  // "T" on the wire
    ChequeTypeOutgoing = 2,  // "M"
};

// A cheque of one of the customer's deposits with its last known status
// (table "cheques"). Stored by the deposit's cheque verbs; the setters assign
// whatever they are given.
class OMCheque : public OMEntity {
public:
    OMCheque();
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // From one element of a cheque status answer, for the deposit asked about;
    // UpdatedAt now.
    static std::shared_ptr<OMCheque> initWithDataObjectAndDeposit(const DOCheque& object,
                                                                  const std::shared_ptr<OMDeposit>& deposit);
    // The element's cheque number as decimal text (the whole 64-bit value);
    // "" when it has none.
    static std::string numberOfAnswer(const DOCheque& object);
    // 1 when the element's type text is exactly "T", else 2.
    static int32_t typeOfAnswer(const DOCheque& object);
    // The status change date: milliseconds / 1000 as whole seconds; the
    // no-value date when the element has none.
    static kv::Date changedAtOfAnswer(const DOCheque& object);

    const std::string& Number() const { return number_; }
    void setNumber(const std::string& number) { number_ = number; }
    const kv::Decimal& Amount() const { return amount_; }
    void setAmount(const kv::Decimal& amount) { amount_ = amount; }
    const std::string& Status() const { return status_; }
    void setStatus(const std::string& status) { status_ = status; }
    kv::Date MaturesAt() const { return maturesAt_; }
    void setMaturesAt(kv::Date date) { maturesAt_ = date; }
    kv::Date ChangedAt() const { return changedAt_; }
    void setChangedAt(kv::Date date) { changedAt_ = date; }
    int32_t Type() const { return type_; }
    void setType(int32_t type) { type_ = type; }
    // Nothing in the system issues cheque books: always none.
    const std::shared_ptr<OMChequeBook>& ChequeBook() const { return chequeBook_; }
    void setChequeBook(const std::shared_ptr<OMChequeBook>& book) { chequeBook_ = book; }
    const std::shared_ptr<OMDeposit>& Deposit() const { return deposit_; }
    void setDeposit(const std::shared_ptr<OMDeposit>& deposit) { deposit_ = deposit; }
    kv::Date UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date) { updatedAt_ = date; }

    // The deposit's Id, 0 without a deposit.
    int32_t DepositId() const;

    std::string toString() const override { return number_; }

private:
    std::string number_;
    kv::Decimal amount_;
    std::string status_;
    kv::Date maturesAt_;
    kv::Date changedAt_;
    int32_t type_ = 0;
    std::shared_ptr<OMChequeBook> chequeBook_;
    std::shared_ptr<OMDeposit> deposit_;
    kv::Date updatedAt_;
};

using OMChequePtr = std::shared_ptr<OMCheque>;
