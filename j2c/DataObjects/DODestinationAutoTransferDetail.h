/*
 * Holds one incoming transfer event as eleven kv::Value fields that the descriptor fills through
 * member pointers. Every field is Text, Boxed or DateNoneWhenZero in the table, so each getter
 * returns an optional. Text setters take a raw kv::Value; the flag, amount and date setters box an
 * optional first.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One incoming event: an execution of another party's standing order into one
// of the customer's deposits (element of DODestinationAutoTransferDetails).
// Its id has no registry entry: it never arrives on its own.
class DODestinationAutoTransferDetail : public DOBase {
public:
    static const DOClass& Class();
    // Virtual hook: called through a base pointer, it still yields this class's table rather than
    // the parent's.
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getSourceDeposit() const { return textOf(sourceDeposit_); }
    std::optional<std::string> getDestinationDeposit() const { return textOf(destinationDeposit_); }
    std::optional<std::string> getSerial() const { return textOf(serial_); }
    std::optional<std::string> getTransactionSerial() const { return textOf(transactionSerial_); }
    // The flag and both amounts are Boxed in the table, which is why these getters return
    // optionals; keep each getter in step with its table entry.
    std::optional<bool> getSuccessful() const { return boolOf(successful_); }
    std::optional<double> getRequestedAmount() const { return realOf(requestedAmount_); }
    std::optional<std::string> getDocNumber() const { return textOf(docNumber_); }
    // Both dates are held as DateNoneWhenZero; dateOf turns the stored value into an optional
    // kv::Date.
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }
    std::optional<kv::Date> getTransferredDate() const { return dateOf(transferredDate_); }
    std::optional<double> getTransferredAmount() const { return realOf(transferredAmount_); }
    std::optional<std::string> getAutoWithdrawalType() const { return textOf(autoWithdrawalType_); }

    // Text setters move the caller's kv::Value in unchanged, so the caller decides its exact form.
    void setSourceDeposit(kv::Value v) { sourceDeposit_ = std::move(v); }
    void setDestinationDeposit(kv::Value v) { destinationDeposit_ = std::move(v); }
    void setSerial(kv::Value v) { serial_ = std::move(v); }
    void setTransactionSerial(kv::Value v) { transactionSerial_ = std::move(v); }
    // Non-text setters go through boxBool, boxReal or boxDate rather than storing the optional
    // directly.
    void setSuccessful(std::optional<bool> v) { successful_ = boxBool(v); }
    void setRequestedAmount(std::optional<double> v) { requestedAmount_ = boxReal(v); }
    void setDocNumber(kv::Value v) { docNumber_ = std::move(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }
    void setTransferredDate(std::optional<kv::Date> v) { transferredDate_ = boxDate(v); }
    void setTransferredAmount(std::optional<double> v) { transferredAmount_ = boxReal(v); }
    void setAutoWithdrawalType(kv::Value v) { autoWithdrawalType_ = std::move(v); }

private:
    kv::Value sourceDeposit_;
    kv::Value destinationDeposit_;
    kv::Value serial_;
    kv::Value transactionSerial_;
    kv::Value successful_;
    kv::Value requestedAmount_;
    kv::Value docNumber_;
    kv::Value transactionDate_;
    kv::Value transferredDate_;
    kv::Value transferredAmount_;
    kv::Value autoWithdrawalType_;
};
