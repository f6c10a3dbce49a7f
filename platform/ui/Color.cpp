/*
 * Turns colour names and hex strings into Color values, and a Color back into eight hex digits.
 */
#include "platform/ui/Color.h"

#include <cmath>
#include <cstdio>

namespace kv::ui {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::parse(const std::string& text) {
    if (text == "clear") return clear();
    if (text == "black") return black();
    if (text == "white") return white();
    if (text == "gray") return gray();
    if (text == "darkGray") return darkGray();
    if (text == "lightGray") return lightGray();
    if (text == "red") return Color{1, 0, 0, 1};
    if (text == "green") return Color{0, 1, 0, 1};
    if (text == "blue") return Color{0, 0, 1, 1};
    // Only "#RRGGBB" (7 characters) or "#RRGGBBAA" (9) pass; any other length fails before a digit
    // is read.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    // Each digit pair fills the next channel; seven characters fill three and leave alpha at 255,
    // so "#FF8000" gives 255, 128, 0 and alpha 1.0.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[c] = hi * 16 + lo;
    }
    return rgb(channels[0], channels[1], channels[2], channels[3] / 255.0);
}

std::string Color::toString() const {
    auto byte = [](double v) {
        // Rounds and clamps to 0..255: 0.5 gives 128, written as 80.
        long b = std::lround(v * 255);
        return static_cast<unsigned>(b < 0 ? 0 : b > 255 ? 255 : b);
    };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", byte(red), byte(green), byte(blue), byte(alpha));
    return buf;
}

}  // namespace kv::ui
