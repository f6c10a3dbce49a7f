/*
 * These are the same hooks as the mirrored cell's, without a callback after turning.
 */
#include "src/View/VWMirroredHeader.h"

void VWMirroredHeader::awakeFromNib() {
    kv::ui::View::awakeFromNib();
    mirroring_.noteDrawnWidth(frame().size.width);
}

void VWMirroredHeader::didMoveToWindow() {
    kv::ui::View::didMoveToWindow();
    mirroring_.follow(*this);
}
