/*
 * Looks up layout property setters along a chain of tables. Each table holds its own entries and
 * points to its base table.
 */
#include "platform/ui/LayoutProperties.h"

#include <algorithm>

namespace kv::ui {

LayoutProperties::LayoutProperties(std::vector<Entry> entries) {
    for (auto& entry : entries) own_.emplace(std::move(entry.name), std::move(entry.set));
}

LayoutProperties::LayoutProperties(const LayoutProperties& base, std::vector<Entry> entries)
    : LayoutProperties(std::move(entries)) {
    // The base is kept by pointer, so it must outlive this table. The static tables of the example
    // in the header do.
    base_ = &base;
}

const LayoutProperties::Setter* LayoutProperties::find(const std::string& name) const {
    // Walks from this table toward its bases, so a subclass's entry is found before a base's entry
    // of the same name.
    for (auto* table = this; table; table = table->base_)
        if (auto it = table->own_.find(name); it != table->own_.end()) return &it->second;
    return nullptr;
}

std::vector<std::string> LayoutProperties::names() const {
    std::vector<std::string> all;
    for (auto* table = this; table; table = table->base_)
        for (auto& [name, set] : table->own_)
            if (std::find(all.begin(), all.end(), name) == all.end()) all.push_back(name);
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace kv::ui
