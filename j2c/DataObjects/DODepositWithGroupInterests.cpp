/*
 * Builds once the descriptor of interest plans with groups: a framed list named
 * "depositInterestDtos" whose elements decode with DODepositWithGroupInterest's descriptor, under
 * DOGeneral's.
 */
#include "j2c/DataObjects/DODepositWithGroupInterests.h"

const DOClass& DODepositWithGroupInterests::Class() {
    static const DOClass c("DODepositWithGroupInterests", 56, &DOGeneral::Class(),
                           DOClass::factory<DODepositWithGroupInterests>,
                           {
                               {"depositInterestDtos", DOWire::FramedList, DOHeld::List,
                                &DODepositWithGroupInterests::depositInterestDtos_, &DODepositWithGroupInterest::Class},
                           });
    return c;
}
