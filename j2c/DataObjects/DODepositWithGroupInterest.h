/*
 * Extends DODepositInterest with one text group member, read through textOf and set by storing the
 * given kv::Value; it is text here, whereas DODeposit's group is a 32-bit integer.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DataObjects/DODepositInterest.h"

// An interest plan with its deposit group (element of
// DODepositWithGroupInterests).
class DODepositWithGroupInterest : public DODepositInterest {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getGroup() const { return textOf(group_); }

    void setGroup(kv::Value v) { group_ = std::move(v); }

private:
    kv::Value group_;
};
