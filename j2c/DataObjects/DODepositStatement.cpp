/*
 * Builds once the descriptor of one deposit statement line under DOBase's descriptor: boxed
 * balance and available balance, a transaction date held as DateNoneWhenNotPositive, and a text
 * description.
 */
#include "j2c/DataObjects/DODepositStatement.h"

const DOClass& DODepositStatement::Class() {
    static const DOClass c(
        "DODepositStatement", 20, &DOBase::Class(), DOClass::factory<DODepositStatement>,
        {
            {"balance", DOWire::Float64, DOHeld::Boxed, &DODepositStatement::balance_},
            {"availableBalance", DOWire::Float64, DOHeld::Boxed, &DODepositStatement::availableBalance_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &DODepositStatement::transactionDate_},
            {"description", DOWire::Value, DOHeld::Text, &DODepositStatement::description_},
        });
    return c;
}
