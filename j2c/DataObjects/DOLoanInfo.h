/*
 * Holds one loan plan as four kv::Value fields, each read back as an optional.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One loan plan (element of DOLoansInfo).
class DOLoanInfo : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getCode() const { return textOf(code_); }
    // Reads the member filled from key "description_"; the getter name drops the underscore.
    std::optional<std::string> getDescription() const { return textOf(description_); }
    std::optional<std::string> getTitle() const { return textOf(title_); }
    std::optional<double> getRate() const { return realOf(rate_); }

    void setCode(kv::Value v) { code_ = std::move(v); }
    void setDescription(kv::Value v) { description_ = std::move(v); }
    void setTitle(kv::Value v) { title_ = std::move(v); }
    // Boxes the optional rate with boxReal, matching the Boxed Float64 entry.
    void setRate(std::optional<double> v) { rate_ = boxReal(v); }

private:
    kv::Value code_;
    kv::Value description_;
    kv::Value title_;
    kv::Value rate_;
};
