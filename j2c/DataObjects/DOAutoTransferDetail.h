/*
 * Gives typed access to one execution's fields, each stored as a kv::Value that the table in
 * DOAutoTransferDetail::Class() fills by name. Every getter returns an optional: text through
 * textOf, amounts through realOf, dates through dateOf and the success flag through boolOf. Text
 * setters store the kv::Value they are given unchanged, while amounts, dates and the flag are
 * boxed from an optional argument.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One execution of a standing order (element of DOAutoTransferDetails).
class DOAutoTransferDetail : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getSerial() const { return textOf(serial_); }
    std::optional<std::string> getDocumentNumber() const { return textOf(documentNumber_); }
    std::optional<std::string> getSourceDepositNumber() const { return textOf(sourceDepositNumber_); }
    std::optional<std::string> getDestinationDepositNumber() const { return textOf(destinationDepositNumber_); }
    std::optional<double> getRequestedAmount() const { return realOf(requestedAmount_); }
    std::optional<double> getTransferredAmount() const { return realOf(transferredAmount_); }
    // Returns text, not a number, because the field is declared Value/Text in Class(), unlike the
    // Int64 count of DOAutoTransfer.
    std::optional<std::string> getTransactionCount() const { return textOf(transactionCount_); }
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }
    std::optional<kv::Date> getTransferredDate() const { return dateOf(transferredDate_); }
    std::optional<std::string> getStatus() const { return textOf(status_); }
    // Reads isSuccessful_, the member that setIsSuccessful writes; the getter and setter names
    // differ.
    std::optional<bool> getSuccessful() const { return boolOf(isSuccessful_); }
    std::optional<std::string> getAutoWithdrawalType() const { return textOf(autoWithdrawalType_); }

    void setSerial(kv::Value v) { serial_ = std::move(v); }
    void setDocumentNumber(kv::Value v) { documentNumber_ = std::move(v); }
    void setSourceDepositNumber(kv::Value v) { sourceDepositNumber_ = std::move(v); }
    void setDestinationDepositNumber(kv::Value v) { destinationDepositNumber_ = std::move(v); }
    // boxReal turns the optional into the stored value, so an empty argument is accepted as well
    // as a number.
    void setRequestedAmount(std::optional<double> v) { requestedAmount_ = boxReal(v); }
    void setTransferredAmount(std::optional<double> v) { transferredAmount_ = boxReal(v); }
    void setTransactionCount(kv::Value v) { transactionCount_ = std::move(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }
    void setTransferredDate(std::optional<kv::Date> v) { transferredDate_ = boxDate(v); }
    void setStatus(kv::Value v) { status_ = std::move(v); }
    // Takes an optional, so the flag can be given no value as well as true or false.
    void setIsSuccessful(std::optional<bool> v) { isSuccessful_ = boxBool(v); }
    void setAutoWithdrawalType(kv::Value v) { autoWithdrawalType_ = std::move(v); }

private:
    kv::Value serial_;
    kv::Value documentNumber_;
    kv::Value sourceDepositNumber_;
    kv::Value destinationDepositNumber_;
    kv::Value requestedAmount_;
    kv::Value transferredAmount_;
    kv::Value transactionCount_;
    kv::Value transactionDate_;
    kv::Value transferredDate_;
    kv::Value status_;
    kv::Value isSuccessful_;
    kv::Value autoWithdrawalType_;
};
