#include "platform/crypto/Base64.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kv::base64 {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr uint8_t kSkip = 0x40;
constexpr uint8_t kBad = 0x80;

// The reverse table, built once (at compile time).
constexpr std::array<uint8_t, 256> makeReverse() {
    std::array<uint8_t, 256> t{};
    for (auto& v : t) v = kBad;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r', '='}) t[static_cast<uint8_t>(c)] = kSkip;
    return t;
}
constexpr std::array<uint8_t, 256> kReverse = makeReverse();

}  // namespace

std::string encode(const uint8_t* data, size_t length) {
    std::string out;
    out.resize((length + 2) / 3 * 4);
    char* o = out.data();
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8) | data[i + 2];
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = kAlphabet[v & 63];
    }
    size_t rest = length - i;
    if (rest == 1) {
        uint32_t v = uint32_t(data[i]) << 16;
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = '=';
        *o++ = '=';
    } else if (rest == 2) {
        uint32_t v = (uint32_t(data[i]) << 16) | (uint32_t(data[i + 1]) << 8);
        *o++ = kAlphabet[v >> 18];
        *o++ = kAlphabet[(v >> 12) & 63];
        *o++ = kAlphabet[(v >> 6) & 63];
        *o++ = '=';
    }
    return out;
}

namespace {

#if defined(__x86_64__)
// Sixteen characters at a time (the SSSE3 method of nibble tables): while a
// block of sixteen is all alphabet characters, its twelve bytes are written
// in one store of sixteen. Stops at the first block that is not, or when
// fewer than 24 characters are left: the store's four bytes past the twelve
// then stay inside out (at least six bytes are still to come), and in place
// they reach only the characters just read.
__attribute__((target("ssse3"))) void decodeSixteens(const uint8_t*& p, const uint8_t* end, uint8_t*& o) {
    // Per low nibble and per high nibble, bits that meet only for characters
    // outside the alphabet.
    const __m128i lowTable =
        _mm_setr_epi8(0x15, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x13, 0x1A, 0x1B, 0x1B, 0x1B, 0x1A);
    const __m128i highTable =
        _mm_setr_epi8(0x10, 0x10, 0x01, 0x02, 0x04, 0x08, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x10);
    // What each character's high nibble adds to give its value ("/" one row up).
    const __m128i shiftTable = _mm_setr_epi8(0, 16, 19, 4, -65, -65, -71, -71, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i slash = _mm_set1_epi8(0x2F);
    const __m128i order = _mm_setr_epi8(2, 1, 0, 6, 5, 4, 10, 9, 8, 14, 13, 12, -1, -1, -1, -1);
    while (end - p >= 24) {
        const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i high = _mm_and_si128(_mm_srli_epi32(text, 4), slash);
        const __m128i low = _mm_and_si128(text, slash);
        const __m128i bad = _mm_and_si128(_mm_shuffle_epi8(lowTable, low), _mm_shuffle_epi8(highTable, high));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bad, _mm_setzero_si128())) != 0xFFFF) return;
        const __m128i shift = _mm_shuffle_epi8(shiftTable, _mm_add_epi8(_mm_cmpeq_epi8(text, slash), high));
        const __m128i values = _mm_add_epi8(text, shift);
        // Four values of six bits to three bytes, in each group of four.
        const __m128i pairs = _mm_maddubs_epi16(values, _mm_set1_epi32(0x01400140));
        const __m128i groups = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00011000));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), _mm_shuffle_epi8(groups, order));
        o += 12;
        p += 16;
    }
}

bool hasSixteens() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Decodes n characters at in to out, answering the bytes written, or none
// for text that is no Base64. Each group of four characters is read before
// its three bytes are written, and out never runs ahead of in, so out may be
// in itself.
std::optional<size_t> decodeInto(const uint8_t* in, size_t n, uint8_t* out) {
    uint8_t* o = out;
    const uint8_t* p = in;
    const uint8_t* end = p + n;
    uint32_t acc = 0;
    int have = 0;
    while (p < end) {
#if defined(__x86_64__)
        if (have == 0 && end - p >= 24 && hasSixteens()) {
            const uint8_t* from = p;
            decodeSixteens(p, end, o);
            if (p != from) continue;
        }
#endif
        // Fast path: four alphabet characters in a row.
        if (have == 0 && end - p >= 4) {
            uint8_t a = kReverse[p[0]], b = kReverse[p[1]], c = kReverse[p[2]], d = kReverse[p[3]];
            if (((a | b | c | d) & 0xC0) == 0) {
                uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c) << 6) | d;
                o[0] = uint8_t(v >> 16);
                o[1] = uint8_t(v >> 8);
                o[2] = uint8_t(v);
                o += 3;
                p += 4;
                continue;
            }
        }
        uint8_t ch = *p++;
        if (ch >= 0x80) return std::nullopt;  // not ASCII
        uint8_t v = kReverse[ch];
        if (v == kSkip) continue;
        if (v == kBad) return std::nullopt;
        acc = (acc << 6) | v;
        if (++have == 4) {
            o[0] = uint8_t(acc >> 16);
            o[1] = uint8_t(acc >> 8);
            o[2] = uint8_t(acc);
            o += 3;
            have = 0;
            acc = 0;
        }
    }
    if (have == 1) return std::nullopt;
    if (have == 2) {
        *o++ = uint8_t(acc >> 4);
    } else if (have == 3) {
        *o++ = uint8_t(acc >> 10);
        *o++ = uint8_t(acc >> 2);
    }
    return static_cast<size_t>(o - out);
}

}  // namespace

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.resize(text.size() / 4 * 3 + 3);
    auto length = decodeInto(reinterpret_cast<const uint8_t*>(text.data()), text.size(), out.data());
    if (!length) return std::nullopt;
    out.resize(*length);
    return out;
}

bool decodeInPlace(std::string& text) {
    auto* bytes = reinterpret_cast<uint8_t*>(text.data());
    auto length = decodeInto(bytes, text.size(), bytes);
    if (!length) return false;
    text.resize(*length);
    return true;
}

}  // namespace kv::base64
