#include "platform/ui/Connectable.h"

namespace kv::ui {

bool Connectable::setOutlet(const std::string&, const ObjectPtr&) { return false; }

Connectable::Action Connectable::actionForName(const std::string&) { return {}; }

ObjectPtr Connectable::connectedOutlet(const std::string& name) const {
    auto it = connectedOutlets_.find(name);
    return it == connectedOutlets_.end() ? nullptr : it->second.lock();
}

void Connectable::rememberOutlet(const std::string& name, const ObjectPtr& object) { connectedOutlets_[name] = object; }

const LayoutProperties& Connectable::layoutProperties() const {
    static const LayoutProperties none;
    return none;
}

bool Connectable::setLayoutValue(const std::string& key, const Value& value) {
    auto* set = layoutProperties().find(key);
    return set && (*set)(*this, value);
}

}  // namespace kv::ui
