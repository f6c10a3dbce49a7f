/*
 * Stores three 64-bit values as kv::Value and exposes each one as an optional int64_t.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOBoxes.h"

// The answer to a lost-card report.
class DOHotCard : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // boxedInteger<int64_t> reads each Boxed Int64 field back into an optional; keep the template
    // type matching the wire width.
    std::optional<int64_t> getCardNumber() const { return boxedInteger<int64_t>(cardNumber_); }
    std::optional<int64_t> getRequestId() const { return boxedInteger<int64_t>(requestId_); }
    std::optional<int64_t> getUserId() const { return boxedInteger<int64_t>(userId_); }

    // Each setter boxes with width 64, the same as the Int64 wire kind.
    void setCardNumber(std::optional<int64_t> v) { cardNumber_ = boxInteger(v, 64); }
    void setRequestId(std::optional<int64_t> v) { requestId_ = boxInteger(v, 64); }
    void setUserId(std::optional<int64_t> v) { userId_ = boxInteger(v, 64); }

private:
    kv::Value cardNumber_;
    kv::Value requestId_;
    kv::Value userId_;
};
