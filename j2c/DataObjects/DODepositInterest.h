/*
 * Declares one interest plan with five kv::Value members bound in DODepositInterest.cpp; the class
 * is also the base of DODepositWithGroupInterest, which adds a group.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"
#include "j2c/DataObjects/DOBoxes.h"

// One deposit interest plan (element of DODepositInterests).
class DODepositInterest : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    // Reads description_, which the descriptor binds to the "description_" property, not to
    // "description".
    std::optional<std::string> getDescription() const { return textOf(description_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<std::string> getCurrency() const { return textOf(currency_); }
    std::optional<int32_t> getCode() const { return boxedInteger<int32_t>(code_); }
    std::optional<double> getRate() const { return realOf(rate_); }

    void setDescription(kv::Value v) { description_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    void setCurrency(kv::Value v) { currency_ = std::move(v); }
    // Width 32 matches code's Int32 wire entry; rate is boxed with boxReal like the Float64
    // amounts elsewhere.
    void setCode(std::optional<int32_t> v) { code_ = boxInteger(v, 32); }
    void setRate(std::optional<double> v) { rate_ = boxReal(v); }

private:
    kv::Value description_;
    kv::Value title_;
    kv::Value currency_;
    kv::Value code_;
    kv::Value rate_;
};
