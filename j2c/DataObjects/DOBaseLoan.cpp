/*
 * Describes one loan under id 24 with DOBase as parent: a text loan number and status, plus a
 * Float64 amount held Plain and read without an optional.
 */
#include "j2c/DataObjects/DOBaseLoan.h"

const DOClass& DOBaseLoan::Class() {
    static const DOClass c("DOBaseLoan", 24, &DOBase::Class(), DOClass::factory<DOBaseLoan>,
                           {
                               {"loanNumber", DOWire::Value, DOHeld::Text, &DOBaseLoan::loanNumber_},
                               {"amount", DOWire::Float64, DOHeld::Plain, &DOBaseLoan::amount_},
                               {"status", DOWire::Value, DOHeld::Text, &DOBaseLoan::status_},
                           });
    return c;
}
