/*
 * Describes one card under id 8 with DOBase as parent: a text card number, plus type and status as
 * Int8 wire values held Plain.
 */
#include "j2c/DataObjects/DOCard.h"

const DOClass& DOCard::Class() {
    static const DOClass c("DOCard", 8, &DOBase::Class(), DOClass::factory<DOCard>,
                           {
                               {"cardNumber", DOWire::Value, DOHeld::Text, &DOCard::cardNumber_},
                               {"cardType", DOWire::Int8, DOHeld::Plain, &DOCard::cardType_},
                               {"cardStatus", DOWire::Int8, DOHeld::Plain, &DOCard::cardStatus_},
                           });
    return c;
}
