/*
 * Builds once the descriptor of one cheque, the element type of DOCheques, under DOBase's
 * descriptor; it carries the same four fields as DOChequeStatus plus a text type.
 */
#include "j2c/DataObjects/DOCheque.h"

const DOClass& DOCheque::Class() {
    static const DOClass c(
        "DOCheque", 53, &DOBase::Class(), DOClass::factory<DOCheque>,
        {
            {"number", DOWire::Int64, DOHeld::Boxed, &DOCheque::number_},
            {"amount", DOWire::Float64, DOHeld::Boxed, &DOCheque::amount_},
            {"status", DOWire::Value, DOHeld::Text, &DOCheque::status_},
            {"type", DOWire::Value, DOHeld::Text, &DOCheque::type_},
            {"changeStatusDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOCheque::changeStatusDate_},
        });
    return c;
}
