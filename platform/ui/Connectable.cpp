/*
 * Routes outlet, action and property requests by name to the class's tables, and remembers
 * connected outlets weakly.
 */
#include "platform/ui/Connectable.h"

namespace kv::ui {

bool Connectable::setOutlet(const std::string& name, const ObjectPtr& object) {
    auto* set = connections().findOutlet(name);
    // False both for an unknown outlet and for a setter that rejects the object.
    return set && (*set)(*this, object);
}

Connectable::Action Connectable::actionForName(const std::string& name) {
    auto* bind = connections().findAction(name);
    // The binder may still answer an empty function when this object is not of the table's class.
    return bind ? (*bind)(*this) : Action{};
}

const Connections& Connectable::connections() const {
    static const Connections none;
    return none;
}

ObjectPtr Connectable::connectedOutlet(const std::string& name) const {
    auto it = connectedOutlets_.find(name);
    // Null for a name never remembered and for an object that has since gone.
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
