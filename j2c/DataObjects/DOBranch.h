/*
 * Gives typed access to a branch's fields, stored as kv::Value members named in DOBranch::Class().
 * Text goes through textOf, and the code goes through boxedInteger<int16_t> from DOBoxes.h.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DataObjects/DOBoxes.h"

// One branch of the bank (element of DOBranches).
class DOBranch : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getAddress() const { return textOf(address_); }
    // Gives none when code_ holds no integer; otherwise it gives the value narrowed by static_cast
    // to int16_t, matching the Int16 wire kind.
    std::optional<int16_t> getCode() const { return boxedInteger<int16_t>(code_); }
    std::optional<std::string> getFaxNumber() const { return textOf(faxNumber_); }
    std::optional<std::string> getPhoneNumber() const { return textOf(phoneNumber_); }
    std::optional<std::string> getName() const { return textOf(name_); }

    void setAddress(kv::Value v) { address_ = std::move(v); }
    // Boxes the optional code at width 16, the Int16 width declared in Class().
    void setCode(std::optional<int16_t> v) { code_ = boxInteger(v, 16); }
    void setFaxNumber(kv::Value v) { faxNumber_ = std::move(v); }
    void setPhoneNumber(kv::Value v) { phoneNumber_ = std::move(v); }
    void setName(kv::Value v) { name_ = std::move(v); }

private:
    kv::Value address_;
    kv::Value code_;
    kv::Value faxNumber_;
    kv::Value phoneNumber_;
    kv::Value name_;
};
