#pragma once

#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WECurrencyListViewController;

// Every currency with a tick for the preferred ones; a tick is stored at once.
class WECurrencyViewPage : public VWListViewOf<WECurrencyListViewController, WEListPageOf<OMCurrency>> {
public:
    void onViewWillAppear(bool animated) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
};
