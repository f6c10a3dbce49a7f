/*
 * Declares one deposit with five kv::Value members bound in DODeposit.cpp, plus named group and
 * status codes as static functions; group is an optional 32-bit value, status a plain 8-bit one.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DataObjects/DOBoxes.h"

// One deposit (element of DODeposits).
class DODeposit : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Deposit groups (there is no group 1).
    static int32_t JARI() { return 0; }
    static int32_t SPECIAL_LONG_ACCOUNT() { return 2; }
    static int32_t OTHERS() { return 3; }
    static int32_t EDARE_SHODE() { return 4; }
    static int32_t ANDOKHTE_ACCOUNT() { return 5; }
    static int32_t SPECIAL_SHORT_ACCOUNT() { return 6; }
    static int32_t PASANDAZ() { return 7; }
    static int32_t SHORT_ACCOUNT() { return 8; }
    static int32_t LONG_ACCOUNT() { return 9; }

    // Deposit statuses.
    static int8_t CLOSE() { return 0; }
    static int8_t OPEN() { return 1; }
    static int8_t NEGATIVE_BLOCK() { return 2; }
    static int8_t POSITIVE_BLOCK() { return 3; }
    static int8_t BLOCK() { return 4; }
    static int8_t RESTING() { return 5; }
    static int8_t OLD() { return 6; }
    static int8_t OPENING() { return 7; }
    static int8_t UNKNOWN() { return 8; }

    std::optional<std::string> getNumber() const { return textOf(number_); }
    // The group codes above share this int32_t type; this getter can also yield std::nullopt,
    // which none of those codes represents.
    std::optional<int32_t> getGroup() const { return boxedInteger<int32_t>(group_); }
    std::optional<std::string> getCurrency() const { return textOf(currency_); }
    std::optional<std::string> getIbanNumber() const { return textOf(ibanNumber_); }
    // Status is Plain, so it is read as an integer and cast to int8_t, the type of the status
    // codes above, which run from 0 to 8.
    int8_t getStatus() const { return static_cast<int8_t>(status_.asInteger()); }

    void setNumber(kv::Value v) { number_ = std::move(v); }
    // Widths 32 and 8 in these setters match the Int32 and Int8 wire entries for group and status.
    void setGroup(std::optional<int32_t> v) { group_ = boxInteger(v, 32); }
    void setCurrency(kv::Value v) { currency_ = std::move(v); }
    void setIbanNumber(kv::Value v) { ibanNumber_ = std::move(v); }
    void setStatus(int8_t v) { status_ = kv::Value::integer(v, 8); }

private:
    kv::Value number_;
    kv::Value group_;
    kv::Value currency_;
    kv::Value ibanNumber_;
    kv::Value status_;
};
