/*
 * Builds once the catalogue descriptor, whose only field is a DOPaymentService list in the
 * LongFramedList wire form, unlike the groups' inner lists.
 */
#include "j2c/DataObjects/DOPaymentServices.h"

const DOClass& DOPaymentServices::Class() {
    static const DOClass c("DOPaymentServices", 45, &DOGeneral::Class(), DOClass::factory<DOPaymentServices>,
                           {
                               {"paymentServices", DOWire::LongFramedList, DOHeld::List,
                                &DOPaymentServices::paymentServices_, &DOPaymentService::Class},
                           });
    return c;
}
