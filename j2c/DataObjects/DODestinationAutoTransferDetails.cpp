/*
 * Describes the incoming-event answer: a boxed 32-bit record total and a framed list whose
 * elements use DODestinationAutoTransferDetail's descriptor.
 */
#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"

const DOClass& DODestinationAutoTransferDetails::Class() {
    static const DOClass c(
        "DODestinationAutoTransferDetails", 39, &DOGeneral::Class(), DOClass::factory<DODestinationAutoTransferDetails>,
        {
            {"totalRecord", DOWire::Int32, DOHeld::Boxed, &DODestinationAutoTransferDetails::totalRecord_},
            {"autoTransferDetails", DOWire::FramedList, DOHeld::List,
             &DODestinationAutoTransferDetails::autoTransferDetails_, &DODestinationAutoTransferDetail::Class},
        });
    return c;
}
