/*
 * On loading from a nib, fills its parent's bounds and sizes its scrollable content to its first
 * ZNView subview, both truncated to whole points.
 */
#include "plavet/UX/UXScrollView.h"

#include <cmath>

#include "platform/ui/ClassRegistry.h"
#include "plavet/UI/ZNView.h"

void UXScrollView::awakeFromNib() {
    kv::ui::ScrollView::awakeFromNib();
    kv::ui::ViewPtr content;
    for (auto& sub : subviews()) {
        if (sub->isKindOf<ZNView>()) {
            content = sub;
            break;
        }
    }
    // Without a ZNView child neither the frame nor the content size is touched.
    if (!content) return;
    if (auto parent = superview()) {
        const auto size = parent->bounds().size;
        // Truncation drops fractions: a parent 320.7 wide gives a frame 320 wide.
        setFrame({0, 0, std::trunc(size.width), std::trunc(size.height)});
    }
    const auto inner = content->bounds().size;
    setContentSize({std::trunc(inner.width), std::trunc(inner.height)});
}

KV_UI_REGISTER_CLASS(UXScrollView);
