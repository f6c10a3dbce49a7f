/*
 * Declares the card transfer answer with six kv::Value members bound by the descriptor in
 * DOCardTransaction.cpp; integer and amount members go through boxedInteger, realOf and their box
 * helpers, while text members are read with textOf and set directly.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to a card-to-card or card-to-deposit transfer and to its
// confirmation.
class DOCardTransaction : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int64_t> getUserId() const { return boxedInteger<int64_t>(userId_); }
    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }
    std::optional<std::string> getDestinationDeposit() const { return textOf(destinationDeposit_); }
    std::optional<double> getAmount() const { return realOf(amount_); }
    std::optional<std::string> getOwner() const { return textOf(owner_); }
    std::optional<int64_t> getReferenceNumber() const { return boxedInteger<int64_t>(referenceNumber_); }

    // The width 64 passed to boxInteger matches the Int64 wire type of these fields in the
    // descriptor, so the two must change together.
    void setUserId(std::optional<int64_t> v) { userId_ = boxInteger(v, 64); }
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }
    // Text setters take a kv::Value and store it unchanged.
    void setDestinationDeposit(kv::Value v) { destinationDeposit_ = std::move(v); }
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setOwner(kv::Value v) { owner_ = std::move(v); }
    void setReferenceNumber(std::optional<int64_t> v) { referenceNumber_ = boxInteger(v, 64); }

private:
    kv::Value userId_;
    kv::Value requestId_;
    kv::Value destinationDeposit_;
    kv::Value amount_;
    kv::Value owner_;
    kv::Value referenceNumber_;
};
