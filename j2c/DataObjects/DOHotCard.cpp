/*
 * Describes the lost-card answer under DOGeneral: card number, request id and user id, each a
 * boxed 64-bit integer.
 */
#include "j2c/DataObjects/DOHotCard.h"

const DOClass& DOHotCard::Class() {
    static const DOClass c("DOHotCard", 23, &DOGeneral::Class(), DOClass::factory<DOHotCard>,
                           {
                               {"cardNumber", DOWire::Int64, DOHeld::Boxed, &DOHotCard::cardNumber_},
                               {"requestId", DOWire::Int64, DOHeld::Boxed, &DOHotCard::requestId_},
                               {"userId", DOWire::Int64, DOHeld::Boxed, &DOHotCard::userId_},
                           });
    return c;
}
