/*
 * Describes the IBAN answer under DOGeneral: a single text field under key "ibanNumber".
 */
#include "j2c/DataObjects/DOIban.h"

const DOClass& DOIban::Class() {
    static const DOClass c("DOIban", 34, &DOGeneral::Class(), DOClass::factory<DOIban>,
                           {
                               {"ibanNumber", DOWire::Value, DOHeld::Text, &DOIban::ibanNumber_},
                           });
    return c;
}
