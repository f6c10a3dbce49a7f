/*
 * Mirrors a left-to-right cell layout for a right-to-left interface. Each direct subview's frame
 * is reflected across the view's width, and each label's left or right alignment is swapped. Other
 * alignments and deeper subviews are left as they are.
 */
#include "src/View/VWInfoViewDirection.h"

#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/Label.h"

// Any interface that is not English counts as right to left.
bool VWInfoViewDirection::isRightToLeftInterface() { return !Extender::isEnglishInterface(); }

void VWInfoViewDirection::apply(kv::ui::View& view) {
    if (!isRightToLeftInterface()) return;
    const double width = view.frame().size.width;
    for (const auto& subview : view.subviews()) {
        auto frame = subview->frame();
        // Example: in a 320-wide view, a subview at x 20 and 100 wide moves to x 200, so its right
        // edge ends 20 from the right.
        frame.origin.x = width - frame.origin.x - frame.size.width;
        subview->setFrame(frame);
        if (auto label = std::dynamic_pointer_cast<kv::ui::Label>(subview)) {
            if (label->textAlignment() == kv::ui::TextAlignment::Left) {
                label->setTextAlignment(kv::ui::TextAlignment::Right);
            } else if (label->textAlignment() == kv::ui::TextAlignment::Right) {
                label->setTextAlignment(kv::ui::TextAlignment::Left);
            }
        }
    }
}
