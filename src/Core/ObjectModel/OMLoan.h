#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMEntity.h"

class DOBaseLoan;
class DOLoan;
class OMDeposit;

// One of the customer's loans (table "loans"). Its one kind of server work
// fetches the loan's details: instalment counts, overdue amount, penalty,
// next instalment date and paying deposit.
//
// Number, Name and NextInstallmentAt ignore a value equal to the current one
// and setRemoved assigns when the flag differs; every other setter assigns
// what it is given.
class OMLoan : public OMChangable<OMLoan, OMEntity> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }
    static const OMVerbTable<OMLoan>& Verbs();

    // init: every field at its default.
    OMLoan();

    // A loan of the server's list: Ownership 0, UpdatedAt now.
    static std::shared_ptr<OMLoan> initWithDataObject(const DOBaseLoan& object);
    // An unsaved loan typed by the customer, to be verified.
    static std::shared_ptr<OMLoan> initWithNameAndNumber(const std::string& name, const std::string& number);
    // A verified loan: the typed name and the server's answer, Ownership 2
    // when the server says it is the customer's own, else 3; LinkedDeposit
    // the first deposit of the deposit list.
    static std::shared_ptr<OMLoan> initWithNameAndDataObject(const std::string& name, const DOLoan& object);

    const std::string& Number() const { return number_; }
    void setNumber(const std::string& number);
    const std::string& Name() const { return name_; }
    void setName(const std::string& name);
    const kv::Decimal& Amount() const { return amount_; }
    void setAmount(const kv::Decimal& amount) { amount_ = amount; }
    const std::string& Status() const { return status_; }
    void setStatus(const std::string& status) { status_ = status; }
    // The counts hold the null integer until the details arrive.
    int32_t ImmatureCount() const { return immatureCount_; }
    void setImmatureCount(int32_t count) { immatureCount_ = count; }
    int32_t OverduedCount() const { return overduedCount_; }
    void setOverduedCount(int32_t count) { overduedCount_ = count; }
    int32_t PayedOffCount() const { return payedOffCount_; }
    void setPayedOffCount(int32_t count) { payedOffCount_ = count; }
    // Always marked date-only.
    const kv::Date& NextInstallmentAt() const { return nextInstallmentAt_; }
    void setNextInstallmentAt(kv::Date date);
    const kv::Decimal& OverduedAmount() const { return overduedAmount_; }
    void setOverduedAmount(const kv::Decimal& amount) { overduedAmount_ = amount; }
    const kv::Decimal& PenaltysAmount() const { return penaltysAmount_; }
    void setPenaltysAmount(const kv::Decimal& amount) { penaltysAmount_ = amount; }
    bool IsRemoved() const { return removed_; }
    void setRemoved(bool removed) { removed_ = removed; }
    const kv::Date& UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date) { updatedAt_ = date; }
    int32_t Ownership() const { return ownership_; }
    void setOwnership(int32_t ownership) { ownership_ = ownership; }
    bool isDetailAvailable() const { return detailAvailable_; }
    void setDetailAvailable(bool available) { detailAvailable_ = available; }
    const std::string& AutomaticPaymentDepositNumber() const { return automaticPaymentDepositNumber_; }
    void setAutomaticPaymentDepositNumber(const std::string& number) { automaticPaymentDepositNumber_ = number; }

    // Held in memory only: back to their defaults when the row is read again.
    const std::shared_ptr<OMDeposit>& LinkedDeposit() const { return linkedDeposit_; }
    const kv::Decimal& PayedOffAmount() const { return payedOffAmount_; }
    const kv::Decimal& ImmatureAmount() const { return immatureAmount_; }
    const kv::Decimal& CompleteAmount() const { return completeAmount_; }
    const kv::Decimal& ClearingAmount() const { return clearingAmount_; }
    const kv::Decimal& DiscountAmount() const { return discountAmount_; }
    int32_t OverduedDelayDays() const { return overduedDelayDays_; }
    // Set by the loan screen so that the details are fetched once per run.
    bool IsUpdatedInThisSession() const { return updatedInThisSession_; }
    void setUpdatedInThisSession(bool updated) { updatedInThisSession_ = updated; }

    std::string toString() const override { return number_; }

private:
    // The detail fields of a details or verify answer.
    void takeDetails(const DOLoan& object);
    void afterDetails(const EXExchangeTaskAvecSuccess& answer);

    std::string number_;
    std::string name_;
    kv::Decimal amount_;
    std::string status_;
    int32_t immatureCount_;
    int32_t overduedCount_;
    int32_t payedOffCount_;
    kv::Date nextInstallmentAt_;
    kv::Decimal overduedAmount_;
    kv::Decimal penaltysAmount_;
    bool removed_ = false;
    kv::Date updatedAt_;
    int32_t ownership_ = 1;
    bool detailAvailable_ = true;
    std::string automaticPaymentDepositNumber_;

    std::shared_ptr<OMDeposit> linkedDeposit_;
    kv::Decimal payedOffAmount_;
    kv::Decimal immatureAmount_;
    kv::Decimal completeAmount_;
    kv::Decimal clearingAmount_;
    kv::Decimal discountAmount_;
    int32_t overduedDelayDays_;
    bool updatedInThisSession_ = false;
};

using OMLoanPtr = std::shared_ptr<OMLoan>;
