/*
 * Holds a transfer result as six kv::Value fields: request id, reference, destination IBAN, source
 * deposit, amount and status. Five of them read back as optionals; the amount reads back as a bare
 * integer. The class derives from DOServiceConstraint, and its descriptor names that class as
 * parent.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOServiceConstraint.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to an ACH or RTGS transfer and to its confirmation.
class DOIbanTransfer : public DOServiceConstraint {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }
    std::optional<std::string> getReferenceId() const { return textOf(referenceId_); }
    std::optional<std::string> getDestinationIbanNumber() const { return textOf(destinationIbanNumber_); }
    std::optional<std::string> getSourceDeposit() const { return textOf(sourceDeposit_); }
    // amount is Plain, so this returns a bare int64_t from asInteger instead of an optional, and
    // the result has no empty state.
    int64_t getAmount() const { return static_cast<int64_t>(amount_.asInteger()); }
    std::optional<std::string> getStatus() const { return textOf(status_); }

    // Unlike amount, requestId is Boxed and goes through boxInteger with width 64.
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }
    void setReferenceId(kv::Value v) { referenceId_ = std::move(v); }
    void setDestinationIbanNumber(kv::Value v) { destinationIbanNumber_ = std::move(v); }
    void setSourceDeposit(kv::Value v) { sourceDeposit_ = std::move(v); }
    // Stores the amount directly as a 64-bit integer value, matching the Int64 wire kind.
    void setAmount(int64_t v) { amount_ = kv::Value::integer(v, 64); }
    void setStatus(kv::Value v) { status_ = std::move(v); }

private:
    kv::Value requestId_;
    kv::Value referenceId_;
    kv::Value destinationIbanNumber_;
    kv::Value sourceDeposit_;
    kv::Value amount_;
    kv::Value status_;
};
