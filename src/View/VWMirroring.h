#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

// What a view drawn left to right does to read from the right in a
// right-to-left window: its direct subviews are mirrored across the width its
// layout was drawn at, and its labels' left and right alignments swap. The
// mirrored cells and headers each keep one and ask it when they join a window.
class VWMirroring {
public:
    // Notes the width the layout was drawn at (when the view awakes).
    void noteDrawnWidth(double width) { drawnWidth_ = width; }
    // Turns the view's subviews to follow its tree's direction, once per
    // change of direction; a tree that sets no direction leaves them as they
    // are. Answers whether they turned.
    bool follow(kv::ui::View& view);
    // The frame mirrored across the drawn width.
    kv::ui::Rect mirrored(const kv::ui::Rect& frame) const;

private:
    double drawnWidth_ = 0;
    bool mirrored_ = false;
};
