#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& DGDateRangeViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnMinDate", &DGDateRangeViewPage::btnMinDate),
                                               kv::ui::outlet("btnMaxDate", &DGDateRangeViewPage::btnMaxDate),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(DGDateRangeViewPage);
