#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class OMStandingOrder;
class WEStandingOEViewController;

// The order's executions as stored; a tap opens an execution's details.
// Refresh is page A's.
class WEStandingOEViewPageB : public VWListViewOf<WEStandingOEViewController, WEListPageOf<OMStandingEvent>> {
public:
    // The order's stored executions.
    static Entities executionsOf(const std::shared_ptr<OMStandingOrder>& order);

    void customize() override;
    void onViewWillAppear(bool animated) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) override;
};
