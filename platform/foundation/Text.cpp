/*
 * Converts between UTF-8 and UTF-16, and measures or edits UTF-8 text by UTF-16 unit positions.
 * decodeAt is the one byte decoder. toUtf16, utf16Length and isValidUtf8 each walk the bytes
 * through it, so they agree on what counts as one bad byte. The editing helpers make a full UTF-16
 * copy, work on it and convert back. firstStrongIsRightToLeft asks ICU for each code point's
 * bidirectional class.
 */
#include "platform/foundation/Text.h"

#include <unicode/uchar.h>

namespace kv::text {

namespace {

// Decodes one UTF-8 sequence at s[i]; answers the code point and its length,
// or length 0 when the bytes are not a well-formed sequence.
struct Decoded {
    char32_t cp;
    size_t len;
};

// These inputs give length 0: a stray continuation byte, C0, C1 or F5 to FF as a lead byte, or a
// sequence cut short by the end of the text (cont checks the index against the size).
Decoded decodeAt(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) return {c, 1};
    auto cont = [&](size_t k) { return k < s.size() && (b(k) & 0xC0) == 0x80; };
    if (c >= 0xC2 && c <= 0xDF) {
        if (!cont(i + 1)) return {0, 0};
        return {static_cast<char32_t>(((c & 0x1F) << 6) | (b(i + 1) & 0x3F)), 2};
    }
    if (c >= 0xE0 && c <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return {0, 0};
        char32_t cp = ((c & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        // Rejects overlong forms: E0 80 80 would give 0.
        if (cp < 0x800) return {0, 0};
        return {cp, 3};
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return {0, 0};
        char32_t cp = ((c & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
        // Overlong four-byte forms fall below 0x10000, and F4 90 80 80 would give 0x110000, past
        // the last Unicode code point.
        if (cp < 0x10000 || cp > 0x10FFFF) return {0, 0};
        return {cp, 4};
    }
    return {0, 0};
}

}  // namespace

// Picks the form by range. A surrogate value lands in the three-byte branch, which toUtf16 reads
// back as the same unit.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        Decoded d = decodeAt(s, i);
        if (d.len == 0) {
            // Writes one U+FFFD per bad byte and retries at the very next byte, so the count
            // matches utf16Length.
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (d.cp >= 0x10000) {
            // Example: U+1F600 gives v = 0xF600, so the units are D83D and DE00.
            char32_t v = d.cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(d.cp));
        }
        i += d.len;
    }
    return out;
}

std::string toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char16_t u = s[i];
        // Joins a high surrogate only with a following low one. Every other surrogate goes out
        // alone as three bytes.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
            char32_t cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

size_t utf16Length(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size();) {
        Decoded d = decodeAt(s, i);
        if (d.len == 0) {
            ++n;
            ++i;
        } else {
            // Counts as toUtf16 emits: two units at or above 0x10000, one for each bad byte.
            n += d.cp >= 0x10000 ? 2 : 1;
            i += d.len;
        }
    }
    return n;
}

std::string utf16Substr(std::string_view s, size_t start, size_t length) {
    std::u16string u = toUtf16(s);
    // A range that cuts a surrogate pair leaves a lone unit, which toUtf8 keeps in its three-byte
    // form.
    if (start > u.size()) start = u.size();
    return toUtf8(std::u16string_view(u).substr(start, length));
}

std::string utf16Replace(std::string_view s, size_t start, size_t length, std::string_view replacement) {
    std::u16string u = toUtf16(s);
    if (start > u.size()) start = u.size();
    // With 5 units, start 9 becomes 5 and the replacement is appended; start 3 with length 10
    // replaces units 3 and 4.
    if (length > u.size() - start) length = u.size() - start;
    u.replace(start, length, toUtf16(replacement));
    return toUtf8(u);
}

bool isValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        Decoded d = decodeAt(s, i);
        // Unlike toUtf16, this treats encoded surrogates as invalid, so text that toUtf8 made from
        // a lone surrogate fails here.
        if (d.len == 0 || (d.cp >= 0xD800 && d.cp <= 0xDFFF)) return false;
        i += d.len;
    }
    return true;
}

bool firstStrongIsRightToLeft(std::string_view text) {
    std::u16string units = toUtf16(text);
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        // Neutral and weak classes such as digits, spaces and punctuation are skipped. The first
        // left-to-right or right-to-left letter decides.
        switch (u_charDirection(static_cast<UChar32>(c))) {
            case U_LEFT_TO_RIGHT: return false;
            case U_RIGHT_TO_LEFT:
            case U_RIGHT_TO_LEFT_ARABIC: return true;
            default: break;
        }
    }
    return false;
}

}  // namespace kv::text
