#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

// What the system adds to the platform's number for integer fields.
struct NumberExtender {
    // The null integer, -2147483648: a count not received yet.
    static int32_t nullIntegerValue();

    // "," every three digits; a number whose 32-bit value is the null integer
    // shows "NullValueRequiresUpdate" (so does an unsigned count that holds it).
    static std::string asString(int64_t number);
    static std::string asStringWithArgs(int64_t number, const kv::Value& args);
};

// What the system adds to the platform's list.
struct ArrayExtender {
    template <class List>
    static bool isEmpty(const List& list) {
        return list.empty();
    }
};
