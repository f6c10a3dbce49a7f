/*
 * Describes one payment output parameter under DOBase: id, title, foreign title and a boxed
 * protected flag.
 */
#include "j2c/DataObjects/DOOutputParameters.h"

const DOClass& DOOutputParameters::Class() {
    // These four entries match the first four of DOInputParameters by key, wire kind and held
    // kind.
    static const DOClass c("DOOutputParameters", 49, &DOBase::Class(), DOClass::factory<DOOutputParameters>,
                           {
                               {"id", DOWire::Value, DOHeld::Text, &DOOutputParameters::id_},
                               {"title", DOWire::Value, DOHeld::Text, &DOOutputParameters::title_},
                               {"foreignTitle", DOWire::Value, DOHeld::Text, &DOOutputParameters::foreignTitle_},
                               {"isProtected", DOWire::Bool, DOHeld::Boxed, &DOOutputParameters::isProtected_},
                           });
    return c;
}
