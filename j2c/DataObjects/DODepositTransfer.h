/*
 * Declares the deposit transfer answer as a DOServiceConstraint with seven kv::Value members bound
 * in DODepositTransfer.cpp; ids and amount use typed optionals with box helpers, and the four text
 * members are set by passing a kv::Value that is stored unchanged.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOServiceConstraint.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to a deposit-to-deposit or standing-order transfer and to its
// confirmation.
class DODepositTransfer : public DOServiceConstraint {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int64_t> getUserId() const { return boxedInteger<int64_t>(userId_); }
    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }
    std::optional<std::string> getSourceDeposit() const { return textOf(sourceDeposit_); }
    std::optional<std::string> getDestinationDeposit() const { return textOf(destinationDeposit_); }
    std::optional<double> getAmount() const { return realOf(amount_); }
    std::optional<std::string> getDestinationDepositOwner() const { return textOf(destinationDepositOwner_); }
    std::optional<std::string> getReferralNumber() const { return textOf(referralNumber_); }

    // boxInteger gets width 64 for both ids, matching their Int64 wire entries; a different width
    // here would disagree with the descriptor.
    void setUserId(std::optional<int64_t> v) { userId_ = boxInteger(v, 64); }
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }
    void setSourceDeposit(kv::Value v) { sourceDeposit_ = std::move(v); }
    void setDestinationDeposit(kv::Value v) { destinationDeposit_ = std::move(v); }
    // The amount is boxed without a width; the descriptor fixes it as Float64.
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setDestinationDepositOwner(kv::Value v) { destinationDepositOwner_ = std::move(v); }
    void setReferralNumber(kv::Value v) { referralNumber_ = std::move(v); }

private:
    kv::Value userId_;
    kv::Value requestId_;
    kv::Value sourceDeposit_;
    kv::Value destinationDeposit_;
    kv::Value amount_;
    kv::Value destinationDepositOwner_;
    kv::Value referralNumber_;
};
