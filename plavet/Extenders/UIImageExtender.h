#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

// Stretchable backgrounds for buttons and fields made from small images.
class UIImageExtender {
public:
    // A copy whose edges keep their size and whose middle stretches: caps of
    // `size.width` on the left and `size.height` on top; the opposite caps
    // take what is left but one point (never below 0), so there is always a
    // column (and, with a top cap, a row) to stretch. A cap of 0 lets that
    // whole axis stretch. None for none.
    static kv::ui::ImagePtr resizeImageWithSize(const kv::ui::ImagePtr& image, const kv::ui::Size& size);

    // The bundle image stretched with the caps the buttons and fields use:
    // half its width rounded up ((width + 1) / 2, whole points) and 0.
    static kv::ui::ImagePtr stretchableNamed(const std::string& name);
};
