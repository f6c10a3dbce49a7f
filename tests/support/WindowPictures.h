#pragma once
// Pictures the desktop window writes, read back for the window tests: what
// the frames so far left on screen against a whole paint of the same tree.

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/window/PhoneWindow.h"
#include "tests/support/TestSupport.h"

namespace kvtest {

struct Rgb {
    int r, g, b;
};

// A PNG the window wrote, read once.
class Picture {
public:
    explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {
        EXPECT_EQ(cairo_surface_status(surface_), CAIRO_STATUS_SUCCESS) << path;
    }
    // What the window shows now, without painting it anew.
    Picture(const std::string& path, kv::window::PhoneWindow* phone) : Picture(written(phone, path)) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    Rgb at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return {-1, -1, -1};
        const uint32_t v = *reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface_) +
                                                              y * cairo_image_surface_get_stride(surface_) + x * 4);
        return {int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
    }

private:
    static std::string written(kv::window::PhoneWindow* phone, const std::string& path) {
        EXPECT_TRUE(phone->writeShown(path));
        return path;
    }
    cairo_surface_t* surface_;
};

// Where two pictures differ: how many pixels, within which box.
struct Difference {
    int pixels = 0;
    int minX = 0, minY = 0, maxX = -1, maxY = -1;
    std::string where() const {
        return std::to_string(pixels) + " pixels differ within x " + std::to_string(minX) + "-" + std::to_string(maxX) +
               ", y " + std::to_string(minY) + "-" + std::to_string(maxY);
    }
};

inline Difference differenceOf(const Picture& a, const Picture& b) {
    EXPECT_EQ(a.width(), b.width());
    EXPECT_EQ(a.height(), b.height());
    Difference d;
    d.minX = a.width();
    d.minY = a.height();
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
            ++d.pixels;
            d.minX = std::min(d.minX, x);
            d.minY = std::min(d.minY, y);
            d.maxX = std::max(d.maxX, x);
            d.maxY = std::max(d.maxY, y);
        }
    return d;
}

// What the window's frames so far left on screen against a whole paint of
// the tree as it is now (which then stays on screen), both written to the
// test output as `name`-partial.png and `name`-whole.png.
inline Difference partialAgainstWhole(kv::window::PhoneWindow& phone, const std::string& name) {
    Picture partial(kv::files::join(outputDirectory(), name + "-partial.png"), &phone);
    const std::string wholePath = kv::files::join(outputDirectory(), name + "-whole.png");
    EXPECT_TRUE(phone.screenshot(wholePath));
    Picture whole(wholePath);
    return differenceOf(partial, whole);
}

}  // namespace kvtest
