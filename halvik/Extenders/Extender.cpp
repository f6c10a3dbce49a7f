/*
 * Implements the Extender text, error and language helpers. Case-insensitive replacement first
 * picks a search: a byte-wise ASCII scan when both texts are pure ASCII, otherwise ICU full case
 * folding with the matches mapped back to byte ranges. applyMatches then splices the replacement
 * into those ranges, a path that replace and replaceAllOccurrencesOfString share. Equality defers
 * to ICU canonical comparison. The interface language is read from user defaults on every call.
 */
#include "halvik/Extenders/Extender.h"

#include <unicode/normlzr.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"

namespace Extender {

namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// One match of the case-insensitive search: a byte range of the text.
struct Match {
    size_t begin;
    size_t end;
};

// Scans left to right and, after a match, jumps past the matched bytes, so matches never overlap:
// "aaa" searched for "aa" gives only [0,2). findMatches has already ruled out an empty target.
std::vector<Match> findAsciiMatches(std::string_view text, std::string_view target) {
    std::vector<Match> matches;
    size_t i = 0;
    while (i + target.size() <= text.size()) {
        bool same = true;
        for (size_t k = 0; k < target.size(); ++k) {
            if (asciiLower(text[i + k]) != asciiLower(target[k])) {
                same = false;
                break;
            }
        }
        if (same) {
            matches.push_back({i, i + target.size()});
            i += target.size();
        } else {
            ++i;
        }
    }
    return matches;
}

// Full Unicode case folding of one code point, appended to out.
void appendFolded(std::u16string& out, UChar32 c) {
    // A code point above U+FFFF needs two UTF-16 units, so two are enough for src; dest allows for
    // folds that expand into several units.
    UChar src[2];
    int32_t srcLength = 0;
    U16_APPEND_UNSAFE(src, srcLength, c);
    UChar dest[8];
    UErrorCode status = U_ZERO_ERROR;
    int32_t n = u_strFoldCase(dest, 8, src, srcLength, U_FOLD_CASE_DEFAULT, &status);
    // When folding fails or needs more than eight units, the code point is kept unfolded, so it
    // then matches only itself exactly.
    if (U_FAILURE(status) || n > 8) {
        out.append(reinterpret_cast<const char16_t*>(src), static_cast<size_t>(srcLength));
        return;
    }
    out.append(reinterpret_cast<const char16_t*>(dest), static_cast<size_t>(n));
}

// Case-insensitive search under full case folding. A match must begin and
// end on whole characters of the text, so "ß" matches "SS" but half of it
// matches nothing.
std::vector<Match> findFoldedMatches(std::string_view text, std::string_view target) {
    std::u16string foldedTarget;
    {
        int32_t i = 0;
        const auto* s = reinterpret_cast<const uint8_t*>(target.data());
        auto length = static_cast<int32_t>(target.size());
        while (i < length) {
            UChar32 c;
            U8_NEXT(s, i, length, c);
            // A malformed UTF-8 sequence gives a negative c and is folded as U+FFFD, in the target
            // as in the text.
            appendFolded(foldedTarget, c < 0 ? 0xFFFD : c);
        }
    }
    std::u16string folded;
    // Both vectors get one entry per character plus a closing entry for the end, so a match that
    // ends on the last character still finds its end index j.
    std::vector<size_t> byteStart;  // per character of the text, plus the end
    std::vector<size_t> foldStart;  // where its folded form starts in folded
    {
        int32_t i = 0;
        const auto* s = reinterpret_cast<const uint8_t*>(text.data());
        auto length = static_cast<int32_t>(text.size());
        while (i < length) {
            byteStart.push_back(static_cast<size_t>(i));
            foldStart.push_back(folded.size());
            UChar32 c;
            U8_NEXT(s, i, length, c);
            appendFolded(folded, c < 0 ? 0xFFFD : c);
        }
        byteStart.push_back(text.size());
        foldStart.push_back(folded.size());
    }
    std::vector<Match> matches;
    size_t characters = byteStart.size() - 1;
    size_t i = 0;
    // At each character's folded start the folded target is compared. The match must also end
    // where some character's fold begins. For "ß", which folds to "ss", foldStart is {0,2}: target
    // "s" ends at 1, no entry is 1, so there is no match. Target "SS" ends at 2 and gives the byte
    // range [0,2).
    while (i < characters) {
        size_t from = foldStart[i];
        size_t to = from + foldedTarget.size();
        if (to <= folded.size() && folded.compare(from, foldedTarget.size(), foldedTarget) == 0) {
            auto it = std::lower_bound(foldStart.begin() + static_cast<ptrdiff_t>(i) + 1, foldStart.end(), to);
            if (it != foldStart.end() && *it == to) {
                size_t j = static_cast<size_t>(it - foldStart.begin());
                matches.push_back({byteStart[i], byteStart[j]});
                // The search resumes at the character after the match, which keeps matches apart.
                i = j;
                continue;
            }
        }
        ++i;
    }
    return matches;
}

std::vector<Match> findMatches(std::string_view text, std::string_view target) {
    // Empty text or target gives no matches, so replace answers an unchanged copy and
    // replaceAllOccurrencesOfString answers 0 without assigning.
    if (target.empty() || text.empty()) return {};
    if (isAscii(text) && isAscii(target)) return findAsciiMatches(text, target);
    return findFoldedMatches(text, target);
}

// Expects ranges sorted and non-overlapping, as both finders produce them; the bytes between and
// after them are copied unchanged.
std::string applyMatches(std::string_view text, const std::vector<Match>& matches, std::string_view replacement) {
    std::string out;
    out.reserve(text.size());
    size_t last = 0;
    for (const Match& m : matches) {
        out.append(text.substr(last, m.begin - last));
        out.append(replacement);
        last = m.end;
    }
    out.append(text.substr(last));
    return out;
}

// Any other character counts as 0, so "zz" decodes to the byte 0x00.
int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return 0;
}

}  // namespace

const std::string& emptyValue() {
    static const std::string empty;
    return empty;
}

bool isNullOrEmpty(const char* text) { return text == nullptr || *text == '\0'; }
bool isNullOrEmpty(const std::string* text) { return text == nullptr || text->empty(); }
bool isNullOrEmpty(const std::string& text) { return text.empty(); }
bool isNullOrEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }
// None is empty; a value that is not a text leaves s null and answers false.
bool isNullOrEmpty(const kv::Value& text) {
    if (text.isNone()) return true;
    const std::string* s = text.text();
    return s != nullptr && s->empty();
}

// Byte-equal texts answer at once. Otherwise both are converted to UTF-16 and ICU decides
// canonical equivalence; a failed comparison answers false.
bool equalsWith(std::string_view text, std::string_view other) {
    if (text == other) return true;
    icu::UnicodeString a =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    icu::UnicodeString b =
        icu::UnicodeString::fromUTF8(icu::StringPiece(other.data(), static_cast<int32_t>(other.size())));
    UErrorCode status = U_ZERO_ERROR;
    int32_t order = icu::Normalizer::compare(a, b, U_COMPARE_CODE_POINT_ORDER, status);
    return U_SUCCESS(status) && order == 0;
}

std::string cancatWith(std::string_view text, std::string_view other) {
    std::string out;
    out.reserve(text.size() + other.size());
    out.append(text);
    out.append(other);
    return out;
}

std::string replace(std::string_view text, std::string_view target, std::string_view replacement) {
    return applyMatches(text, findMatches(text, target), replacement);
}

int replaceAllOccurrencesOfString(std::string& text, std::string_view target, std::string_view replacement) {
    std::vector<Match> matches = findMatches(text, target);
    if (matches.empty()) return 0;
    text = applyMatches(text, matches, replacement);
    return static_cast<int>(matches.size());
}

std::optional<std::string> trimLastChar(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // Counted in UTF-16 units, as the system counts characters.
    size_t units = kv::text::utf16Length(text);
    return kv::text::utf16Substr(text, 0, units - 1);
}

std::vector<uint8_t> hexStringToByteArray(std::string_view text) {
    std::u16string units = kv::text::toUtf16(text);
    std::vector<uint8_t> bytes;
    bytes.reserve(units.size() / 2);
    // The bound i + 2 <= size drops a trailing odd unit: "ABC" decodes to the single byte 0xAB.
    for (size_t i = 0; i + 2 <= units.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(hexDigit(units[i]) * 16 + hexDigit(units[i + 1])));
    }
    return bytes;
}

const std::string& asString(const std::string& text) { return text; }
const std::string& asStringWithArgs(const std::string& text, const kv::Value&) { return text; }

bool Ignorable(const std::exception& error) {
    // Only kv::Exception carries the mark; any other exception fails the cast and answers false.
    const auto* e = dynamic_cast<const kv::Exception*>(&error);
    return e != nullptr && e->Ignorable();
}

bool Ignorable(const kv::ExceptionPtr& error) { return error && error->Ignorable(); }

void setIgnorable(kv::Exception& error, bool ignorable) { error.setIgnorable(ignorable); }

void setIgnorable(const kv::ExceptionPtr& error, bool ignorable) {
    if (error) error->setIgnorable(ignorable);
}

int preferedLanguage() {
    std::optional<std::string> language = preferedLocaleIdentifier();
    // A missing value and any language other than "en" or "fa" both map to 2.
    if (!language) return 2;
    if (*language == "en") return 0;
    if (*language == "fa") return 1;
    return 2;
}

std::optional<std::string> preferedLocaleIdentifier() {
    kv::Value v = kv::UserDefaults::Current().objectForKey("ApplicationLanguage");
    // Only a stored text counts; a value of any other kind reads as none.
    if (const std::string* s = v.text()) return *s;
    return std::nullopt;
}

}  // namespace Extender
