/*
 * Holds a loan's details as eleven kv::Value fields. The three text fields read back as optional
 * strings. The Plain amounts, counts and ownership flag read back as bare double, int32_t and
 * bool. Setters for Plain fields build the kv::Value directly with a fixed width: 64 for reals and
 * 32 for counts.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// The answer to a loan's details request.
class DOLoan : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getLoanNumber() const { return textOf(loanNumber_); }
    double getAmount() const { return amount_.asReal(); }
    std::optional<std::string> getStatus() const { return textOf(status_); }
    // The counts and the delay are cast down to int32_t from asInteger's result, matching the
    // Int32 wire kind.
    int32_t getCountOfPaid() const { return static_cast<int32_t>(countOfPaid_.asInteger()); }
    int32_t getCountOfMaturedUnpaid() const { return static_cast<int32_t>(countOfMaturedUnpaid_.asInteger()); }
    int32_t getCountOfImmatureUnpaid() const { return static_cast<int32_t>(countOfImmatureUnpaid_.asInteger()); }
    int32_t getDelayForFirstUnpaid() const { return static_cast<int32_t>(delayForFirstUnpaid_.asInteger()); }
    double getPenalty() const { return penalty_.asReal(); }
    double getTotalMaturedUnpaidAmount() const { return totalMaturedUnpaidAmount_.asReal(); }
    // Like the other two text getters this returns an optional; every other getter here returns a
    // bare value.
    std::optional<std::string> getAutomaticPaymentAccountNumber() const {
        return textOf(automaticPaymentAccountNumber_);
    }
    bool isMine() const { return isMine_.asBool(); }

    void setLoanNumber(kv::Value v) { loanNumber_ = std::move(v); }
    // Reals are stored with width 64, matching Float64 in the table.
    void setAmount(double v) { amount_ = kv::Value::real(v, 64); }
    void setStatus(kv::Value v) { status_ = std::move(v); }
    // Counts and the delay are stored with width 32, matching Int32.
    void setCountOfPaid(int32_t v) { countOfPaid_ = kv::Value::integer(v, 32); }
    void setCountOfMaturedUnpaid(int32_t v) { countOfMaturedUnpaid_ = kv::Value::integer(v, 32); }
    void setCountOfImmatureUnpaid(int32_t v) { countOfImmatureUnpaid_ = kv::Value::integer(v, 32); }
    void setDelayForFirstUnpaid(int32_t v) { delayForFirstUnpaid_ = kv::Value::integer(v, 32); }
    void setPenalty(double v) { penalty_ = kv::Value::real(v, 64); }
    void setTotalMaturedUnpaidAmount(double v) { totalMaturedUnpaidAmount_ = kv::Value::real(v, 64); }
    void setAutomaticPaymentAccountNumber(kv::Value v) { automaticPaymentAccountNumber_ = std::move(v); }
    void setIsMine(bool v) { isMine_ = kv::Value(v); }

private:
    kv::Value loanNumber_;
    kv::Value amount_;
    kv::Value status_;
    kv::Value countOfPaid_;
    kv::Value countOfMaturedUnpaid_;
    kv::Value countOfImmatureUnpaid_;
    kv::Value delayForFirstUnpaid_;
    kv::Value penalty_;
    kv::Value totalMaturedUnpaidAmount_;
    kv::Value automaticPaymentAccountNumber_;
    kv::Value isMine_;
};
