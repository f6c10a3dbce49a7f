#pragma once

#include <string>

#include "platform/foundation/Value.h"

// The display text of any value the information view may show: dates,
// amounts and integers by their own rules, texts as they are, and objects
// that are DTAsStringPresentable by their own text.
struct ValueExtender {
    static std::string asString(const kv::Value& value);
    static std::string asStringWithArgs(const kv::Value& value, const kv::Value& args);
};
