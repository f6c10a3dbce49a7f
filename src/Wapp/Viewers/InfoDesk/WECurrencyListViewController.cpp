/*
 * Shows every stored currency and, when any header item is used, tells its opener through the
 * close callback.
 */
#include "src/Wapp/Viewers/InfoDesk/WECurrencyListViewController.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyViewPage.h"

void WECurrencyListViewController::viewDidLoad() {
    WEListScreen::viewDidLoad();
    takePage<WECurrencyViewPage>("WECurrencyViewPage", OMCurrencyRepository::Current()->toTypedArray());
}

void WECurrencyListViewController::onHeaderItemClicked(unsigned tag) {
    // Taken before the base handler runs, so the callback receives this screen even after it has
    // been popped; any tag fires the callback.
    auto self = selfController();
    WEListScreen::onHeaderItemClicked(tag);
    if (OnViewControllerClosed()) OnViewControllerClosed()(self, kv::Value());
}
