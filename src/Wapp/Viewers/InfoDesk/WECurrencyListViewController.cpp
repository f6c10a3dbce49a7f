#include "src/Wapp/Viewers/InfoDesk/WECurrencyListViewController.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Wapp/Viewers/Shared/WERows.h"

void WECurrencyListViewController::viewDidLoad() {
    WEListScreen::viewDidLoad();
    takePage("WECurrencyViewPage", WERowsOf(OMCurrencyRepository::Current()->toArray()));
}

void WECurrencyListViewController::onHeaderItemClicked(unsigned tag) {
    auto self = selfController();
    WEListScreen::onHeaderItemClicked(tag);
    if (OnViewControllerClosed()) OnViewControllerClosed()(self, kv::Value());
}
