/*
 * Declares one deposit statement line with four kv::Value members bound in DODepositStatement.cpp;
 * the amounts and date go through realOf, dateOf and their box helpers, and the description is
 * stored as the kv::Value given.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One line of a deposit's statement (element of DODepositStatements).
class DODepositStatement : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<double> getBalance() const { return realOf(balance_); }
    std::optional<double> getAvailableBalance() const { return realOf(availableBalance_); }
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }
    // This class binds its own "description" property, unlike DODepositInterest, which uses
    // "description_".
    std::optional<std::string> getDescription() const { return textOf(description_); }

    void setBalance(std::optional<double> v) { balance_ = boxReal(v); }
    void setAvailableBalance(std::optional<double> v) { availableBalance_ = boxReal(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }
    void setDescription(kv::Value v) { description_ = std::move(v); }

private:
    kv::Value balance_;
    kv::Value availableBalance_;
    kv::Value transactionDate_;
    kv::Value description_;
};
