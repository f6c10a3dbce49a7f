/*
 * Declares one periodic report order with three text fields and two optional integers, all stored
 * as kv::Value so that the field table in the source can fill them while decoding.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DataObjects/DOBoxes.h"

// One ordered periodic report (element of DOPeriodicRequests).
class DOPeriodicRequest : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getDepositNumber() const { return textOf(depositNumber_); }
    std::optional<int16_t> getDurationLength() const { return boxedInteger<int16_t>(durationLength_); }
    std::optional<std::string> getDurationType() const { return textOf(durationType_); }
    std::optional<std::string> getRequestType() const { return textOf(requestType_); }
    std::optional<int64_t> getId() const { return boxedInteger<int64_t>(id_); }

    void setDepositNumber(kv::Value v) { depositNumber_ = std::move(v); }
    // The width passed to boxInteger, 16 here and 64 for the id, matches the Int16 and Int64 wire
    // forms in the field table; the getters unbox with the same integer types.
    void setDurationLength(std::optional<int16_t> v) { durationLength_ = boxInteger(v, 16); }
    void setDurationType(kv::Value v) { durationType_ = std::move(v); }
    void setRequestType(kv::Value v) { requestType_ = std::move(v); }
    void setId(std::optional<int64_t> v) { id_ = boxInteger(v, 64); }

private:
    kv::Value depositNumber_;
    kv::Value durationLength_;
    kv::Value durationType_;
    kv::Value requestType_;
    kv::Value id_;
};
