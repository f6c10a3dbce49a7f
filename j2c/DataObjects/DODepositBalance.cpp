/*
 * Builds once the descriptor of one deposit balance under DOBase's descriptor; its nine entries
 * bind only six members, because balance, availableBalance and blockedAmount each appear twice.
 */
#include "j2c/DataObjects/DODepositBalance.h"

const DOClass& DODepositBalance::Class() {
    // The three trailing DOWire::Bool, DOHeld::NoneFlag entries reuse the amount members; the
    // class comment puts these flags after the amounts, so they stay after them, and both entries
    // of a member must change together.
    static const DOClass c(
        "DODepositBalance", 16, &DOBase::Class(), DOClass::factory<DODepositBalance>,
        {
            {"balance", DOWire::Float64, DOHeld::Boxed, &DODepositBalance::balance_},
            {"availableBalance", DOWire::Float64, DOHeld::Boxed, &DODepositBalance::availableBalance_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DODepositBalance::transactionDate_},
            {"permission", DOWire::Bool, DOHeld::Boxed, &DODepositBalance::permission_},
            {"depositNumber", DOWire::Value, DOHeld::Text, &DODepositBalance::depositNumber_},
            {"blockedAmount", DOWire::Float64, DOHeld::Boxed, &DODepositBalance::blockedAmount_},
            {"balance", DOWire::Bool, DOHeld::NoneFlag, &DODepositBalance::balance_},
            {"availableBalance", DOWire::Bool, DOHeld::NoneFlag, &DODepositBalance::availableBalance_},
            {"blockedAmount", DOWire::Bool, DOHeld::NoneFlag, &DODepositBalance::blockedAmount_},
        });
    return c;
}
