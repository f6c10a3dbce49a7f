#include "src/Wapp/Viewers/Dialogs/DGFilterViewPage.h"

#include "platform/ui/ClassRegistry.h"

const kv::ui::Connections& DGFilterViewPage::connections() const {
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnMinDate", &DGFilterViewPage::btnMinDate),
                                               kv::ui::outlet("btnMaxDate", &DGFilterViewPage::btnMaxDate),
                                               kv::ui::outlet("txtMinAmount", &DGFilterViewPage::txtMinAmount),
                                               kv::ui::outlet("txtMaxAmount", &DGFilterViewPage::txtMaxAmount),
                                               kv::ui::outlet("btnTarget", &DGFilterViewPage::btnDeposit),
                                               kv::ui::outlet("btnSource", &DGFilterViewPage::btnDeposit),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(DGFilterIEViewPage);
KV_UI_REGISTER_CLASS(DGFilterSOViewPage);
