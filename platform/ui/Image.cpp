/*
 * Loads bundle PNGs by name or by path without decoding their pixels: only the header is read for
 * the pixel size, which becomes a size in points once divided by the scale. Images loaded by name
 * are kept in a cache keyed by the name without ".png", and misses are not cached. Stretchable
 * variants are copies that carry cap insets.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <map>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"

namespace kv::ui {

namespace {

std::map<std::string, ImagePtr>& cache() {
    static std::map<std::string, ImagePtr> images;
    return images;
}

// Width and height in pixels from a PNG's header chunk.
bool pngSize(const std::string& data, uint32_t& width, uint32_t& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // A PNG needs at least 24 bytes: the signature, the first chunk's length and type, then its
    // width and height.
    if (data.size() < 24) return false;
    for (int i = 0; i < 8; ++i)
        if (static_cast<unsigned char>(data[static_cast<size_t>(i)]) != signature[i]) return false;
    if (data.compare(12, 4, "IHDR") != 0) return false;
    // Reads four bytes big-endian, as PNG stores its integers.
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(data[at + i]);
        return v;
    };
    width = be32(16);
    height = be32(20);
    // Zero sizes and sizes of 100000 pixels or more are refused.
    return width > 0 && height > 0 && width < 100000 && height < 100000;
}

}  // namespace

ImagePtr Image::withContentsOfFile(const std::string& path, double scale) {
    // The size is in the header; the pixels are decoded where they are drawn.
    auto data = files::readStart(path, 24);
    uint32_t w = 0, h = 0;
    if (!data || !pngSize(*data, w, h)) return nullptr;
    auto image = std::make_shared<Image>();
    image->path_ = path;
    // A scale of zero or below is taken as 1.
    image->scale_ = scale > 0 ? scale : 1;
    // An 88 by 44 pixel file at scale 2 is 44 by 22 points.
    image->size_ = {w / image->scale_, h / image->scale_};
    return image;
}

ImagePtr Image::named(const std::string& name) {
    std::string base = name;
    // "ico-back.png" and "ico-back" share one cache entry; name_ keeps whichever name loaded it
    // first.
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) base.resize(base.size() - 4);
    auto& images = cache();
    if (auto it = images.find(base); it != images.end()) return it->second;
    ImagePtr image;
    // On a screen of scale 2 or more the @2x file is tried first at scale 2; if it is absent or
    // unreadable, the plain file is tried at scale 1.
    if (!base.empty() && Screen::Current().scale() >= 2) {
        std::string path = Bundle::pathForResource(base + "@2x", "png");
        if (!path.empty()) image = withContentsOfFile(path, 2);
    }
    if (!image && !base.empty()) {
        std::string path = Bundle::pathForResource(base, "png");
        if (!path.empty()) image = withContentsOfFile(path, 1);
    }
    // Nothing is cached on failure, so each later request for the name searches and warns again.
    if (!image) {
        logWarning("image not found: " + name);
        return nullptr;
    }
    image->name_ = name;
    images[base] = image;
    return image;
}

void Image::clearCache() { cache().clear(); }

ImagePtr Image::resizableImageWithCapInsets(const EdgeInsets& insets) const {
    // The copy keeps the name, path and size; the original stays unchanged.
    auto copy = std::make_shared<Image>(*this);
    copy->capInsets_ = insets;
    copy->stretchable_ = true;
    return copy;
}

ImagePtr Image::stretchableImageWithLeftCapWidth(int leftCapWidth, int topCapHeight) const {
    EdgeInsets in;
    if (leftCapWidth > 0) {
        in.left = leftCapWidth;
        // A 20-point-wide image with left cap 9 gets a right cap of 20 - 9 - 1 = 10, leaving one
        // point to stretch; a cap of 0 leaves both insets of that axis at 0.
        in.right = std::max(0.0, size_.width - leftCapWidth - 1);
    }
    if (topCapHeight > 0) {
        in.top = topCapHeight;
        in.bottom = std::max(0.0, size_.height - topCapHeight - 1);
    }
    return resizableImageWithCapInsets(in);
}

// Shown by its bundle name when it has one, by its path otherwise.
std::string Image::toString() const { return "<Image " + (name_.empty() ? path_ : name_) + ">"; }

}  // namespace kv::ui
