/*
 * Keeps the stack in a vector whose back end is the top.
 */
#include "src/Core/Utilitys/CEStack.h"

#include "platform/foundation/Exception.h"

void CEStack::push(const kv::Value& object) { items_.push_back(object); }

kv::Value CEStack::pop() {
    if (items_.empty()) throw kv::Exception("InvalidOperationException", "pop of an empty stack");
    // The value is moved out before pop_back, so it is not copied.
    kv::Value top = std::move(items_.back());
    items_.pop_back();
    return top;
}
