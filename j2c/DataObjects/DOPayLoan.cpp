/*
 * Describes the loan-instalment payment answer under DOServiceConstraint: three texts, a boxed
 * real price and a boxed 64-bit request id.
 */
#include "j2c/DataObjects/DOPayLoan.h"

const DOClass& DOPayLoan::Class() {
    // Unlike the Plain amount in DOIbanTransfer, the price here is Boxed, so its getter returns an
    // optional.
    static const DOClass c("DOPayLoan", 32, &DOServiceConstraint::Class(), DOClass::factory<DOPayLoan>,
                           {
                               {"documentNumber", DOWire::Value, DOHeld::Text, &DOPayLoan::documentNumber_},
                               {"documentTitle", DOWire::Value, DOHeld::Text, &DOPayLoan::documentTitle_},
                               {"loanNumber", DOWire::Value, DOHeld::Text, &DOPayLoan::loanNumber_},
                               {"price", DOWire::Float64, DOHeld::Boxed, &DOPayLoan::price_},
                               {"requestId", DOWire::Int64, DOHeld::Boxed, &DOPayLoan::requestId_},
                           });
    return c;
}
