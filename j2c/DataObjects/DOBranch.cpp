/*
 * Describes one bank branch under id 4 with DOBase as parent. Four fields are text, and code is a
 * 16-bit integer held Boxed, so DOBranch returns it as an optional.
 */
#include "j2c/DataObjects/DOBranch.h"

const DOClass& DOBranch::Class() {
    static const DOClass c("DOBranch", 4, &DOBase::Class(), DOClass::factory<DOBranch>,
                           {
                               {"address", DOWire::Value, DOHeld::Text, &DOBranch::address_},
                               {"code", DOWire::Int16, DOHeld::Boxed, &DOBranch::code_},
                               {"faxNumber", DOWire::Value, DOHeld::Text, &DOBranch::faxNumber_},
                               {"phoneNumber", DOWire::Value, DOHeld::Text, &DOBranch::phoneNumber_},
                               {"name", DOWire::Value, DOHeld::Text, &DOBranch::name_},
                           });
    return c;
}
