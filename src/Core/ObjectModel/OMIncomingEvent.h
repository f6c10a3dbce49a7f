#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMStandingFields.h"

class DODestinationAutoTransferDetail;

// One execution of a standing order, registered by anyone, that paid into
// one of the customer's deposits (table "incomingevents"). Known by its
// OrderSerial and EventSerial; never changed once stored.
class OMIncomingEvent : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    OMIncomingEvent();
    // A new, unstored event. Deposit numbers not stored yet are added as
    // transfer targets (ownership 1): the source is usually someone else's
    // account and must never count among the customer's own.
    static std::shared_ptr<OMIncomingEvent> initWithDataObject(const DODestinationAutoTransferDetail& object);

    OMDepositPtr Source() const { return source_; }
    void setSource(const OMDepositPtr& deposit) {
        if (deposit) source_ = deposit;
    }
    OMDepositPtr Target() const { return target_; }
    void setTarget(const OMDepositPtr& deposit) {
        if (deposit) target_ = deposit;
    }
    const std::string& OrderSerial() const { return orderSerial_; }
    void setOrderSerial(const std::string& serial) { orderSerial_ = serial; }
    const std::string& EventSerial() const { return eventSerial_; }
    void setEventSerial(const std::string& serial) { eventSerial_ = serial; }
    const std::string& DocumentNumber() const { return documentNumber_; }
    void setDocumentNumber(const std::string& number) { documentNumber_ = number; }
    // The answer's withdrawal type.
    const std::string& Status() const { return status_; }
    void setStatus(const std::string& status) { status_ = status; }
    bool isSuccess() const { return success_; }
    void setSuccess(bool success) { success_ = success; }
    uint32_t TryCount() const { return tryCount_; }
    void setTryCount(uint32_t count) { tryCount_ = count; }
    kv::Decimal TransactionAmount() const { return transactionAmount_; }
    void setTransactionAmount(const kv::Decimal& amount) { transactionAmount_ = amount; }
    kv::Decimal TransferredAmount() const { return transferredAmount_; }
    void setTransferredAmount(const kv::Decimal& amount) { transferredAmount_ = amount; }
    // Days: kept with the date-only mark.
    kv::Date TransactionAt() const { return transactionAt_; }
    void setTransactionAt(kv::Date date) { transactionAt_ = OMStandingFields::markedDay(date); }
    kv::Date TransferredAt() const { return transferredAt_; }
    void setTransferredAt(kv::Date date) { transferredAt_ = OMStandingFields::markedDay(date); }

    std::string toString() const override { return documentNumber_; }

private:
    OMDepositPtr source_;
    OMDepositPtr target_;
    std::string orderSerial_;
    std::string eventSerial_;
    std::string documentNumber_;
    std::string status_;
    bool success_ = false;
    uint32_t tryCount_ = OMStandingFields::kNoCount;
    kv::Decimal transactionAmount_;
    kv::Decimal transferredAmount_;
    kv::Date transactionAt_;
    kv::Date transferredAt_;
};

using OMIncomingEventPtr = std::shared_ptr<OMIncomingEvent>;
