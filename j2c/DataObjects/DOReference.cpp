/*
 * Builds once the descriptor of DOReference under DOGeneral, with referenceId as its one text
 * field.
 */
#include "j2c/DataObjects/DOReference.h"

const DOClass& DOReference::Class() {
    static const DOClass c("DOReference", 33, &DOGeneral::Class(), DOClass::factory<DOReference>,
                           {
                               {"referenceId", DOWire::Value, DOHeld::Text, &DOReference::referenceId_},
                           });
    return c;
}
