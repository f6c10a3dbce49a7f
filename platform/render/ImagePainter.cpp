#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// Whether the source pixels of `along` (columns when `acrossColumns`, else
// rows), widened by `margin` on each side, are alike at every place of the
// other axis's `others`, widened by `otherMargin`. Places beyond the image
// read its edge, as the pad extend does.
bool alikeAlong(cairo_surface_t* surface, bool acrossColumns, int from, int to, int margin, int othersFrom,
                int othersTo, int otherMargin) {
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return false;
    const int alongSize = acrossColumns ? pw : ph;
    const int otherSize = acrossColumns ? ph : pw;
    const int a0 = std::clamp(from - margin, 0, alongSize - 1), a1 = std::clamp(to + margin, 1, alongSize);
    const int o0 = std::clamp(othersFrom - otherMargin, 0, otherSize - 1),
              o1 = std::clamp(othersTo + otherMargin, 1, otherSize);
    const auto pixel = [&](int along, int other) {
        const int x = acrossColumns ? along : other, y = acrossColumns ? other : along;
        uint32_t v;
        std::memcpy(&v, data + static_cast<size_t>(y) * static_cast<size_t>(stride) + static_cast<size_t>(x) * 4, 4);
        return v;
    };
    for (int o = o0; o < o1; ++o) {
        const uint32_t first = pixel(a0, o);
        for (int a = a0 + 1; a < a1; ++a)
            if (pixel(a, o) != first) return false;
    }
    return true;
}

// Source pixels the filter may read on each side of a slice scaled from
// `source` to `span` pixels: its reach grows with the shrinking.
int filterReach(double source, int span) { return 2 + static_cast<int>(std::ceil(2 * std::max(1.0, source / span))); }

// The look of `image` filling `dest` (points) on a device of `scaleX` by
// `scaleY` pixels a point, `width` by `height` pixels, every slice edge on a
// whole pixel. A slice stretched over source pixels that are alike along the
// stretch, as far as the filter reaches (a button's plain middle), gives the
// same column (or row) at every place of the stretch: the filter paints its
// first and its last, and when they are the same the first is copied along;
// otherwise the filter paints the whole slice.
cairo_surface_t* paintLook(cairo_surface_t* surface, const ui::Image& image, const ui::Rect& dest, int width,
                           int height, double scaleX, double scaleY) {
    cairo_surface_t* look = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* lc = cairo_create(look);
    cairo_scale(lc, scaleX, scaleY);
    cairo_surface_flush(surface);
    const Slices s = slicesOf(surface, image, dest);
    const int stride = cairo_image_surface_get_stride(look);
    unsigned char* data = cairo_image_surface_get_data(look);
    const auto pixelRow = [&](int y) { return data + static_cast<size_t>(y) * static_cast<size_t>(stride); };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double srcX = s.sx[c], srcW = s.sx[c + 1] - s.sx[c], srcY = s.sy[r], srcH = s.sy[r + 1] - s.sy[r];
            const double dx = s.dx[c], dw = s.dx[c + 1] - s.dx[c], dy = s.dy[r], dh = s.dy[r + 1] - s.dy[r];
            if (srcW <= 0 || srcH <= 0 || dw <= 0 || dh <= 0) continue;
            const int x0 = static_cast<int>(std::lround(dx * scaleX)),
                      x1 = static_cast<int>(std::lround((dx + dw) * scaleX));
            const int y0 = static_cast<int>(std::lround(dy * scaleY)),
                      y1 = static_cast<int>(std::lround((dy + dh) * scaleY));
            const int spanX = x1 - x0, spanY = y1 - y0;
            const int reachX = filterReach(srcW, spanX), reachY = filterReach(srcH, spanY);
            const int sx0 = static_cast<int>(srcX), sx1 = static_cast<int>(srcX + srcW);
            const int sy0 = static_cast<int>(srcY), sy1 = static_cast<int>(srcY + srcH);
            // Along x: one column copied; along y: one row.
            bool acrossColumns = false;
            if (spanX > 2 && spanX != sx1 - sx0 && alikeAlong(surface, true, sx0, sx1, reachX, sy0, sy1, reachY))
                acrossColumns = true;
            else if (!(spanY > 2 && spanY != sy1 - sy0 &&
                       alikeAlong(surface, false, sy0, sy1, reachY, sx0, sx1, reachX))) {
                drawSlice(lc, surface, srcX, srcY, srcW, srcH, dx, dy, dw, dh, 1);
                continue;
            }
            // The first and the last column (row) of the slice, painted.
            const ui::Rect ends[2] = {acrossColumns ? ui::Rect{double(x0), double(y0), 1, double(spanY)}
                                                    : ui::Rect{double(x0), double(y0), double(spanX), 1},
                                      acrossColumns ? ui::Rect{double(x1 - 1), double(y0), 1, double(spanY)}
                                                    : ui::Rect{double(x0), double(y1 - 1), double(spanX), 1}};
            for (const ui::Rect& end : ends) {
                cairo_save(lc);
                cairo_identity_matrix(lc);
                cairo_rectangle(lc, end.x(), end.y(), end.width(), end.height());
                cairo_clip(lc);
                cairo_scale(lc, scaleX, scaleY);
                drawSlice(lc, surface, srcX, srcY, srcW, srcH, dx, dy, dw, dh, 1);
                cairo_restore(lc);
            }
            cairo_surface_flush(look);
            bool same = true;
            if (acrossColumns) {
                for (int y = y0; y < y1 && same; ++y)
                    same = std::memcmp(pixelRow(y) + x0 * 4, pixelRow(y) + (x1 - 1) * 4, 4) == 0;
            } else {
                same =
                    std::memcmp(pixelRow(y0) + x0 * 4, pixelRow(y1 - 1) + x0 * 4, static_cast<size_t>(spanX) * 4) == 0;
            }
            if (same) {
                if (acrossColumns) {
                    // Along each row the painted pixel is doubled until the
                    // span is full.
                    for (int y = y0; y < y1; ++y) {
                        unsigned char* row = pixelRow(y) + x0 * 4;
                        const size_t span = static_cast<size_t>(spanX - 1) * 4;
                        for (size_t filled = 4; filled < span; filled *= 2)
                            std::memcpy(row + filled, row, std::min(filled, span - filled));
                    }
                } else {
                    for (int y = y0 + 1; y < y1 - 1; ++y)
                        std::memcpy(pixelRow(y) + x0 * 4, pixelRow(y0) + x0 * 4, static_cast<size_t>(spanX) * 4);
                }
            } else {
                // Cleared again and painted whole.
                for (int y = y0; y < y1; ++y) std::memset(pixelRow(y) + x0 * 4, 0, static_cast<size_t>(spanX) * 4);
            }
            cairo_surface_mark_dirty(look);
            if (!same) drawSlice(lc, surface, srcX, srcY, srcW, srcH, dx, dy, dw, dh, 1);
        }
    }
    cairo_destroy(lc);
    cairo_surface_flush(look);
    return look;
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
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        look = paintLook(surface, image, {0, 0, dest.width(), dest.height()}, static_cast<int>(device->width()),
                         static_cast<int>(device->height()), m.xx, m.yy);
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
