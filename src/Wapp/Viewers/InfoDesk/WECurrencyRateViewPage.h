#pragma once

#include "src/Core/ObjectModel/OMCurrencyRate.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WECurrencyRateListViewController;

// The rate list: one row per preferred currency with its latest buying price
// and when it was fetched.
class WECurrencyRateViewPage : public VWListViewOf<WECurrencyRateListViewController, WEListPageOf<OMCurrencyRate>> {
public:
    void onViewWillAppear(bool animated) override;
    // Refresh (footer A) and the currency list (footer B).
    void customize() override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& path) override;
    // Opens the rate's details, only for a supported currency with a price.
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& path) override;
};
