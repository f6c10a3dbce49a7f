/*
 * Describes the standing-order list answer under id 41 as a DOGeneral, pairing a boxed 32-bit
 * total with a framed list of DOAutoTransfer elements.
 */
#include "j2c/DataObjects/DOAutoTransfers.h"

const DOClass& DOAutoTransfers::Class() {
    static const DOClass c("DOAutoTransfers", 41, &DOGeneral::Class(), DOClass::factory<DOAutoTransfers>,
                           {
                               {"totalRecord", DOWire::Int32, DOHeld::Boxed, &DOAutoTransfers::totalRecord_},
                               {"autoTransfers", DOWire::FramedList, DOHeld::List, &DOAutoTransfers::autoTransfers_,
                                &DOAutoTransfer::Class},
                           });
    return c;
}
