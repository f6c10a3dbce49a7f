#include "src/View/VWItemViewPage.h"

#include "src/View/VWItemViewController.h"

void VWItemViewPage::onViewWillAppear(bool animated) {
    VWInfoView::onViewWillAppear(animated);
    auto screen = std::dynamic_pointer_cast<VWItemViewController>(ViewController());
    if (!screen) return;
    setViewName(screen->ViewName());
    setCorn(screen->Corn());
    setFile(screen->File());
    setValueProvider(screen->ValueProvider());
    // A table that was asked before the file was known reads it now.
    if (DataSource().isNone() && !File().empty()) populate();
}
