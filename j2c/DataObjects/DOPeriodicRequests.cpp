/*
 * Builds once the descriptor of the periodic report list: one field, wired as DOperiodicRequests
 * in the FramedList form, of DOPeriodicRequest elements.
 */
#include "j2c/DataObjects/DOPeriodicRequests.h"

const DOClass& DOPeriodicRequests::Class() {
    static const DOClass c("DOPeriodicRequests", 30, &DOGeneral::Class(), DOClass::factory<DOPeriodicRequests>,
                           {
                               {"DOperiodicRequests", DOWire::FramedList, DOHeld::List,
                                &DOPeriodicRequests::periodicRequests_, &DOPeriodicRequest::Class},
                           });
    return c;
}
