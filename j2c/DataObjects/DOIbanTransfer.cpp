/*
 * Describes the transfer answer: six fields, with DOServiceConstraint as parent rather than
 * DOGeneral.
 */
#include "j2c/DataObjects/DOIbanTransfer.h"

const DOClass& DOIbanTransfer::Class() {
    // Only amount is Plain; the other integer, requestId, is Boxed, and the header's getters and
    // setters follow that split.
    static const DOClass c(
        "DOIbanTransfer", 43, &DOServiceConstraint::Class(), DOClass::factory<DOIbanTransfer>,
        {
            {"requestId", DOWire::Int64, DOHeld::Boxed, &DOIbanTransfer::requestId_},
            {"referenceId", DOWire::Value, DOHeld::Text, &DOIbanTransfer::referenceId_},
            {"destinationIbanNumber", DOWire::Value, DOHeld::Text, &DOIbanTransfer::destinationIbanNumber_},
            {"sourceDeposit", DOWire::Value, DOHeld::Text, &DOIbanTransfer::sourceDeposit_},
            {"amount", DOWire::Int64, DOHeld::Plain, &DOIbanTransfer::amount_},
            {"status", DOWire::Value, DOHeld::Text, &DOIbanTransfer::status_},
        });
    return c;
}
