/*
 * Makes a data object by class name through the DOClass registry; names it does not know give
 * none.
 */
#include "j2c/IOSerializer.h"

#include "j2c/DOClass.h"

std::shared_ptr<DOBase> IOSerializer::instantiateWithNSString(const std::string& name) {
    const DOClass* c = DOClass::named(name);
    return c ? c->instantiate() : nullptr;
}
