#pragma once

#include "platform/ui/ScrollView.h"

// The scrolling area of the form pages and controllers. Once its layout has
// loaded it fills its superview and scrolls exactly over its first ZNView
// subview (the page's content); without one it keeps its layout's frame and
// content size.
class UXScrollView : public kv::ui::ScrollView {
public:
    using kv::ui::ScrollView::ScrollView;
    void awakeFromNib() override;
};
