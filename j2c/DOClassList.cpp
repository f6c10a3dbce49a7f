#include "j2c/DOClass.h"
#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/DOServiceConstraint.h"

// The data-object classes that answers can name. Adding a class is one line
// here (and its include above); the serial-version ids are in
// DOSerialVersionIds.cpp.
const std::vector<const DOClass*>& DOClass::registered() {
    static const std::vector<const DOClass*> classes = {
        &DOGeneral::Class(),
        &DOServiceConstraint::Class(),
        &DOLogin::Class(),
    };
    return classes;
}
