#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace kv::ui {

// Shows an image stretched to its bounds (a stretchable image keeps its
// caps). Image views do not take touches unless asked to.
class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    explicit ImageView(ImagePtr image);
    PaintKind paintKind() const override { return PaintKind::ImageView; }

    ImagePtr image() const { return image_; }
    void setImage(ImagePtr image) { setShown(image_, std::move(image)); }
    ImagePtr highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(ImagePtr image) { setShown(highlightedImage_, std::move(image)); }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { setShown(highlighted_, highlighted); }
    // The image to paint now.
    ImagePtr currentImage() const;

    Size sizeThatFits(const Size& size) const override;
    // Adds "image" (a bundle image name) and "highlightedImage".
    const LayoutProperties& layoutProperties() const override;

private:
    ImagePtr image_;
    ImagePtr highlightedImage_;
    bool highlighted_ = false;
};

}  // namespace kv::ui
