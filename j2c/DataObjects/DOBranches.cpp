/*
 * Describes the branch list answer under id 5: one framed list whose elements are built from
 * DOBranch's description.
 */
#include "j2c/DataObjects/DOBranches.h"

const DOClass& DOBranches::Class() {
    static const DOClass c("DOBranches", 5, &DOGeneral::Class(), DOClass::factory<DOBranches>,
                           {
                               {"branches", DOWire::FramedList, DOHeld::List, &DOBranches::branches_, &DOBranch::Class},
                           });
    return c;
}
