/*
 * Describes a loan's details answer with eleven fields under DOGeneral. The amounts, the counts,
 * the delay and the isMine flag, eight entries in all, are Plain rather than Boxed; only the three
 * text fields are not.
 */
#include "j2c/DataObjects/DOLoan.h"

const DOClass& DOLoan::Class() {
    // Each Plain entry pairs with a non-optional getter in the header. Switching one to Boxed
    // means changing its getter and setter as well.
    static const DOClass c(
        "DOLoan", 25, &DOGeneral::Class(), DOClass::factory<DOLoan>,
        {
            {"loanNumber", DOWire::Value, DOHeld::Text, &DOLoan::loanNumber_},
            {"amount", DOWire::Float64, DOHeld::Plain, &DOLoan::amount_},
            {"status", DOWire::Value, DOHeld::Text, &DOLoan::status_},
            {"countOfPaid", DOWire::Int32, DOHeld::Plain, &DOLoan::countOfPaid_},
            {"countOfMaturedUnpaid", DOWire::Int32, DOHeld::Plain, &DOLoan::countOfMaturedUnpaid_},
            {"countOfImmatureUnpaid", DOWire::Int32, DOHeld::Plain, &DOLoan::countOfImmatureUnpaid_},
            {"delayForFirstUnpaid", DOWire::Int32, DOHeld::Plain, &DOLoan::delayForFirstUnpaid_},
            {"penalty", DOWire::Float64, DOHeld::Plain, &DOLoan::penalty_},
            {"totalMaturedUnpaidAmount", DOWire::Float64, DOHeld::Plain, &DOLoan::totalMaturedUnpaidAmount_},
            {"automaticPaymentAccountNumber", DOWire::Value, DOHeld::Text, &DOLoan::automaticPaymentAccountNumber_},
            {"isMine", DOWire::Bool, DOHeld::Plain, &DOLoan::isMine_},
        });
    return c;
}
