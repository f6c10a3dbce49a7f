/*
 * Describes one payment parameter value under DOBase: id, title, foreign title, a text value and a
 * DateNoneWhenZero date.
 */
#include "j2c/DataObjects/DOPaymentParameter.h"

const DOClass& DOPaymentParameter::Class() {
    // Unlike the input and output parameter tables, this one has no protected flag; it carries the
    // value and its date instead.
    static const DOClass c("DOPaymentParameter", 50, &DOBase::Class(), DOClass::factory<DOPaymentParameter>,
                           {
                               {"id", DOWire::Value, DOHeld::Text, &DOPaymentParameter::id_},
                               {"title", DOWire::Value, DOHeld::Text, &DOPaymentParameter::title_},
                               {"foreignTitle", DOWire::Value, DOHeld::Text, &DOPaymentParameter::foreignTitle_},
                               {"value", DOWire::Value, DOHeld::Text, &DOPaymentParameter::value_},
                               {"date", DOWire::Date, DOHeld::DateNoneWhenZero, &DOPaymentParameter::date_},
                           });
    return c;
}
