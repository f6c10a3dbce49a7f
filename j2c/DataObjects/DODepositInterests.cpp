/*
 * Builds once the interest-plan answer descriptor: one framed list of elements decoded with
 * DODepositInterest's descriptor, under DOGeneral's.
 */
#include "j2c/DataObjects/DODepositInterests.h"

const DOClass& DODepositInterests::Class() {
    static const DOClass c("DODepositInterests", 2, &DOGeneral::Class(), DOClass::factory<DODepositInterests>,
                           {
                               {"depositInterests", DOWire::FramedList, DOHeld::List,
                                &DODepositInterests::depositInterests_, &DODepositInterest::Class},
                           });
    return c;
}
