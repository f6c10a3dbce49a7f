#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

// The cells' layouts are drawn left to right. Shown where texts run right to
// left, a cell reads from the right: its direct subviews are mirrored across
// the width its layout was drawn at, and its labels' left and right
// alignments swap. A cell keeps one of these, notes the drawn width when it
// awakes and follows its tree's direction when it joins a window (before it
// is first laid out or drawn there). A tree that sets no direction leaves
// the cell as it is.
class VWRightToLeftMirror {
public:
    // The view's width now is the width its layout was drawn at.
    void noteDrawnWidth(const kv::ui::View& view) { drawnWidth_ = view.frame().size.width; }
    // Mirrors the view's direct subviews when its texts now run right to
    // left, and mirrors them back when they run left to right; answers
    // whether it turned them either way. Once per change of direction.
    bool follow(kv::ui::View& view);
    // The frame mirrored across the drawn width.
    kv::ui::Rect mirrored(const kv::ui::Rect& frame) const;

private:
    double drawnWidth_ = 0;
    bool mirrored_ = false;
};
