/*
 * Declares one currency rate: a text code plus buy and sell prices read with asReal and written as
 * 64-bit reals, so the prices have no absent state in this interface.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// The bank's prices of one currency (element of DOCurrencyRates).
class DOCurrencyRate : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getCode() const { return textOf(code_); }
    double getBuyPrice() const { return buyPrice_.asReal(); }
    double getSellPrice() const { return sellPrice_.asReal(); }

    void setCode(kv::Value v) { code_ = std::move(v); }
    // Width 64 here matches the Float64 wire entry in the descriptor.
    void setBuyPrice(double v) { buyPrice_ = kv::Value::real(v, 64); }
    void setSellPrice(double v) { sellPrice_ = kv::Value::real(v, 64); }

private:
    kv::Value code_;
    kv::Value buyPrice_;
    kv::Value sellPrice_;
};
