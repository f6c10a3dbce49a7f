/*
 * Builds once the cheque list descriptor; unlike the other list answers here, it uses
 * DOWire::FramedListOrNone for its DOCheque elements.
 */
#include "j2c/DataObjects/DOCheques.h"

const DOClass& DOCheques::Class() {
    static const DOClass c(
        "DOCheques", 54, &DOGeneral::Class(), DOClass::factory<DOCheques>,
        {
            {"cheques", DOWire::FramedListOrNone, DOHeld::List, &DOCheques::cheques_, &DOCheque::Class},
        });
    return c;
}
