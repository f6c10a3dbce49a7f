/*
 * Builds once the descriptor of an interest plan with a group, taking DODepositInterest's
 * descriptor as parent and listing only the added text group field.
 */
#include "j2c/DataObjects/DODepositWithGroupInterest.h"

const DOClass& DODepositWithGroupInterest::Class() {
    static const DOClass c("DODepositWithGroupInterest", 55, &DODepositInterest::Class(),
                           DOClass::factory<DODepositWithGroupInterest>,
                           {
                               {"group", DOWire::Value, DOHeld::Text, &DODepositWithGroupInterest::group_},
                           });
    return c;
}
