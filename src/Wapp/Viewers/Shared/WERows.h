#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Value.h"

// A list page's rows from a list of entities, in order.
template <class T>
kv::Array WERowsOf(const std::vector<std::shared_ptr<T>>& items) {
    kv::Array rows;
    rows.reserve(items.size());
    for (auto& item : items) rows.emplace_back(kv::ObjectPtr(item));
    return rows;
}
