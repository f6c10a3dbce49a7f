/*
 * Declares one deposit balance with six kv::Value members; getters unwrap the three amounts, the
 * date, the permission flag and the deposit number into optionals, and setters box them, except
 * the deposit number, which is stored as given.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "j2c/DOBase.h"
#include "j2c/DOClass.h"

// One deposit balance (element of DODepositBalances). The three amounts are
// always on the wire; a none flag after them says an amount is absent.
class DODepositBalance : public DOBase {
public:
    static const DOClass& Class();
    const DOClass& doClass() const override { return Class(); }

    std::optional<double> getBalance() const { return realOf(balance_); }
    std::optional<double> getAvailableBalance() const { return realOf(availableBalance_); }
    std::optional<kv::Date> getTransactionDate() const { return dateOf(transactionDate_); }
    std::optional<bool> getPermission() const { return boolOf(permission_); }
    std::optional<std::string> getDepositNumber() const { return textOf(depositNumber_); }
    std::optional<double> getBlockedAmount() const { return realOf(blockedAmount_); }

    // Each amount member is also the target of a none-flag entry in the descriptor, so changing
    // how it is held affects both entries.
    void setBalance(std::optional<double> v) { balance_ = boxReal(v); }
    void setAvailableBalance(std::optional<double> v) { availableBalance_ = boxReal(v); }
    void setTransactionDate(std::optional<kv::Date> v) { transactionDate_ = boxDate(v); }
    // Written with boxBool to match the Boxed permission entry; DODepositStatements holds its
    // permission as DOHeld::SharedBox instead.
    void setPermission(std::optional<bool> v) { permission_ = boxBool(v); }
    void setDepositNumber(kv::Value v) { depositNumber_ = std::move(v); }
    void setBlockedAmount(std::optional<double> v) { blockedAmount_ = boxReal(v); }

private:
    kv::Value balance_;
    kv::Value availableBalance_;
    kv::Value transactionDate_;
    kv::Value permission_;
    kv::Value depositNumber_;
    kv::Value blockedAmount_;
};
