/*
 * Builds once the descriptor for a card's statement answer: a text pan and a framed list whose
 * elements are decoded with DOCardStatement's descriptor, under DOGeneral's descriptor.
 */
#include "j2c/DataObjects/DOCardStatements.h"

const DOClass& DOCardStatements::Class() {
    static const DOClass c("DOCardStatements", 11, &DOGeneral::Class(), DOClass::factory<DOCardStatements>,
                           {
                               {"pan", DOWire::Value, DOHeld::Text, &DOCardStatements::pan_},
                               {"cardStatements", DOWire::FramedList, DOHeld::List, &DOCardStatements::cardStatements_,
                                &DOCardStatement::Class},
                           });
    return c;
}
