#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace kv::plist {

// Parses an XML (or binary) property list. Dictionaries, arrays, texts,
// booleans, integers, reals, dates and data map to Value. Raises kv::Exception
// "PropertyListParse" when the text is no property list.
Value parse(std::string_view data);
// The XML form. Values that a property list cannot hold (none, objects) are
// left out of dictionaries and arrays.
std::string toXml(const Value& value);

// none when the file is missing or unreadable as a property list.
std::optional<Value> readFile(const std::string& path);
bool writeFileAtomically(const std::string& path, const Value& value);

}  // namespace kv::plist
