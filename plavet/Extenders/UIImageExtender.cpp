#include "plavet/Extenders/UIImageExtender.h"

#include <algorithm>

kv::ui::ImagePtr UIImageExtender::resizeImageWithSize(const kv::ui::ImagePtr& image, const kv::ui::Size& size) {
    if (!image) return nullptr;
    // Caps of w on both sides would leave nothing to stretch when w is half
    // the width rounded up; the right (and bottom) cap keeps one point free.
    const kv::ui::Size whole = image->size();
    kv::ui::EdgeInsets insets;
    insets.left = std::max(0.0, size.width);
    insets.right = insets.left > 0 ? std::max(0.0, whole.width - insets.left - 1) : 0;
    insets.top = std::max(0.0, size.height);
    insets.bottom = insets.top > 0 ? std::max(0.0, whole.height - insets.top - 1) : 0;
    return image->resizableImageWithCapInsets(insets);
}

kv::ui::ImagePtr UIImageExtender::stretchableNamed(const std::string& name) {
    auto image = kv::ui::Image::named(name);
    if (!image) return nullptr;
    const double cap = static_cast<int>(image->size().width + 1) / 2;
    return resizeImageWithSize(image, {cap, 0});
}
