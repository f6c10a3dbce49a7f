#include "platform/crypto/Base64.h"

#include <array>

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

std::optional<std::vector<uint8_t>> decode(std::string_view text) {
    std::vector<uint8_t> out;
    out.resize(text.size() / 4 * 3 + 3);
    uint8_t* o = out.data();
    const auto* p = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* end = p + text.size();
    uint32_t acc = 0;
    int have = 0;
    while (p < end) {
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
    out.resize(static_cast<size_t>(o - out.data()));
    return out;
}

}  // namespace kv::base64
