/*
 * Describes a card balance answer under id 6 as a DOGeneral: a text pan, balance and available
 * balance as boxed Float64 values, and a transaction date held DateNoneWhenZero.
 */
#include "j2c/DataObjects/DOCardBalance.h"

const DOClass& DOCardBalance::Class() {
    static const DOClass c(
        "DOCardBalance", 6, &DOGeneral::Class(), DOClass::factory<DOCardBalance>,
        {
            {"pan", DOWire::Value, DOHeld::Text, &DOCardBalance::pan_},
            {"balance", DOWire::Float64, DOHeld::Boxed, &DOCardBalance::balance_},
            {"availableBalance", DOWire::Float64, DOHeld::Boxed, &DOCardBalance::availableBalance_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOCardBalance::transactionDate_},
        });
    return c;
}
