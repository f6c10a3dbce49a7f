/*
 * Splits entries into outlet and action maps and searches from this table down its base tables, so
 * a subclass's entry hides a base's.
 */
#include "platform/ui/Connections.h"

namespace kv::ui {

Connections::Connections(std::vector<Entry> entries) {
    for (auto& entry : entries) {
        // Copies the name, which the action line then moves; emplace keeps the first of repeated
        // names in one table.
        if (entry.outlet) outlets_.emplace(entry.name, std::move(entry.outlet));
        if (entry.action) actions_.emplace(std::move(entry.name), std::move(entry.action));
    }
}

Connections::Connections(const Connections& base, std::vector<Entry> entries) : Connections(std::move(entries)) {
    // Only the address is kept, so the base table has to outlive this one.
    base_ = &base;
}

const Connections::OutletSetter* Connections::findOutlet(const std::string& name) const {
    for (auto* table = this; table; table = table->base_)
        if (auto it = table->outlets_.find(name); it != table->outlets_.end()) return &it->second;
    return nullptr;
}

const Connections::ActionBinder* Connections::findAction(const std::string& name) const {
    for (auto* table = this; table; table = table->base_)
        if (auto it = table->actions_.find(name); it != table->actions_.end()) return &it->second;
    return nullptr;
}

}  // namespace kv::ui
