/*
 * Declares a cheque state whose four kv::Value members are bound by member pointer in
 * DOChequeStatus.cpp; getters unwrap to optionals and setters box optionals, except status, which
 * is stored as the kv::Value given.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DataObjects/DOBoxes.h"

// The state of one cheque; decodes, though no request asks for it.
class DOChequeStatus : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<int64_t> getNumber() const { return boxedInteger<int64_t>(number_); }
    std::optional<double> getAmount() const { return realOf(amount_); }
    std::optional<std::string> getStatus() const { return textOf(status_); }
    std::optional<kv::Date> getChangeStatusDate() const { return dateOf(changeStatusDate_); }

    // boxInteger gets width 64 to match the Int64 wire entry for number.
    void setNumber(std::optional<int64_t> v) { number_ = boxInteger(v, 64); }
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setStatus(kv::Value v) { status_ = std::move(v); }
    void setChangeStatusDate(std::optional<kv::Date> v) { changeStatusDate_ = boxDate(v); }

private:
    kv::Value number_;
    kv::Value amount_;
    kv::Value status_;
    kv::Value changeStatusDate_;
};
