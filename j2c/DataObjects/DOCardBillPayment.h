/*
 * Exposes the payment's fields as optionals over kv::Value members that DOCardBillPayment::Class()
 * binds by name. The ids are read with boxedInteger<int64_t> and written with boxInteger at width
 * 64. The amount uses realOf and boxReal, the pay time uses dateOf and boxDate, and the two text
 * fields are stored as given.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to a bill payment by card and to its confirmation.
class DOCardBillPayment : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Each id getter gives none when its member holds no integer, so an absent id is told apart
    // from an id of zero.
    std::optional<int64_t> getId() const { return boxedInteger<int64_t>(id_); }
    std::optional<int64_t> getPayId() const { return boxedInteger<int64_t>(payId_); }
    std::optional<std::string> getType() const { return textOf(type_); }
    std::optional<std::string> getReferenceNumber() const { return textOf(referenceNumber_); }
    std::optional<int64_t> getUserId() const { return boxedInteger<int64_t>(userId_); }
    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }
    std::optional<double> getAmount() const { return realOf(amount_); }
    std::optional<kv::Date> getPayTime() const { return dateOf(payTime_); }

    void setId(std::optional<int64_t> v) { id_ = boxInteger(v, 64); }
    void setPayId(std::optional<int64_t> v) { payId_ = boxInteger(v, 64); }
    void setType(kv::Value v) { type_ = std::move(v); }
    void setReferenceNumber(kv::Value v) { referenceNumber_ = std::move(v); }
    void setUserId(std::optional<int64_t> v) { userId_ = boxInteger(v, 64); }
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setPayTime(std::optional<kv::Date> v) { payTime_ = boxDate(v); }

private:
    kv::Value id_;
    kv::Value payId_;
    kv::Value type_;
    kv::Value referenceNumber_;
    kv::Value userId_;
    kv::Value requestId_;
    kv::Value amount_;
    kv::Value payTime_;
};
