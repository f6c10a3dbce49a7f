/*
 * Builds once the descriptor of one interest plan under DOBase's descriptor: text description,
 * title and currency, a boxed 32-bit code and a boxed 64-bit rate.
 */
#include "j2c/DataObjects/DODepositInterest.h"

const DOClass& DODepositInterest::Class() {
    // DODepositWithGroupInterest's descriptor names this one as its parent.
    static const DOClass c("DODepositInterest", 1, &DOBase::Class(), DOClass::factory<DODepositInterest>,
                           {
                               // Its property is "description_": "description" is every object's own text.
                               {"description_", DOWire::Value, DOHeld::Text, &DODepositInterest::description_},
                               {"title", DOWire::Value, DOHeld::Text, &DODepositInterest::title_},
                               {"currency", DOWire::Value, DOHeld::Text, &DODepositInterest::currency_},
                               {"code", DOWire::Int32, DOHeld::Boxed, &DODepositInterest::code_},
                               {"rate", DOWire::Float64, DOHeld::Boxed, &DODepositInterest::rate_},
                           });
    return c;
}
