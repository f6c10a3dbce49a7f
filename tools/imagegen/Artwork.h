#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace imagegen {

// One picture of the bundle: its file name without ".png", its size in
// points, and how to draw it (in points; the caller scales for 2x).
struct Artwork {
    std::string name;
    int width;
    int height;
    std::function<void(cairo_t*)> draw;
};

// Every image the screens use.
std::vector<Artwork> allArtwork();

// The palette, shared with the renderer's drawn controls.
struct Rgb {
    double r, g, b;
};
constexpr Rgb kPrimary{0x1F / 255.0, 0x5F / 255.0, 0x8B / 255.0};
constexpr Rgb kPrimaryDark{0x16 / 255.0, 0x47 / 255.0, 0x69 / 255.0};
constexpr Rgb kPrimaryLight{0x2C / 255.0, 0x7A / 255.0, 0xB0 / 255.0};
constexpr Rgb kSuccess{0x2E / 255.0, 0x8B / 255.0, 0x57 / 255.0};
constexpr Rgb kSuccessDark{0x23 / 255.0, 0x6E / 255.0, 0x44 / 255.0};
constexpr Rgb kFailure{0xC0 / 255.0, 0x39 / 255.0, 0x2B / 255.0};
constexpr Rgb kBorder{0xB8 / 255.0, 0xC2 / 255.0, 0xCC / 255.0};
constexpr Rgb kSurface{0xF4 / 255.0, 0xF6 / 255.0, 0xF8 / 255.0};
constexpr Rgb kSelection{0xD6 / 255.0, 0xE6 / 255.0, 0xF2 / 255.0};
constexpr Rgb kWhite{1, 1, 1};

}  // namespace imagegen
