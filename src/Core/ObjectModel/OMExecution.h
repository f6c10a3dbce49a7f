#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMEntity.h"
#include "src/Core/ObjectModel/OMStandingFields.h"

// What the executions of the customer's standing orders and the incoming
// events share: the same eight fields, stored as the last eight columns of
// both tables.
class OMExecution : public OMEntity {
public:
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

protected:
    OMExecution();
    // The eight shared columns, in table order after the class's own.
    static std::vector<OMColumn> executionColumns();
    // An amount of an answer; the no-value amount when it has none.
    static kv::Decimal amountOfAnswer(const std::optional<double>& value);

private:
    std::string documentNumber_;
    std::string status_;
    bool success_ = false;
    uint32_t tryCount_ = OMStandingFields::kNoCount;
    kv::Decimal transactionAmount_;
    kv::Decimal transferredAmount_;
    kv::Date transactionAt_;
    kv::Date transferredAt_;
};
