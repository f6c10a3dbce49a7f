/*
 * Builds once the deposit balance answer descriptor: one framed list whose elements decode with
 * DODepositBalance's descriptor, under DOGeneral's.
 */
#include "j2c/DataObjects/DODepositBalances.h"

const DOClass& DODepositBalances::Class() {
    static const DOClass c("DODepositBalances", 17, &DOGeneral::Class(), DOClass::factory<DODepositBalances>,
                           {
                               {"depositBalances", DOWire::FramedList, DOHeld::List,
                                &DODepositBalances::depositBalances_, &DODepositBalance::Class},
                           });
    return c;
}
