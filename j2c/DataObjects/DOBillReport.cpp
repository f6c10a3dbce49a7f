/*
 * Registers one paid bill under id 64, with DOBase as parent and a factory for new instances.
 */
#include "j2c/DataObjects/DOBillReport.h"

const DOClass& DOBillReport::Class() {
    // Nine fields are Value entries held as Text, including paymentAmount, so the amount reaches
    // callers as a string. Only paymentDate has a typed wire kind, Date, held as DateNoneWhenZero
    // like the dates of the standing-order classes.
    static const DOClass c("DOBillReport", 64, &DOBase::Class(), DOClass::factory<DOBillReport>,
                           {
                               {"cardPan", DOWire::Value, DOHeld::Text, &DOBillReport::cardPan_},
                               {"paymentAmount", DOWire::Value, DOHeld::Text, &DOBillReport::paymentAmount_},
                               {"referenceNumber", DOWire::Value, DOHeld::Text, &DOBillReport::referenceNumber_},
                               {"billType", DOWire::Value, DOHeld::Text, &DOBillReport::billType_},
                               {"billId", DOWire::Value, DOHeld::Text, &DOBillReport::billId_},
                               {"payId", DOWire::Value, DOHeld::Text, &DOBillReport::payId_},
                               {"paymentServiceId", DOWire::Value, DOHeld::Text, &DOBillReport::paymentServiceId_},
                               {"paymentServiceName", DOWire::Value, DOHeld::Text, &DOBillReport::paymentServiceName_},
                               {"paymentClient", DOWire::Value, DOHeld::Text, &DOBillReport::paymentClient_},
                               {"paymentDate", DOWire::Date, DOHeld::DateNoneWhenZero, &DOBillReport::paymentDate_},
                           });
    return c;
}
