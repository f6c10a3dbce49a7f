/*
 * Builds once the deposit statement answer descriptor under DOGeneral's: a text deposit number, a
 * Bool permission held as DOHeld::SharedBox, and a framed list of DODepositStatement elements.
 */
#include "j2c/DataObjects/DODepositStatements.h"

const DOClass& DODepositStatements::Class() {
    static const DOClass c("DODepositStatements", 21, &DOGeneral::Class(), DOClass::factory<DODepositStatements>,
                           {
                               {"depositNumber", DOWire::Value, DOHeld::Text, &DODepositStatements::depositNumber_},
                               {"permission", DOWire::Bool, DOHeld::SharedBox, &DODepositStatements::permission_},
                               {"statements", DOWire::FramedList, DOHeld::List, &DODepositStatements::statements_,
                                &DODepositStatement::Class},
                           });
    return c;
}
