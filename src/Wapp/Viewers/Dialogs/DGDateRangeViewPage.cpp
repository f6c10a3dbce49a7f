/*
 * Forwards the page's two date button taps to its screen controller's openDatePicker, with false
 * for the start and true for the end. A tap does nothing when the page has no screen. The
 * connections table publishes the two outlets and the two actions to the layout.
 */
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Wapp/Viewers/Dialogs/DGDateRangeViewController.h"

void DGDateRangeViewPage::btnMinDate_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->openDatePicker(false);
}

void DGDateRangeViewPage::btnMaxDate_Clicked(const kv::ObjectPtr&) {
    if (auto owner = screen()) owner->openDatePicker(true);
}

const kv::ui::Connections& DGDateRangeViewPage::connections() const {
    using Page = DGDateRangeViewPage;
    // Built once and layered on the form view's connections; the action names end in ":" as the
    // layout refers to them.
    static const kv::ui::Connections table(VWFormView::connections(),
                                           {
                                               kv::ui::outlet("btnMinDate", &DGDateRangeViewPage::btnMinDate),
                                               kv::ui::outlet("btnMaxDate", &DGDateRangeViewPage::btnMaxDate),
                                               kv::ui::action("btnMinDate_Clicked:", &Page::btnMinDate_Clicked),
                                               kv::ui::action("btnMaxDate_Clicked:", &Page::btnMaxDate_Clicked),
                                           });
    return table;
}

KV_UI_REGISTER_CLASS(DGDateRangeViewPage);
