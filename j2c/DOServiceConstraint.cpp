/*
 * Builds the single DOClass description of DOServiceConstraint, linking it under DOGeneral and
 * binding its three boolean flags to the members the header's accessors read.
 */
#include "j2c/DOServiceConstraint.h"

const DOClass& DOServiceConstraint::Class() {
    static const DOClass c(
        "DOServiceConstraint", 44, &DOGeneral::Class(), DOClass::factory<DOServiceConstraint>,
        {
            {"otpConstraint", DOWire::Bool, DOHeld::Plain, &DOServiceConstraint::otpConstraint_},
            {"secondPasswordConstraint", DOWire::Bool, DOHeld::Plain, &DOServiceConstraint::secondPasswordConstraint_},
            {"ticketConstraint", DOWire::Bool, DOHeld::Plain, &DOServiceConstraint::ticketConstraint_},
        });
    return c;
}
