/*
 * Builds once the descriptor of DOPeriodicRequest under DOBase: three text fields, the duration
 * length as a boxed 16-bit integer and the id as a boxed 64-bit integer, each tied to its member.
 */
#include "j2c/DataObjects/DOPeriodicRequest.h"

const DOClass& DOPeriodicRequest::Class() {
    static const DOClass c("DOPeriodicRequest", 31, &DOBase::Class(), DOClass::factory<DOPeriodicRequest>,
                           {
                               {"depositNumber", DOWire::Value, DOHeld::Text, &DOPeriodicRequest::depositNumber_},
                               {"durationLength", DOWire::Int16, DOHeld::Boxed, &DOPeriodicRequest::durationLength_},
                               {"durationType", DOWire::Value, DOHeld::Text, &DOPeriodicRequest::durationType_},
                               {"requestType", DOWire::Value, DOHeld::Text, &DOPeriodicRequest::requestType_},
                               {"id", DOWire::Int64, DOHeld::Boxed, &DOPeriodicRequest::id_},
                           });
    return c;
}
