/*
 * Describes the bill-report answer under id 63. Its list uses FramedListOrNone, unlike the
 * FramedList of the other list answers, and its total is a plain Int64.
 */
#include "j2c/DataObjects/DOBillReports.h"

const DOClass& DOBillReports::Class() {
    static const DOClass c(
        "DOBillReports", 63, &DOGeneral::Class(), DOClass::factory<DOBillReports>,
        {
            {"billReports", DOWire::FramedListOrNone, DOHeld::List, &DOBillReports::billReports_, &DOBillReport::Class},
            {"totalRecord", DOWire::Int64, DOHeld::Plain, &DOBillReports::totalRecord_},
        });
    return c;
}
