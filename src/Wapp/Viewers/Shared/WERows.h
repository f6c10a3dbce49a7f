#pragma once

#include "platform/foundation/Value.h"

// A list page's rows from a list of entities, in order.
template <class Items>
kv::Array WERowsOf(const Items& items) {
    kv::Array rows;
    rows.reserve(items.size());
    for (const auto& item : items) rows.emplace_back(kv::ObjectPtr(item));
    return rows;
}
