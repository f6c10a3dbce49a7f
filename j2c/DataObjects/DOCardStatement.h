/*
 * Declares a card statement line whose three values live in kv::Value members that the descriptor
 * in DOCardStatement.cpp binds by member pointer; typed getters unwrap them into optionals and
 * setters box optionals back in.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One line of a card's statement (element of DOCardStatements).
class DOCardStatement : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<double> getAmount() const { return realOf(amount_); }
    std::optional<double> getBalance() const { return realOf(balance_); }
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }

    // Setters accept std::nullopt as well as a value; boxReal and boxDate decide the stored form.
    void setAmount(std::optional<double> v) { amount_ = boxReal(v); }
    void setBalance(std::optional<double> v) { balance_ = boxReal(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }

private:
    kv::Value amount_;
    kv::Value balance_;
    kv::Value transactionDate_;
};
