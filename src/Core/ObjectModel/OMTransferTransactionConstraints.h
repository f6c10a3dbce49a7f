#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMEntity.h"

class DOTransferConstraint;

// The limits of one transfer kind (1 NTI, 2 NTO, 3 ACH, 4 RTG, 5 SOI, 6 SOO):
// the smallest and largest amount of one transfer and the amounts still
// allowed today and this month. Never stored in a table: OMTransferConstraints
// keeps the last answer of each kind in the registry. Its properties answer
// valueForKey for the limit pages.
class OMTransferTransactionConstraints : public OMEntity {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // A record of the kind that was never fetched: the no-value amounts and date.
    static std::shared_ptr<OMTransferTransactionConstraints> initWithTransferType(int32_t transferType);
    // From a registry value "code|min|max|day|month|seconds" (the code is not
    // read back: the kind comes from the key). None for a value that does not
    // have the six fields, or whose numbers do not read.
    static std::shared_ptr<OMTransferTransactionConstraints> initWithStringAndTransferType(const std::string& value,
                                                                                           int32_t transferType);
    // From a limits answer, taken over now.
    static std::shared_ptr<OMTransferTransactionConstraints> initWithDataObjectAndTransferType(
        const DOTransferConstraint& object, int32_t transferType);

    int32_t TransferType() const { return transferType_; }
    void setTransferType(int32_t type) { transferType_ = type; }
    kv::Decimal TransferMinAmount() const { return minAmount_; }
    void setTransferMinAmount(const kv::Decimal& amount) { minAmount_ = amount; }
    kv::Decimal TransferMaxAmount() const { return maxAmount_; }
    void setTransferMaxAmount(const kv::Decimal& amount) { maxAmount_ = amount; }
    kv::Decimal MaxAmountParJour() const { return perDay_; }
    void setMaxAmountParJour(const kv::Decimal& amount) { perDay_ = amount; }
    kv::Decimal MaxAmountParMois() const { return perMonth_; }
    void setMaxAmountParMois(const kv::Decimal& amount) { perMonth_ = amount; }
    kv::Date UpdatedAt() const { return updatedAt_; }
    void setUpdatedAt(kv::Date date) { updatedAt_ = date; }

    // The registry value of the record, fields joined by "|": the code, the
    // four amounts in plain decimal text and the seconds since 1970.
    std::string registryValueWithCode(const std::string& code) const;

private:
    int32_t transferType_ = 0;
    kv::Decimal minAmount_;
    kv::Decimal maxAmount_;
    kv::Decimal perDay_;
    kv::Decimal perMonth_;
    kv::Date updatedAt_;
};

using OMTransferTransactionConstraintsPtr = std::shared_ptr<OMTransferTransactionConstraints>;
