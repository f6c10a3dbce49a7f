/*
 * Builds, once on the first call, the descriptor of DOPaymentParameters: its name and number,
 * DOGeneral as parent, a factory, and a field table that ties each wire name to a member, a wire
 * form and a held form; the receipt lines are a list of DOPaymentParameter.
 */
#include "j2c/DataObjects/DOPaymentParameters.h"

const DOClass& DOPaymentParameters::Class() {
    static const DOClass c(
        "DOPaymentParameters", 51, &DOGeneral::Class(), DOClass::factory<DOPaymentParameters>,
        {
            {"paymentParameters", DOWire::FramedListOrNone, DOHeld::List, &DOPaymentParameters::paymentParameters_,
             &DOPaymentParameter::Class},
            {"referenceNum", DOWire::Value, DOHeld::Text, &DOPaymentParameters::referenceNum_},
            {"paymentTitle", DOWire::Value, DOHeld::Text, &DOPaymentParameters::paymentTitle_},
            {"paymentForeignTitle", DOWire::Value, DOHeld::Text, &DOPaymentParameters::paymentForeignTitle_},
            {"amount", DOWire::Value, DOHeld::Text, &DOPaymentParameters::amount_},
        });
    return c;
}
