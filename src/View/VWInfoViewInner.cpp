/*
 * Binds the layout outlet "TableView" to the container's table, on top of the plain view's
 * connections, and registers the class by name.
 */
#include "src/View/VWInfoViewInner.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& VWInfoViewInner::connections() const {
    static const kv::ui::Connections table(kv::ui::View::connections(),
                                           {kv::ui::outlet("TableView", &VWInfoViewInner::tableView_)});
    return table;
}

KV_UI_REGISTER_CLASS(VWInfoViewInner);
