#include "platform/render/ImagePainter.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Log.h"

namespace kv::render {

namespace {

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

bool ImagePainter::draw(cairo_t* cr, const ui::Image& image, const ui::Rect& dest, double alpha) {
    cairo_surface_t* surface = surfaceForPath(image.path());
    if (!surface) return false;
    if (dest.isEmpty() || alpha <= 0) return true;
    const int pw = cairo_image_surface_get_width(surface);
    const int ph = cairo_image_surface_get_height(surface);
    if (!image.isStretchable()) {
        drawSlice(cr, surface, 0, 0, pw, ph, dest.x(), dest.y(), dest.width(), dest.height(), alpha);
        return true;
    }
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
    const double sx[4] = {0, double(left), double(pw - right), double(pw)};
    const double sy[4] = {0, double(top), double(ph - bottom), double(ph)};
    const double dx[4] = {dest.minX(), dest.minX() + dl, dest.maxX() - dr, dest.maxX()};
    const double dy[4] = {dest.minY(), dest.minY() + dt, dest.maxY() - db, dest.maxY()};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            drawSlice(cr, surface, sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r], dx[c], dy[r], dx[c + 1] - dx[c],
                      dy[r + 1] - dy[r], alpha);
    return true;
}

}  // namespace kv::render
