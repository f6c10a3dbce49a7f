/*
 * Wires the row cell's label, indicator and icon outlets by name on top of the mirrored cell's own
 * connections, and registers the cell class so a layout can create it by name.
 */
#include "src/Wapp/Viewers/Home/WAWaitOnViewPageTableCell.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& WAWaitOnViewPageTableCell::connections() const {
    // The base table is extended, not replaced, so the mirrored cell's outlets stay wired.
    static const kv::ui::Connections table(VWMirroredCell::connections(),
                                           {
                                               kv::ui::outlet("lblText", &WAWaitOnViewPageTableCell::lblText),
                                               kv::ui::outlet("pbrProgress", &WAWaitOnViewPageTableCell::pbrProgress),
                                               kv::ui::outlet("imgIcon", &WAWaitOnViewPageTableCell::imgIcon),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(WAWaitOnViewPageTableCell);
