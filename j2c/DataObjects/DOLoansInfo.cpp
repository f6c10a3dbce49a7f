/*
 * Describes the loan-plan answer: one framed list under key "loans" whose elements use
 * DOLoanInfo's descriptor.
 */
#include "j2c/DataObjects/DOLoansInfo.h"

const DOClass& DOLoansInfo::Class() {
    static const DOClass c("DOLoansInfo", 28, &DOGeneral::Class(), DOClass::factory<DOLoansInfo>,
                           {
                               {"loans", DOWire::FramedList, DOHeld::List, &DOLoansInfo::loans_, &DOLoanInfo::Class},
                           });
    return c;
}
