#pragma once

#include "platform/ui/View.h"

// The cells' layouts are drawn for a left-to-right interface. In a Persian
// interface a cell reads from the right: its subviews are mirrored across
// the cell's width and its labels' left and right alignments swap.
class VWInfoViewDirection {
public:
    static bool isRightToLeftInterface();
    // Mirrors the view's direct subviews when the interface reads from the right.
    static void apply(kv::ui::View& view);
};
