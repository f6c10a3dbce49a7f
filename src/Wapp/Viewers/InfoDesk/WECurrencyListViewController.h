#pragma once

#include "src/Wapp/Viewers/Shared/WEListScreen.h"

// Every currency, to tick the preferred ones; closing it tells the rate list.
class WECurrencyListViewController : public WEListScreen {
public:
    void viewDidLoad() override;
    // Pops, then calls OnViewControllerClosed.
    void onHeaderItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override {}
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override {}
};
