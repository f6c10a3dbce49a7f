#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

// A list page's rows from a list of entities, in order.
template <class Items>
kv::Array WERowsOf(const Items& items) {
    kv::Array rows;
    rows.reserve(items.size());
    for (const auto& item : items) rows.emplace_back(kv::ObjectPtr(item));
    return rows;
}

// The items an answer of a repository of Entity changed, as that kind: such
// a repository lists only its own entities in its notices.
template <class Entity>
std::vector<std::shared_ptr<Entity>> WEEntitiesOf(const std::vector<kv::ObjectPtr>& changedItems) {
    std::vector<std::shared_ptr<Entity>> entities;
    entities.reserve(changedItems.size());
    for (const auto& item : changedItems) entities.push_back(std::static_pointer_cast<Entity>(item));
    return entities;
}
