/*
 * Describes one payment input value under DOBase: three texts, a boxed protected flag, a text list
 * of styles and two boxed 16-bit length limits.
 */
#include "j2c/DataObjects/DOInputParameters.h"

const DOClass& DOInputParameters::Class() {
    // inputStyle is a TextList and, unlike the object lists elsewhere, names no element class. The
    // two length limits are Int16, and the header boxes them with width 16.
    static const DOClass c("DOInputParameters", 48, &DOBase::Class(), DOClass::factory<DOInputParameters>,
                           {
                               {"id", DOWire::Value, DOHeld::Text, &DOInputParameters::id_},
                               {"title", DOWire::Value, DOHeld::Text, &DOInputParameters::title_},
                               {"foreignTitle", DOWire::Value, DOHeld::Text, &DOInputParameters::foreignTitle_},
                               {"isProtected", DOWire::Bool, DOHeld::Boxed, &DOInputParameters::isProtected_},
                               {"inputStyle", DOWire::TextList, DOHeld::List, &DOInputParameters::inputStyle_},
                               {"maxValueLength", DOWire::Int16, DOHeld::Boxed, &DOInputParameters::maxValueLength_},
                               {"minValueLength", DOWire::Int16, DOHeld::Boxed, &DOInputParameters::minValueLength_},
                           });
    return c;
}
