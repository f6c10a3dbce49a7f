/*
 * Gives each balance field as an optional over kv::Value members named in DOCardBalance::Class().
 * The two amounts go through realOf and boxReal, and the date goes through dateOf and boxDate.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"

// The answer to a card's balance request.
class DOCardBalance : public DOGeneral {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<std::string> getPan() const { return textOf(pan_); }
    // balance and availableBalance are independent fields; the class does not derive one from the
    // other.
    std::optional<double> getBalance() const { return realOf(balance_); }
    std::optional<double> getAvailableBalance() const { return realOf(availableBalance_); }
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }

    void setPan(kv::Value v) { pan_ = std::move(v); }
    void setBalance(std::optional<double> v) { balance_ = boxReal(v); }
    void setAvailableBalance(std::optional<double> v) { availableBalance_ = boxReal(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }

private:
    kv::Value pan_;
    kv::Value balance_;
    kv::Value availableBalance_;
    kv::Value transactionDate_;
};
