/*
 * Builds the descriptor for one incoming transfer event: eleven keyed fields under DOBase. Each
 * entry names its wire kind, how the value is held and the member it fills.
 */
#include "j2c/DataObjects/DODestinationAutoTransferDetail.h"

const DOClass& DODestinationAutoTransferDetail::Class() {
    // A function-local static, so the table is built once on the first call and every later call
    // returns the same object. It is built inside a member function, which is what lets it take
    // pointers to the private fields.
    static const DOClass c(
        "DODestinationAutoTransferDetail", 40, &DOBase::Class(), DOClass::factory<DODestinationAutoTransferDetail>,
        {
            {"sourceDeposit", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::sourceDeposit_},
            {"destinationDeposit", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::destinationDeposit_},
            {"serial", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::serial_},
            {"transactionSerial", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::transactionSerial_},
            {"successful", DOWire::Bool, DOHeld::Boxed, &DODestinationAutoTransferDetail::successful_},
            {"requestedAmount", DOWire::Float64, DOHeld::Boxed, &DODestinationAutoTransferDetail::requestedAmount_},
            {"docNumber", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::docNumber_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenZero,
             &DODestinationAutoTransferDetail::transactionDate_},
            {"transferredDate", DOWire::Date, DOHeld::DateNoneWhenZero,
             &DODestinationAutoTransferDetail::transferredDate_},
            {"transferredAmount", DOWire::Float64, DOHeld::Boxed, &DODestinationAutoTransferDetail::transferredAmount_},
            {"autoWithdrawalType", DOWire::Value, DOHeld::Text, &DODestinationAutoTransferDetail::autoWithdrawalType_},
        });
    return c;
}
