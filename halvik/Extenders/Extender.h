#pragma once

// The handful of operations the system adds to the platform's text, mutable
// text, error and user-defaults types. Everything that compares texts, fills
// command templates, decides the interface language or marks an error as one
// to show or not goes through here.

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

namespace Extender {

// --- text ---------------------------------------------------------------

// "": the value every text field of an entity starts with.
const std::string& emptyValue();

// YES for none and for ""; a text of blanks is not empty. A value that is
// neither none nor a text is not empty either.
bool isNullOrEmpty(const char* text);
bool isNullOrEmpty(const std::string* text);
bool isNullOrEmpty(const std::string& text);
bool isNullOrEmpty(const std::optional<std::string>& text);
bool isNullOrEmpty(const kv::Value& text);

// Case-sensitive comparison in which canonically equivalent Unicode forms are
// equal ("e" + U+0301 equals U+00E9).
bool equalsWith(std::string_view text, std::string_view other);

// A new text: text followed by other.
std::string cancatWith(std::string_view text, std::string_view other);

// A copy of text in which every occurrence of target is replaced by
// replacement, matched case-insensitively (Unicode case folding). Matches do
// not overlap and an inserted replacement is never searched again. An empty
// target matches nothing.
std::string replace(std::string_view text, std::string_view target, std::string_view replacement);

// The mutable form of replace: replaces in place and answers the number of
// replacements.
int replaceAllOccurrencesOfString(std::string& text, std::string_view target, std::string_view replacement);

// The text without its last UTF-16 unit (so a character outside the basic
// plane loses only its low surrogate); none for an empty text.
std::optional<std::string> trimLastChar(std::string_view text);

// The bytes that the text's hexadecimal digit pairs stand for, pair by pair
// from the start; a single character left over at the end is ignored. Upper
// and lower case digits are accepted; a character that is no hexadecimal
// digit counts as 0.
std::vector<uint8_t> hexStringToByteArray(std::string_view text);

// The text form of a text is the text itself; the arguments are not read.
const std::string& asString(const std::string& text);
const std::string& asStringWithArgs(const std::string& text, const kv::Value& args);

// --- errors ----------------------------------------------------------------

// The Ignorable mark of an error: NO unless set. Errors that are not the
// system's Exception carry no mark.
bool Ignorable(const std::exception& error);
bool Ignorable(const kv::ExceptionPtr& error);
void setIgnorable(kv::Exception& error, bool ignorable);
void setIgnorable(const kv::ExceptionPtr& error, bool ignorable);

// --- user defaults -----------------------------------------------------------

// The interface language from the user default "ApplicationLanguage", read on
// every call: 0 for "en", 1 for "fa", 2 for any other value or none.
int preferedLanguage();

// The stored "ApplicationLanguage" value itself; none when missing.
std::optional<std::string> preferedLocaleIdentifier();

}  // namespace Extender
