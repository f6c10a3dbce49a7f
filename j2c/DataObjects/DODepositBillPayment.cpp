/*
 * Builds once the descriptor of a deposit bill payment under DOServiceConstraint's descriptor:
 * boxed 64-bit id, payId, user and request ids, a text type and reference number, a boxed amount
 * and a pay time.
 */
#include "j2c/DataObjects/DODepositBillPayment.h"

const DOClass& DODepositBillPayment::Class() {
    // payTime uses DOHeld::DateNoneWhenNotPositive, while the card statement and balance dates use
    // DateNoneWhenZero, so the held kind should not be changed when entries are copied between
    // classes.
    static const DOClass c(
        "DODepositBillPayment", 62, &DOServiceConstraint::Class(), DOClass::factory<DODepositBillPayment>,
        {
            {"id", DOWire::Int64, DOHeld::Boxed, &DODepositBillPayment::id_},
            {"payId", DOWire::Int64, DOHeld::Boxed, &DODepositBillPayment::payId_},
            {"type", DOWire::Value, DOHeld::Text, &DODepositBillPayment::type_},
            {"referenceNumber", DOWire::Value, DOHeld::Text, &DODepositBillPayment::referenceNumber_},
            {"userId", DOWire::Int64, DOHeld::Boxed, &DODepositBillPayment::userId_},
            {"requestId", DOWire::Int64, DOHeld::Boxed, &DODepositBillPayment::requestId_},
            {"amount", DOWire::Float64, DOHeld::Boxed, &DODepositBillPayment::amount_},
            {"payTime", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &DODepositBillPayment::payTime_},
        });
    return c;
}
