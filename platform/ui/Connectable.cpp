#include "platform/ui/Connectable.h"

namespace kv::ui {

bool Connectable::setOutlet(const std::string&, const ObjectPtr&) { return false; }

Connectable::Action Connectable::actionForName(const std::string&) { return {}; }

ObjectPtr Connectable::connectedOutlet(const std::string& name) const {
    auto it = connectedOutlets_.find(name);
    return it == connectedOutlets_.end() ? nullptr : it->second.lock();
}

void Connectable::rememberOutlet(const std::string& name, const ObjectPtr& object) {
    connectedOutlets_[name] = object;
}

bool Connectable::setLayoutValue(const std::string&, const Value&) { return false; }

}  // namespace kv::ui
