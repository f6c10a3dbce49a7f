#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"

// Typed views of data-object fields that the DOBase helpers do not give.

// A boxed integer field at its wire width; none when it was never read.
template <class I>
std::optional<I> boxedInteger(const kv::Value& v) {
    if (!v.isInteger()) return std::nullopt;
    return static_cast<I>(v.asInteger());
}

// A list field holding the given elements (an empty list, never none).
template <class E>
kv::Value listOf(const std::vector<std::shared_ptr<E>>& elements) {
    kv::Array list;
    list.reserve(elements.size());
    for (const auto& e : elements) list.emplace_back(e);
    return kv::Value(std::move(list));
}
