/*
 * Describes DOGeneral to the table-driven reader: after DOBase's fields come three one-byte flags
 * held as the shared boxes, a tagged error-code value and a date.
 */
#include "j2c/DOGeneral.h"

const DOClass& DOGeneral::Class() {
    // Fields are read in this order; subclasses such as DOLogin read theirs after these five.
    static const DOClass c("DOGeneral", 22, &DOBase::Class(), DOClass::factory<DOGeneral>,
                           {
                               {"success", DOWire::Bool, DOHeld::SharedBox, &DOGeneral::success_},
                               {"fail", DOWire::Bool, DOHeld::SharedBox, &DOGeneral::fail_},
                               {"confirm", DOWire::Bool, DOHeld::SharedBox, &DOGeneral::confirm_},
                               {"errorCode", DOWire::Value, DOHeld::Text, &DOGeneral::errorCode_},
                               {"date", DOWire::Date, DOHeld::DateNoneWhenNotPositive, &DOGeneral::date_},
                           });
    return c;
}
