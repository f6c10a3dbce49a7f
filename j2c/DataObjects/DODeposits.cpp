/*
 * Describes DODeposits for the DOClass machinery: one framed list under key "deposits" whose
 * elements use DODeposit's descriptor.
 */
#include "j2c/DataObjects/DODeposits.h"

const DOClass& DODeposits::Class() {
    static const DOClass c(
        "DODeposits", 19, &DOGeneral::Class(), DOClass::factory<DODeposits>,
        {
            {"deposits", DOWire::FramedList, DOHeld::List, &DODeposits::deposits_, &DODeposit::Class},
        });
    return c;
}
