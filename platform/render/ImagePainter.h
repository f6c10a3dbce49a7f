#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace kv::render {

// Paints bundle images: whole, scaled to a rectangle, or nine-sliced when the
// image is stretchable (the caps keep their size, the middle stretches).
// Decoded PNGs are kept by path.
class ImagePainter {
public:
    ImagePainter() = default;
    ~ImagePainter();
    ImagePainter(const ImagePainter&) = delete;
    ImagePainter& operator=(const ImagePainter&) = delete;

    // Paints `image` to fill `dest` (points, in the context's user space).
    // Answers false when the file cannot be decoded.
    bool draw(cairo_t* cr, const ui::Image& image, const ui::Rect& dest, double alpha = 1);

    // The decoded surface of a PNG file, or none; owned by the painter.
    cairo_surface_t* surfaceForPath(const std::string& path);
    // Whether the PNG file at `path` was decoded (or found undecodable) and kept.
    bool holds(const std::string& path) const { return surfaces_.count(path) != 0; }
    void clear();

private:
    std::map<std::string, cairo_surface_t*> surfaces_;
};

}  // namespace kv::render
