/*
 * Mirrors a view's direct subviews across the noted drawn width whenever the view's direction
 * changes.
 */
#include "src/View/VWMirroring.h"

#include "platform/ui/Label.h"

bool VWMirroring::follow(kv::ui::View& view) {
    const auto direction = view.effectiveTextDirection();
    const bool rightToLeft = direction == kv::ui::TextDirection::RightToLeft;
    if (!rightToLeft && direction != kv::ui::TextDirection::LeftToRight) return false;
    // mirrored_ records the side now shown. A second call in the same direction does nothing, and
    // a return to left to right mirrors the subviews back.
    if (rightToLeft == mirrored_) return false;
    mirrored_ = rightToLeft;
    for (const auto& subview : view.subviews()) {
        subview->setFrame(mirrored(subview->frame()));
        if (auto label = std::dynamic_pointer_cast<kv::ui::Label>(subview)) {
            if (label->textAlignment() == kv::ui::TextAlignment::Left) {
                label->setTextAlignment(kv::ui::TextAlignment::Right);
            } else if (label->textAlignment() == kv::ui::TextAlignment::Right) {
                label->setTextAlignment(kv::ui::TextAlignment::Left);
            }
        }
    }
    return true;
}

kv::ui::Rect VWMirroring::mirrored(const kv::ui::Rect& frame) const {
    auto turned = frame;
    // Width 320 and a frame at x 20 with width 100 give x 200; mirroring again gives 20.
    turned.origin.x = drawnWidth_ - frame.origin.x - frame.size.width;
    return turned;
}
