#include "platform/ui/Connectable.h"

namespace kv::ui {

bool Connectable::setOutlet(const std::string&, const ObjectPtr&) { return false; }

Connectable::Action Connectable::actionForName(const std::string&) { return {}; }

bool Connectable::setLayoutValue(const std::string&, const Value&) { return false; }

}  // namespace kv::ui
