/*
 * Describes the execution-list answer under id 37 as a DOGeneral: a boxed 32-bit total and a
 * framed list whose elements are built from DOAutoTransferDetail's description.
 */
#include "j2c/DataObjects/DOAutoTransferDetails.h"

const DOClass& DOAutoTransferDetails::Class() {
    static const DOClass c("DOAutoTransferDetails", 37, &DOGeneral::Class(), DOClass::factory<DOAutoTransferDetails>,
                           {
                               {"totalRecord", DOWire::Int32, DOHeld::Boxed, &DOAutoTransferDetails::totalRecord_},
                               {"details", DOWire::FramedList, DOHeld::List, &DOAutoTransferDetails::details_,
                                &DOAutoTransferDetail::Class},
                           });
    return c;
}
