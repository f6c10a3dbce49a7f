/*
 * Hooks the cell's awakening and window moves into its VWMirroring; didMirror runs only when the
 * subviews actually turned.
 */
#include "src/View/VWMirroredCell.h"

void VWMirroredCell::awakeFromNib() {
    kv::ui::TableViewCell::awakeFromNib();
    mirroring_.noteDrawnWidth(frame().size.width);
}

void VWMirroredCell::didMoveToWindow() {
    kv::ui::TableViewCell::didMoveToWindow();
    if (mirroring_.follow(*this)) didMirror();
}

kv::ui::Rect VWMirroredCell::mirrored(const kv::ui::Rect& frame) const { return mirroring_.mirrored(frame); }
