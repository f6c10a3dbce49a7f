/*
 * Registers the field layout of one standing-order execution under id 38, with DOBase as parent
 * and a factory for new instances.
 */
#include "j2c/DataObjects/DOAutoTransferDetail.h"

const DOClass& DOAutoTransferDetail::Class() {
    // Unlike DOAutoTransfer, transactionCount is a Value held as Text here, so its getter gives a
    // string. The two amounts are Float64 held Boxed, and both dates use the DateNoneWhenZero
    // mode. The entry named isSuccessful binds to the member that the header reads with
    // getSuccessful and writes with setIsSuccessful.
    static const DOClass c(
        "DOAutoTransferDetail", 38, &DOBase::Class(), DOClass::factory<DOAutoTransferDetail>,
        {
            {"serial", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::serial_},
            {"documentNumber", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::documentNumber_},
            {"sourceDepositNumber", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::sourceDepositNumber_},
            {"destinationDepositNumber", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::destinationDepositNumber_},
            {"requestedAmount", DOWire::Float64, DOHeld::Boxed, &DOAutoTransferDetail::requestedAmount_},
            {"transferredAmount", DOWire::Float64, DOHeld::Boxed, &DOAutoTransferDetail::transferredAmount_},
            {"transactionCount", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::transactionCount_},
            {"transactionDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOAutoTransferDetail::transactionDate_},
            {"transferredDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOAutoTransferDetail::transferredDate_},
            {"status", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::status_},
            {"isSuccessful", DOWire::Bool, DOHeld::Boxed, &DOAutoTransferDetail::isSuccessful_},
            {"autoWithdrawalType", DOWire::Value, DOHeld::Text, &DOAutoTransferDetail::autoWithdrawalType_},
        });
    return c;
}
