/*
 * Describes the loan list answer: a boxed 64-bit user id and a framed list of DOBaseLoan elements.
 */
#include "j2c/DataObjects/DOLoans.h"

const DOClass& DOLoans::Class() {
    static const DOClass c("DOLoans", 26, &DOGeneral::Class(), DOClass::factory<DOLoans>,
                           {
                               {"userId", DOWire::Int64, DOHeld::Boxed, &DOLoans::userId_},
                               {"loans", DOWire::FramedList, DOHeld::List, &DOLoans::loans_, &DOBaseLoan::Class},
                           });
    return c;
}
