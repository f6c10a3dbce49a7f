/*
 * Wires the wide cell's value label on top of the mirrored cell's connections, and clears that
 * label when the cell is reused.
 */
#include "src/View/VWInfoViewWide.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& VWInfoViewWide::connections() const {
    static const kv::ui::Connections table(VWMirroredCell::connections(),
                                           {
                                               kv::ui::outlet("lblValue", &VWInfoViewWide::lblValue_),
                                           });
    return table;
}

void VWInfoViewWide::prepareForReuse() {
    VWMirroredCell::prepareForReuse();
    // The label is cleared only when the outlet was bound.
    if (lblValue_) lblValue_->setText("");
}

KV_UI_REGISTER_CLASS(VWInfoViewWide);
