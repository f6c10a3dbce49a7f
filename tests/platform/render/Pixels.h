#pragma once

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace rendertest {

// One pixel of an ARGB32 surface, un-premultiplied, channels 0..255.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Pixel pixelAt(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    uint32_t v = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
    Pixel p;
    p.a = (v >> 24) & 0xFF;
    if (p.a == 0) return p;
    p.r = static_cast<int>(((v >> 16) & 0xFF) * 255 / p.a);
    p.g = static_cast<int>(((v >> 8) & 0xFF) * 255 / p.a);
    p.b = static_cast<int>((v & 0xFF) * 255 / p.a);
    return p;
}

// Whether the pixel is the colour within a small tolerance (antialiasing aside).
inline bool near(const Pixel& p, const kv::ui::Color& c, int tolerance = 6) {
    auto close = [&](int v, double want) { return std::abs(v - static_cast<int>(want * 255 + 0.5)) <= tolerance; };
    return close(p.r, c.red) && close(p.g, c.green) && close(p.b, c.blue) && close(p.a, c.alpha);
}

// How many pixels of the rectangle (pixels) differ from `background`:
// ink laid down by text or shapes.
inline int inkIn(cairo_surface_t* s, int x0, int y0, int x1, int y1, const kv::ui::Color& background) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!near(pixelAt(s, x, y), background, 40)) ++count;
    return count;
}

}  // namespace rendertest
