#pragma once

#include "src/View/VWListView.h"

// Every currency with a tick for the preferred ones; a tick is stored at once.
class WECurrencyViewPage : public VWListView {
public:
    void onViewWillAppear(bool animated) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
};
