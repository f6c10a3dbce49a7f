/*
 * Builds once and returns the field descriptor of one card statement line: boxed 64-bit amount and
 * balance plus a transaction date, with DOBase's descriptor as parent.
 */
#include "j2c/DataObjects/DOCardStatement.h"

const DOClass& DOCardStatement::Class() {
    // A function-local static is built on the first call, thread-safely since C++11, and the same
    // object is returned on every later call.
    static const DOClass c(
        "DOCardStatement", 10, &DOBase::Class(), DOClass::factory<DOCardStatement>,
        {
            {"amount", DOWire::Float64, DOHeld::Boxed, &DOCardStatement::amount_},
            {"balance", DOWire::Float64, DOHeld::Boxed, &DOCardStatement::balance_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOCardStatement::transactionDate_},
        });
    return c;
}
