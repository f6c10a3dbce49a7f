#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text is UTF-8 in std::string. Where the system counts characters or ranges
// it counts UTF-16 code units, as its design does; these helpers convert.
namespace kv::text {

// UTF-8 to UTF-16. Invalid bytes become U+FFFD, one per byte. Three-byte
// encoded surrogates (as toUtf8 writes lone ones) come back as the same unit.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 to UTF-8. Pairs become four-byte forms; a lone surrogate is kept as
// its three-byte form so that no code unit is lost.
std::string toUtf8(std::u16string_view utf16);

// The number of UTF-16 code units the text holds.
size_t utf16Length(std::string_view utf8);

// Substring and replacement by UTF-16 unit positions; positions past the end
// are clamped.
std::string utf16Substr(std::string_view utf8, size_t start, size_t length = std::u16string::npos);
std::string utf16Replace(std::string_view utf8, size_t start, size_t length, std::string_view replacement);

bool isValidUtf8(std::string_view text);

// Whether the text's first strong character reads right to left (Persian,
// Arabic, Hebrew); false for a text without strong characters.
bool firstStrongIsRightToLeft(std::string_view text);

// Appends one code point as UTF-8 (surrogate values are written as three bytes).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace kv::text
