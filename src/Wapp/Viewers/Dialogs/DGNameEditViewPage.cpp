/*
 * Binds the rename page's one name field to the layout outlet "txtName" and registers the page
 * class by name.
 */
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& DGNameEditViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {kv::ui::outlet("txtName", &DGNameEditViewPage::txtName)});
    return table;
}

KV_UI_REGISTER_CLASS(DGNameEditViewPage);
