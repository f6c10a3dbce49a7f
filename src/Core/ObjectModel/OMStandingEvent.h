#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMStandingFields.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"

class DOAutoTransferDetail;

// One execution of a standing order (table "standingevents"), known by its
// order's Serial and its TransactionAt.
class OMStandingEvent : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    OMStandingEvent();
    static std::shared_ptr<OMStandingEvent> initWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object,
                                                                                const OMStandingOrderPtr& order);
    // Status, success, tries and transfer date of a later answer.
    void updateWithDataObjectAndStandingOrder(const DOAutoTransferDetail& object, const OMStandingOrderPtr& order);

    OMStandingOrderPtr StandingOrder() const { return order_; }
    void setStandingOrder(const OMStandingOrderPtr& order) {
        if (order) order_ = order;
    }
    const std::string& DocumentNumber() const { return documentNumber_; }
    void setDocumentNumber(const std::string& number) { documentNumber_ = number; }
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
    OMStandingOrderPtr order_;
    std::string documentNumber_;
    std::string status_;
    bool success_ = false;
    uint32_t tryCount_ = OMStandingFields::kNoCount;
    kv::Decimal transactionAmount_;
    kv::Decimal transferredAmount_;
    kv::Date transactionAt_;
    kv::Date transferredAt_;
};

using OMStandingEventPtr = std::shared_ptr<OMStandingEvent>;
