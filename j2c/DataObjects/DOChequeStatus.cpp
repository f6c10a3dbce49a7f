/*
 * Builds once the descriptor of a single cheque's state under DOGeneral's descriptor: boxed 64-bit
 * number and amount, a text status and a change-status date.
 */
#include "j2c/DataObjects/DOChequeStatus.h"

const DOClass& DOChequeStatus::Class() {
    static const DOClass c(
        "DOChequeStatus", 13, &DOGeneral::Class(), DOClass::factory<DOChequeStatus>,
        {
            {"number", DOWire::Int64, DOHeld::Boxed, &DOChequeStatus::number_},
            {"amount", DOWire::Float64, DOHeld::Boxed, &DOChequeStatus::amount_},
            {"status", DOWire::Value, DOHeld::Text, &DOChequeStatus::status_},
            {"changeStatusDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOChequeStatus::changeStatusDate_},
        });
    return c;
}
