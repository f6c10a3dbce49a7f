/*
 * Describes the card bill payment answer under id 7 as a DOGeneral. It has four 64-bit integer ids
 * held Boxed, two text fields, a boxed Float64 amount and a pay time.
 */
#include "j2c/DataObjects/DOCardBillPayment.h"

const DOClass& DOCardBillPayment::Class() {
    // payTime is the only date in these classes held as DateNoneWhenNotPositive; the other dates
    // use DateNoneWhenZero.
    static const DOClass c("DOCardBillPayment", 7, &DOGeneral::Class(), DOClass::factory<DOCardBillPayment>,
                           {
                               {"id", DOWire::Int64, DOHeld::Boxed, &DOCardBillPayment::id_},
                               {"payId", DOWire::Int64, DOHeld::Boxed, &DOCardBillPayment::payId_},
                               {"type", DOWire::Value, DOHeld::Text, &DOCardBillPayment::type_},
                               {"referenceNumber", DOWire::Value, DOHeld::Text, &DOCardBillPayment::referenceNumber_},
                               {"userId", DOWire::Int64, DOHeld::Boxed, &DOCardBillPayment::userId_},
                               {"requestId", DOWire::Int64, DOHeld::Boxed, &DOCardBillPayment::requestId_},
                               {"amount", DOWire::Float64, DOHeld::Boxed, &DOCardBillPayment::amount_},
                               {"payTime", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &DOCardBillPayment::payTime_},
                           });
    return c;
}
