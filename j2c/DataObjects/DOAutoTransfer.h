/*
 * Exposes one standing order's fields as typed values over kv::Value members that
 * DOAutoTransfer::Class() binds by name. Text and date getters go through textOf and dateOf and
 * return an optional, while the five counts are read with asInteger and return a plain int64_t.
 * Setters for text fields take a raw kv::Value, whereas the dates, the disable flag and the counts
 * are boxed from a typed argument first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One standing order (element of DOAutoTransfers).
class DOAutoTransfer : public DOBase {
public:
    static const DOClass& Class();
    // Returns the shared static description, so code that holds only a base reference still
    // reaches this class's field table.
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getSerial() const { return textOf(serial_); }
    std::optional<std::string> getSourceDepositNumber() const { return textOf(sourceDepositNumber_); }
    std::optional<std::string> getNote() const { return textOf(note_); }
    std::optional<kv::Date> getRegisterDate() const { return dateOf(registerDate_); }
    std::optional<kv::Date> getStartDate() const { return dateOf(startDate_); }
    std::optional<std::string> getStatus() const { return textOf(status_); }
    std::optional<bool> getDisable() const { return boolOf(disable_); }
    // Counts have no none state at this level: the getter returns asInteger() cast to int64_t,
    // with no check that the member holds an integer.
    int64_t getTransactionCount() const { return static_cast<int64_t>(transactionCount_.asInteger()); }
    int64_t getUnProcessedCount() const { return static_cast<int64_t>(unProcessedCount_.asInteger()); }
    int64_t getFailedCount() const { return static_cast<int64_t>(failedCount_.asInteger()); }
    int64_t getSuspendedCount() const { return static_cast<int64_t>(suspendedCount_.asInteger()); }
    int64_t getSuccessTransactionCount() const { return static_cast<int64_t>(successTransactionCount_.asInteger()); }

    void setSerial(kv::Value v) { serial_ = std::move(v); }
    void setSourceDepositNumber(kv::Value v) { sourceDepositNumber_ = std::move(v); }
    void setNote(kv::Value v) { note_ = std::move(v); }
    // Dates and the disable flag go through boxDate and boxBool, so their setters accept an empty
    // optional as well as a value.
    void setRegisterDate(std::optional<kv::Date> v) { registerDate_ = boxDate(v); }
    void setStartDate(std::optional<kv::Date> v) { startDate_ = boxDate(v); }
    void setStatus(kv::Value v) { status_ = std::move(v); }
    void setDisable(std::optional<bool> v) { disable_ = boxBool(v); }
    // Each count is stored as a 64-bit integer value, e.g. setFailedCount(3) stores
    // kv::Value::integer(3, 64), the width that the Int64 wire kind in Class() names.
    void setTransactionCount(int64_t v) { transactionCount_ = kv::Value::integer(v, 64); }
    void setUnProcessedCount(int64_t v) { unProcessedCount_ = kv::Value::integer(v, 64); }
    void setFailedCount(int64_t v) { failedCount_ = kv::Value::integer(v, 64); }
    void setSuspendedCount(int64_t v) { suspendedCount_ = kv::Value::integer(v, 64); }
    void setSuccessTransactionCount(int64_t v) { successTransactionCount_ = kv::Value::integer(v, 64); }

private:
    kv::Value serial_;
    kv::Value sourceDepositNumber_;
    kv::Value note_;
    kv::Value registerDate_;
    kv::Value startDate_;
    kv::Value status_;
    kv::Value disable_;
    kv::Value transactionCount_;
    kv::Value unProcessedCount_;
    kv::Value failedCount_;
    kv::Value suspendedCount_;
    kv::Value successTransactionCount_;
};
