/*
 * Builds once the descriptor of DOTransferConstraint under DOGeneral: seven 64-bit floats and a
 * 64-bit service id, all in the Plain held form rather than the Boxed form of other classes, which
 * is why the header's getters return bare numbers instead of optionals.
 */
#include "j2c/DataObjects/DOTransferConstraint.h"

const DOClass& DOTransferConstraint::Class() {
    static const DOClass c(
        "DOTransferConstraint", 35, &DOGeneral::Class(), DOClass::factory<DOTransferConstraint>,
        {
            {"minTransferAmount", DOWire::Float64, DOHeld::Plain, &DOTransferConstraint::minTransferAmount_},
            {"maxTransferAmount", DOWire::Float64, DOHeld::Plain, &DOTransferConstraint::maxTransferAmount_},
            {"remainingToday", DOWire::Float64, DOHeld::Plain, &DOTransferConstraint::remainingToday_},
            {"remainingThisMonth", DOWire::Float64, DOHeld::Plain, &DOTransferConstraint::remainingThisMonth_},
            {"forBackwardCompatibility1", DOWire::Float64, DOHeld::Plain,
             &DOTransferConstraint::forBackwardCompatibility1_},
            {"forBackwardCompatibility2", DOWire::Float64, DOHeld::Plain,
             &DOTransferConstraint::forBackwardCompatibility2_},
            {"forBackwardCompatibility3", DOWire::Float64, DOHeld::Plain,
             &DOTransferConstraint::forBackwardCompatibility3_},
            {"serviceId", DOWire::Int64, DOHeld::Plain, &DOTransferConstraint::serviceId_},
        });
    return c;
}
