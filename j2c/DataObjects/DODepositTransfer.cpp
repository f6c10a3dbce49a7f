/*
 * Builds once the descriptor of a deposit transfer answer under DOServiceConstraint's descriptor:
 * boxed 64-bit user and request ids, a boxed amount, and text source, destination, owner and
 * referral number.
 */
#include "j2c/DataObjects/DODepositTransfer.h"

const DOClass& DODepositTransfer::Class() {
    // The entries cover only members declared in DODepositTransfer; the base class's members are
    // not listed here.
    static const DOClass c(
        "DODepositTransfer", 3, &DOServiceConstraint::Class(), DOClass::factory<DODepositTransfer>,
        {
            {"userId", DOWire::Int64, DOHeld::Boxed, &DODepositTransfer::userId_},
            {"requestId", DOWire::Int64, DOHeld::Boxed, &DODepositTransfer::requestId_},
            {"sourceDeposit", DOWire::Value, DOHeld::Text, &DODepositTransfer::sourceDeposit_},
            {"destinationDeposit", DOWire::Value, DOHeld::Text, &DODepositTransfer::destinationDeposit_},
            {"amount", DOWire::Float64, DOHeld::Boxed, &DODepositTransfer::amount_},
            {"destinationDepositOwner", DOWire::Value, DOHeld::Text, &DODepositTransfer::destinationDepositOwner_},
            {"referralNumber", DOWire::Value, DOHeld::Text, &DODepositTransfer::referralNumber_},
        });
    return c;
}
