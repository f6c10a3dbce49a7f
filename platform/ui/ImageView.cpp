#include "platform/ui/ImageView.h"

#include "platform/ui/LayoutValue.h"

namespace kv::ui {

ImageView::ImageView() { setUserInteractionEnabled(false); }

ImageView::ImageView(const Rect& frame) : View(frame) { setUserInteractionEnabled(false); }

ImageView::ImageView(ImagePtr image) : image_(std::move(image)) {
    setUserInteractionEnabled(false);
    if (image_) setFrame({0, 0, image_->size().width, image_->size().height});
}

ImagePtr ImageView::currentImage() const {
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

Size ImageView::sizeThatFits(const Size& size) const { return image_ ? image_->size() : size; }

bool ImageView::setLayoutValue(const std::string& key, const Value& value) {
    if (key == "image" || key == "highlightedImage") {
        auto name = LayoutValue::text(value);
        if (!name) return false;
        // A missing image leaves the view empty; Image::named has logged it.
        auto image = Image::named(*name);
        if (key == "image") setImage(image);
        else setHighlightedImage(image);
        return true;
    }
    return View::setLayoutValue(key, value);
}

}  // namespace kv::ui
