/*
 * Builds once the descriptor of one deposit under DOBase's descriptor: text number, currency and
 * IBAN, a boxed 32-bit group and a plain 8-bit status.
 */
#include "j2c/DataObjects/DODeposit.h"

const DOClass& DODeposit::Class() {
    // Group is an Int32 here but a text field in DODepositWithGroupInterest's descriptor.
    static const DOClass c("DODeposit", 18, &DOBase::Class(), DOClass::factory<DODeposit>,
                           {
                               {"number", DOWire::Value, DOHeld::Text, &DODeposit::number_},
                               {"group", DOWire::Int32, DOHeld::Boxed, &DODeposit::group_},
                               {"currency", DOWire::Value, DOHeld::Text, &DODeposit::currency_},
                               {"ibanNumber", DOWire::Value, DOHeld::Text, &DODeposit::ibanNumber_},
                               {"status", DOWire::Int8, DOHeld::Plain, &DODeposit::status_},
                           });
    return c;
}
