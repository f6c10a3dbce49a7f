#pragma once

#include <string>

#include "platform/foundation/Value.h"

// The display text of a value, as the information view shows it. `args` is
// none or a dictionary.
class DTAsStringPresentable {
public:
    virtual ~DTAsStringPresentable() = default;
    virtual std::string asString() const = 0;
    virtual std::string asStringWithArgs(const kv::Value& args) const = 0;
};
