#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"

// The by-name page factories (information view, list views): a page of the
// named class, when the class is registered with every role the page needs
// and is a page of kind T; otherwise none, after the log line
// "Non-Conformal Class".
template <class T>
std::shared_ptr<T> VWPageOfClass(const std::string& className, unsigned roles) {
    auto& registry = kv::ui::ClassRegistry::Current();
    std::shared_ptr<T> page;
    if (registry.hasRoles(className, roles)) page = std::dynamic_pointer_cast<T>(registry.make(className));
    if (!page) kv::logWarning("Non-Conformal Class " + className);
    return page;
}
