#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"

namespace kv::render {

namespace {

// Looks of stretched images kept at most, and the largest kept (pixels).
constexpr int kLooks = 64;
constexpr double kLookPixels = 1 << 20;

// Splits `size` source pixels into two caps and a middle that is at least one
// pixel wide, trimming caps that overlap (an odd image whose caps are each
// "half the width rounded up" meets in the middle).
void fitCaps(int size, int& low, int& high) {
    low = std::clamp(low, 0, size);
    high = std::clamp(high, 0, size);
    int excess = low + high - (size - 1);
    if (size > 1 && excess > 0) {
        int fromLow = excess / 2 + (excess % 2);
        int fromHigh = excess / 2;
        if (fromLow > low) {
            fromHigh += fromLow - low;
            fromLow = low;
        }
        if (fromHigh > high) {
            fromLow += fromHigh - high;
            fromHigh = high;
        }
        low -= fromLow;
        high -= fromHigh;
    }
}

void drawSlice(cairo_t* cr, cairo_surface_t* surface, double sx, double sy, double sw, double sh, double dx, double dy,
               double dw, double dh, double alpha) {
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_set_source_surface(cr, surface, -sx, -sy);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    if (alpha >= 1) cairo_paint(cr);
    else cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

ImagePainter::~ImagePainter() { clear(); }

void ImagePainter::clear() {
    for (auto& [path, surface] : surfaces_)
        if (surface) cairo_surface_destroy(surface);
    surfaces_.clear();
}

cairo_surface_t* ImagePainter::surfaceForPath(const std::string& path) {
    if (auto it = surfaces_.find(path); it != surfaces_.end()) return it->second;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        logWarning("image cannot be decoded: " + path);
        cairo_surface_destroy(surface);
        surface = nullptr;
    }
    surfaces_[path] = surface;
    return surface;
}

namespace {

// The nine slices of a stretchable image in `dest`: source edges in pixels,
// destination edges in points. The caps keep their point size unless `dest`
// is too small for them, the middle stretches.
struct Slices {
    double sx[4], sy[4], dx[4], dy[4];
};

Slices slicesOf(cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest) {
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    // Caps are in points; the file has `scale` pixels per point.
    const double scale = pw / std::max(image.size().width, 1e-9);
    const ui::EdgeInsets caps = image.capInsets();
    int left = static_cast<int>(std::lround(caps.left * scale));
    int right = static_cast<int>(std::lround(caps.right * scale));
    int top = static_cast<int>(std::lround(caps.top * scale));
    int bottom = static_cast<int>(std::lround(caps.bottom * scale));
    fitCaps(pw, left, right);
    fitCaps(ph, top, bottom);

    // Caps on screen keep their point size unless the rectangle is too small
    // for them, then they shrink together.
    double dl = left / scale, dr = right / scale, dt = top / scale, db = bottom / scale;
    if (dl + dr > dest.width()) {
        double f = dest.width() / (dl + dr);
        dl *= f;
        dr *= f;
    }
    if (dt + db > dest.height()) {
        double f = dest.height() / (dt + db);
        dt *= f;
        db *= f;
    }
    return {{0, double(left), double(pw - right), double(pw)},
            {0, double(top), double(ph - bottom), double(ph)},
            {dest.minX(), dest.minX() + dl, dest.maxX() - dr, dest.maxX()},
            {dest.minY(), dest.minY() + dt, dest.maxY() - db, dest.maxY()}};
}

void drawNineSlices(cairo_t* cr, cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest, double alpha) {
    const Slices s = slicesOf(surface, image, dest);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            drawSlice(cr, surface, s.sx[c], s.sy[r], s.sx[c + 1] - s.sx[c], s.sy[r + 1] - s.sy[r], s.dx[c], s.dy[r],
                      s.dx[c + 1] - s.dx[c], s.dy[r + 1] - s.dy[r], alpha);
}

// Kept looks sit beside the decoded files, under a key no path has.
constexpr char kLookMark = '\x1f';
bool isLook(const std::string& key) { return key.find(kLookMark) != std::string::npos; }

bool isWhole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

// Where the nine slices of `image` in `dest` fall on the device, when every
// edge of every slice falls on a whole pixel under a plain scale: then the
// slices painted once into a look of their own and that look copied pixel
// for pixel give the very pixels the slices give painted in place.
std::optional<ui::Rect> pixelAligned(cairo_t* cr, const ui::Image& image, const ui::Rect& dest,
                                     cairo_surface_t* surface) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return std::nullopt;
    const Slices s = slicesOf(surface, image, dest);
    for (double x : s.dx)
        if (!isWhole(m.xx * x + m.x0)) return std::nullopt;
    for (double y : s.dy)
        if (!isWhole(m.yy * y + m.y0)) return std::nullopt;
    const ui::Rect device{std::round(m.xx * dest.minX() + m.x0), std::round(m.yy * dest.minY() + m.y0),
                          std::round(m.xx * dest.width()), std::round(m.yy * dest.height())};
    if (device.width() < 1 || device.height() < 1 || device.width() * device.height() > kLookPixels)
        return std::nullopt;
    return device;
}

}  // namespace

bool ImagePainter::draw(cairo_t* cr, const ui::Image& image, const ui::Rect& dest, double alpha) {
    cairo_surface_t* surface = surfaceForPath(image.path());
    if (!surface) return false;
    if (dest.isEmpty() || alpha <= 0) return true;
    if (!image.isStretchable()) {
        drawSlice(cr, surface, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                  dest.x(), dest.y(), dest.width(), dest.height(), alpha);
        return true;
    }
    // A stretched image is mostly the same few looks (a screen's buttons are
    // one size): each is painted once and kept, then copied.
    const auto device = alpha >= 1 ? pixelAligned(cr, image, dest, surface) : std::nullopt;
    if (!device) {
        drawNineSlices(cr, surface, image, dest, alpha);
        return true;
    }
    const ui::EdgeInsets caps = image.capInsets();
    std::string key = image.path();
    key += kLookMark;
    for (double v : {device->width(), device->height(), dest.width(), dest.height(), caps.top, caps.left, caps.bottom,
                     caps.right, image.size().width})
        key += std::to_string(v) + ',';
    cairo_surface_t* look = nullptr;
    if (auto it = surfaces_.find(key); it != surfaces_.end()) {
        look = it->second;
    } else {
        // Beyond a few dozen looks the kept ones are let go.
        if (std::count_if(surfaces_.begin(), surfaces_.end(), [](const auto& kept) { return isLook(kept.first); }) >=
            kLooks) {
            for (auto it = surfaces_.begin(); it != surfaces_.end();) {
                if (!isLook(it->first)) {
                    ++it;
                    continue;
                }
                cairo_surface_destroy(it->second);
                it = surfaces_.erase(it);
            }
        }
        look = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(device->width()),
                                          static_cast<int>(device->height()));
        cairo_t* lc = cairo_create(look);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        cairo_scale(lc, m.xx, m.yy);
        drawNineSlices(lc, surface, image, {0, 0, dest.width(), dest.height()}, 1);
        cairo_destroy(lc);
        cairo_surface_flush(look);
        surfaces_[key] = look;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, device->x(), device->y(), device->width(), device->height());
    cairo_set_source_surface(cr, look, device->x(), device->y());
    cairo_fill(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace kv::render
