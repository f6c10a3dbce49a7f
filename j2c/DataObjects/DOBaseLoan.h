#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One loan of the loan list (element of DOLoans). Its id has no registry
// entry: it never arrives on its own.
class DOBaseLoan : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getLoanNumber() const { return textOf(loanNumber_); }
    double getAmount() const { return amount_.asReal(); }
    std::optional<std::string> getStatus() const { return textOf(status_); }

    void setLoanNumber(kv::Value v) { loanNumber_ = std::move(v); }
    void setAmount(double v) { amount_ = kv::Value::real(v, 64); }
    void setStatus(kv::Value v) { status_ = std::move(v); }

private:
    kv::Value loanNumber_;
    kv::Value amount_;
    kv::Value status_;
};
