#pragma once

#include <vector>

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

// A plain last-in, first-out stack of objects.
class CEStack : public kv::Object {
public:
    void push(const kv::Value& object);
    // Removes the top object and answers it; an empty stack raises
    // "InvalidOperationException" (callers test isEmpty first).
    kv::Value pop();
    bool isEmpty() const { return items_.empty(); }
    size_t count() const { return items_.size(); }
    void clear() { items_.clear(); }

private:
    std::vector<kv::Value> items_;
};
