#include "src/View/VWMirroredCell.h"

#include "platform/ui/Label.h"

void VWMirroredCell::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    drawnWidth_ = frame().size.width;
}

// Once per change of direction: turned where texts now run right to left,
// turned back where they run left to right.
void VWMirroredCell::didMoveToWindow() {
    kv::ui::TableViewCell::didMoveToWindow();
    const auto direction = effectiveTextDirection();
    const bool rightToLeft = direction == kv::ui::TextDirection::RightToLeft;
    if (!rightToLeft && direction != kv::ui::TextDirection::LeftToRight) return;
    if (rightToLeft == mirrored_) return;
    mirrored_ = rightToLeft;
    for (const auto& subview : subviews()) {
        subview->setFrame(mirrored(subview->frame()));
        if (auto label = std::dynamic_pointer_cast<kv::ui::Label>(subview)) {
            if (label->textAlignment() == kv::ui::TextAlignment::Left) {
                label->setTextAlignment(kv::ui::TextAlignment::Right);
            } else if (label->textAlignment() == kv::ui::TextAlignment::Right) {
                label->setTextAlignment(kv::ui::TextAlignment::Left);
            }
        }
    }
    didMirror();
}

kv::ui::Rect VWMirroredCell::mirrored(const kv::ui::Rect& frame) const {
    auto turned = frame;
    turned.origin.x = drawnWidth_ - frame.origin.x - frame.size.width;
    return turned;
}
