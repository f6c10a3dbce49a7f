/*
 * Describes an IBAN transfer's state: serial, status, a DateNoneWhenZero status date and a Plain
 * cancelable flag.
 */
#include "j2c/DataObjects/DOIbanTransferStatus.h"

const DOClass& DOIbanTransferStatus::Class() {
    // Keys are matched by their exact text, so the last key keeps its trailing underscore.
    static const DOClass c(
        "DOIbanTransferStatus", 57, &DOGeneral::Class(), DOClass::factory<DOIbanTransferStatus>,
        {
            {"serial", DOWire::Value, DOHeld::Text, &DOIbanTransferStatus::serial_},
            {"status", DOWire::Value, DOHeld::Text, &DOIbanTransferStatus::status_},
            {"statusDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOIbanTransferStatus::statusDate_},
            {"isTransferCancelable_", DOWire::Bool, DOHeld::Plain, &DOIbanTransferStatus::isTransferCancelable_},
        });
    return c;
}
