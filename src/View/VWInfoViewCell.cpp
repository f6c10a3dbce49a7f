/*
 * A mirrorable info-row cell that remembers how its layout first looked and restores that look on
 * reuse. awakeFromNib records the background, the title color and the title frame. didMirror flips
 * the recorded frame when the layout mirrors. spanTitle widens the title over the value label and
 * keeps it clear of the image. prepareForReuse puts back the recorded look and clears the texts
 * and image, undoing what header rows change.
 */
#include "src/View/VWInfoViewCell.h"

#include <algorithm>

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& VWInfoViewCell::connections() const {
    static const kv::ui::Connections table(VWMirroredCell::connections(),
                                           {
                                               kv::ui::outlet("lblTitle", &VWInfoViewCell::lblTitle_),
                                               kv::ui::outlet("lblValue", &VWInfoViewCell::lblValue_),
                                               kv::ui::outlet("imgImage", &VWInfoViewCell::imgImage_),
                                           });
    return table;
}

void VWInfoViewCell::awakeFromNib() {
    VWMirroredCell::awakeFromNib();
    // These are recorded after the base's awakeFromNib, so they reflect the loaded layout.
    freshBackground_ = backgroundColor();
    if (lblTitle_) freshTitleColor_ = lblTitle_->textColor();
    if (lblTitle_) freshTitleFrame_ = lblTitle_->frame();
}

void VWInfoViewCell::didMirror() {
    // The title's fresh frame turns with the layout, so a reused cell and a
    // spanned title stay on the side the texts start from.
    freshTitleFrame_ = mirrored(freshTitleFrame_);
}

// Example: a title at 10..110, a value at 120..300 and an image at 260..300 (middle 280). The span
// becomes 10..300 with middle 155; the image lies to its right, so the width is 260-8-10=242 and
// the title covers 10..252.
void VWInfoViewCell::spanTitle() {
    if (!lblTitle_) return;
    constexpr double kGap = 8;
    auto span = freshTitleFrame_;
    if (lblValue_) {
        const auto value = lblValue_->frame();
        const double left = std::min(span.minX(), value.minX()), right = std::max(span.maxX(), value.maxX());
        span.origin.x = left;
        span.size.width = right - left;
    }
    if (imgImage_) {
        const auto image = imgImage_->frame();
        if (image.midX() > span.midX()) {
            // The max with 0 keeps the width from going negative when the image overlaps the
            // span's start.
            span.size.width = std::max(0.0, image.minX() - kGap - span.minX());
        } else {
            const double right = span.maxX();
            span.origin.x = image.maxX() + kGap;
            span.size.width = std::max(0.0, right - span.origin.x);
        }
    }
    lblTitle_->setFrame(span);
}

void VWInfoViewCell::prepareForReuse() {
    VWMirroredCell::prepareForReuse();
    setBackgroundColor(freshBackground_);
    if (lblTitle_) {
        lblTitle_->setText("");
        lblTitle_->setTextColor(freshTitleColor_);
        lblTitle_->setFrame(freshTitleFrame_);
    }
    if (lblValue_) lblValue_->setText("");
    if (imgImage_) imgImage_->setImage(nullptr);
}

KV_UI_REGISTER_CLASS(VWInfoViewCell);
