/*
 * Builds once the descriptor of the card list answer: one framed list of elements decoded with
 * DOCard's descriptor.
 */
#include "j2c/DataObjects/DOCards.h"

const DOClass& DOCards::Class() {
    static const DOClass c("DOCards", 9, &DOGeneral::Class(), DOClass::factory<DOCards>,
                           {
                               {"cards", DOWire::FramedList, DOHeld::List, &DOCards::cards_, &DOCard::Class},
                           });
    return c;
}
