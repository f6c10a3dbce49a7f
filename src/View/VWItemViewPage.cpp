#include "src/View/VWItemViewPage.h"

#include "platform/ui/ClassRegistry.h"
#include "src/View/VWItemViewController.h"

void VWItemViewPage::onViewWillAppear(bool animated) {
    VWInfoView::onViewWillAppear(animated);
    auto screen = this->screen();
    if (!screen) return;
    setViewName(screen->ViewName());
    setCorn(screen->Corn());
    setFile(screen->File());
    setValueProvider(screen->ValueProvider());
    // A table that was asked before the file was known reads it now.
    if (DataSource().isNone() && !File().empty()) populate();
}

KV_UI_REGISTER_CLASS(VWItemViewPage);
