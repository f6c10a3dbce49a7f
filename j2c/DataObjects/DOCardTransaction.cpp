/*
 * Builds once the descriptor of a card transfer answer under DOGeneral's descriptor, listing six
 * fields: three boxed 64-bit integers, one boxed 64-bit amount and two text fields.
 */
#include "j2c/DataObjects/DOCardTransaction.h"

const DOClass& DOCardTransaction::Class() {
    // Here referenceNumber is a boxed Int64, unlike DODepositBillPayment's text referenceNumber.
    static const DOClass c(
        "DOCardTransaction", 12, &DOGeneral::Class(), DOClass::factory<DOCardTransaction>,
        {
            {"userId", DOWire::Int64, DOHeld::Boxed, &DOCardTransaction::userId_},
            {"requestId", DOWire::Int64, DOHeld::Boxed, &DOCardTransaction::requestId_},
            {"destinationDeposit", DOWire::Value, DOHeld::Text, &DOCardTransaction::destinationDeposit_},
            {"amount", DOWire::Float64, DOHeld::Boxed, &DOCardTransaction::amount_},
            {"owner", DOWire::Value, DOHeld::Text, &DOCardTransaction::owner_},
            {"referenceNumber", DOWire::Int64, DOHeld::Boxed, &DOCardTransaction::referenceNumber_},
        });
    return c;
}
