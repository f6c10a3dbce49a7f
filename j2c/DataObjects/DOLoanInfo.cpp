/*
 * Describes one loan plan under DOBase: code, description, title and a boxed real rate.
 */
#include "j2c/DataObjects/DOLoanInfo.h"

const DOClass& DOLoanInfo::Class() {
    // The rate is the only field that is not text, and it is Boxed, so its getter returns an
    // optional double.
    static const DOClass c("DOLoanInfo", 27, &DOBase::Class(), DOClass::factory<DOLoanInfo>,
                           {
                               {"code", DOWire::Value, DOHeld::Text, &DOLoanInfo::code_},
                               // Its property is "description_", as in DODepositInterest.
                               {"description_", DOWire::Value, DOHeld::Text, &DOLoanInfo::description_},
                               {"title", DOWire::Value, DOHeld::Text, &DOLoanInfo::title_},
                               {"rate", DOWire::Float64, DOHeld::Boxed, &DOLoanInfo::rate_},
                           });
    return c;
}
