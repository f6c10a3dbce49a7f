/*
 * Sets up image views so they ignore touches, sizes them from their image, and adds the two image
 * properties to View's layout table.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"

namespace kv::ui {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    // The frame takes the image's size in points, placed at the origin.
    if (image_) setFrame({0, 0, image_->size().width, image_->size().height});
}

ImagePtr ImageView::currentImage() const {
    // Highlighted without a highlighted image falls back to the normal image.
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

// The proposed size is ignored when there is an image; without one it is returned as given.
Size ImageView::sizeThatFits(const Size& size) const { return image_ ? image_->size() : size; }

const LayoutProperties& ImageView::layoutProperties() const {
    // Built once, on the first call, extending View's own table.
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<ImageView>("image", LayoutValue::image, &ImageView::setImage),
            layoutProperty<ImageView>("highlightedImage", LayoutValue::image, &ImageView::setHighlightedImage),
        });
    return table;
}

}  // namespace kv::ui
