/*
 * Holds the non-template helpers of OMLinks: the fault raised for a link that was never provided,
 * and the Id read from any object.
 */
#include "src/Core/ObjectModel/OMLinks.h"

#include "platform/foundation/Exception.h"
#include "src/Core/Data/DTEntity.h"

void OMLinks::missing(std::string_view what) {
    throw kv::Exception("InternalInconsistencyException", "no links provided to " + std::string(what));
}

int32_t OMLinks::idOfObject(const kv::ObjectPtr& o) {
    auto entity = std::dynamic_pointer_cast<DTEntity>(o);
    // A null object, or one that is not a DTEntity, gives 0.
    return entity ? entity->Id() : 0;
}
