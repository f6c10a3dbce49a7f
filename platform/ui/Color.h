#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kv::ui {

// An RGBA colour, each channel 0..1.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    static Color clear() { return {0, 0, 0, 0}; }
    static Color black() { return {0, 0, 0, 1}; }
    static Color white() { return {1, 1, 1, 1}; }
    static Color gray() { return {0.5, 0.5, 0.5, 1}; }
    static Color darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3, 1}; }
    static Color lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3, 1}; }
    static Color rgb(int r, int g, int b, double a = 1) { return {r / 255.0, g / 255.0, b / 255.0, a}; }

    bool isClear() const { return alpha <= 0; }

    // "#RRGGBB", "#RRGGBBAA", "clear", "black", "white", "gray", "darkGray",
    // "lightGray", "red", "green", "blue"; none for anything else.
    static std::optional<Color> parse(const std::string& text);
    // "#RRGGBBAA".
    std::string toString() const;

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace kv::ui
