/*
 * Escapes free-text parameters and checks whether a text can go unescaped into a command split on
 * space, hash, colon and comma; all four functions walk UTF-8 bytes and compare them with the
 * ASCII separators from COMMAND_SEPARATOR.
 */
#include "j2c/INParameterUtil.h"

#include <stdexcept>

std::string INParameterUtil::quoteWithNSString(std::string_view text) {
    const std::u16string_view separators = COMMAND_SEPARATOR();
    // One digit per separator.
    if (separators.size() > 9) throw std::runtime_error("quote algorithm only supported for 9 character");
    std::string out;
    out.reserve(text.size() + 8);
    // The separators and the backslash are ASCII, and ASCII bytes never occur
    // inside a multi-byte UTF-8 sequence, so walking bytes is the same as
    // walking 16-bit characters here.
    for (char c : text) {
        // Example: the text a:b followed by a backslash comes out as a\3b\0, since the colon is
        // the third separator and a backslash is written as backslash 0.
        if (c == '\\') {
            out += "\\0";
            continue;
        }
        auto pos = separators.find(static_cast<char16_t>(static_cast<unsigned char>(c)));
        // The ASCII test keeps every byte of a multi-byte UTF-8 character copied as it is.
        if (static_cast<unsigned char>(c) < 0x80 && pos != std::u16string_view::npos) {
            out += '\\';
            out += static_cast<char>('1' + pos);
        } else {
            out += c;
        }
    }
    return out;
}

bool INParameterUtil::holdsDirectionControl(std::string_view text) {
    // Texts shorter than two bytes hold no control and return false; the three-byte forms are
    // checked only when a third byte exists.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]);
        // The lead bytes D8 and E2 never occur as UTF-8 continuation bytes, so in well-formed text
        // a match here starts a real character.
        if (a == 0xD8 && b == 0x9C) return true;  // U+061C
        if (a != 0xE2 || i + 2 >= text.size()) continue;
        const auto c = static_cast<unsigned char>(text[i + 2]);
        if (b == 0x80 && (c == 0x8E || c == 0x8F || (c >= 0xAA && c <= 0xAE))) return true;  // U+200E/F, U+202A-202E
        if (b == 0x81 && c >= 0xA6 && c <= 0xA9) return true;                                // U+2066-2069
    }
    return false;
}

bool INParameterUtil::isSendableUnescaped(std::string_view text) {
    // An empty text passes every check and counts as sendable unescaped.
    if (!isSingleWord(text) || holdsDirectionControl(text)) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7F) return false;
        // U+2028, U+2029
        if (u == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            return false;
    }
    return true;
}

bool INParameterUtil::isSingleWord(std::string_view text) {
    const std::u16string_view separators = COMMAND_SEPARATOR();
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && separators.find(static_cast<char16_t>(u)) != std::u16string_view::npos) return false;
    }
    return true;
}
