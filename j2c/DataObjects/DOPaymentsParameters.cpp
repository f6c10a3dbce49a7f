/*
 * Builds once the descriptor of DOPaymentsParameters: one list field, wired under the name
 * DOpaymentParameters, whose elements are whole DOPaymentParameters objects.
 */
#include "j2c/DataObjects/DOPaymentsParameters.h"

const DOClass& DOPaymentsParameters::Class() {
    static const DOClass c("DOPaymentsParameters", 58, &DOGeneral::Class(), DOClass::factory<DOPaymentsParameters>,
                           {
                               {"DOpaymentParameters", DOWire::FramedListOrNone, DOHeld::List,
                                &DOPaymentsParameters::paymentParametersDtos_, &DOPaymentParameters::Class},
                           });
    return c;
}
