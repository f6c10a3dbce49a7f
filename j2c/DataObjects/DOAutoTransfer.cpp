/*
 * Describes DOAutoTransfer for the data-object machinery. The description holds a name, id 42, the
 * DOBase description as parent, a factory for new instances, and a table that binds each wire
 * field name to a wire kind, a holding mode and the member that stores it.
 */
#include "j2c/DataObjects/DOAutoTransfer.h"

const DOClass& DOAutoTransfer::Class() {
    // A function-local static, built once on first call and shared by every instance through
    // doClass(). The counts are Int64 held Plain, which matches the header's getters that read
    // them without an optional.
    static const DOClass c(
        "DOAutoTransfer", 42, &DOBase::Class(), DOClass::factory<DOAutoTransfer>,
        {
            {"serial", DOWire::Value, DOHeld::Text, &DOAutoTransfer::serial_},
            {"sourceDepositNumber", DOWire::Value, DOHeld::Text, &DOAutoTransfer::sourceDepositNumber_},
            {"note", DOWire::Value, DOHeld::Text, &DOAutoTransfer::note_},
            {"registerDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOAutoTransfer::registerDate_},
            {"startDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOAutoTransfer::startDate_},
            {"status", DOWire::Value, DOHeld::Text, &DOAutoTransfer::status_},
            {"disable", DOWire::Bool, DOHeld::SharedBox, &DOAutoTransfer::disable_},
            {"transactionCount", DOWire::Int64, DOHeld::Plain, &DOAutoTransfer::transactionCount_},
            {"unProcessedCount", DOWire::Int64, DOHeld::Plain, &DOAutoTransfer::unProcessedCount_},
            {"failedCount", DOWire::Int64, DOHeld::Plain, &DOAutoTransfer::failedCount_},
            {"suspendedCount", DOWire::Int64, DOHeld::Plain, &DOAutoTransfer::suspendedCount_},
            {"successTransactionCount", DOWire::Int64, DOHeld::Plain, &DOAutoTransfer::successTransactionCount_},
        });
    return c;
}
