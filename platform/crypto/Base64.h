#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::base64 {

// Standard alphabet (RFC 4648, not the URL-safe one), "=" padding, no line breaks.
std::string encode(const uint8_t* data, size_t length);
inline std::string encode(const std::vector<uint8_t>& data) { return encode(data.data(), data.size()); }

// White space (space, tab, line feed, vertical tab, form feed, carriage
// return) and "=" are skipped wherever they stand. Answers none for text that
// is not all ASCII, holds another character outside the alphabet, or ends in
// a group of a single character. The empty text gives no bytes.
std::optional<std::vector<uint8_t>> decode(std::string_view text);
// The same, the text's own buffer taking the bytes (a long answer then needs
// no second buffer): the text becomes the bytes and true is answered, or,
// for text that decode refuses, false, the text's content then undefined.
bool decodeInPlace(std::string& text);

}  // namespace kv::base64
