/*
 * Forwards taps on the two date buttons and the deposit chooser to the screen controller. The
 * connections table maps the layout's names onto the page's fields. Both filter page subclasses
 * are registered and inherit this same table.
 */
#include "src/Wapp/Viewers/Dialogs/DGFilterViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterViewController.h"

void DGFilterViewPage::btnMinDate_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->openDatePicker(false);
}

void DGFilterViewPage::btnMaxDate_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->openDatePicker(true);
}

void DGFilterViewPage::btnDeposit_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->openChooser();
}

const kv::ui::Connections& DGFilterViewPage::connections() const {
    using Page = DGFilterViewPage;
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnMinDate", &DGFilterViewPage::btnMinDate),
                                               kv::ui::outlet("btnMaxDate", &DGFilterViewPage::btnMaxDate),
                                               kv::ui::outlet("txtMinAmount", &DGFilterViewPage::txtMinAmount),
                                               kv::ui::outlet("txtMaxAmount", &DGFilterViewPage::txtMaxAmount),
                                               kv::ui::outlet("btnTarget", &DGFilterViewPage::btnDeposit),
                                               kv::ui::outlet("btnSource", &DGFilterViewPage::btnDeposit),
                                               kv::ui::action("btnMinDate_Clicked:", &Page::btnMinDate_Clicked),
                                               kv::ui::action("btnMaxDate_Clicked:", &Page::btnMaxDate_Clicked),
                                               kv::ui::action("btnDeposit_Clicked:", &Page::btnDeposit_Clicked),
                                           });
    return table;
}

// The subclasses add only accessors, so both use the inherited connections.
KV_UI_REGISTER_CLASS(DGFilterIEViewPage);
KV_UI_REGISTER_CLASS(DGFilterSOViewPage);
