#pragma once

#include <memory>

#include "src/Core/ObjectModel/OMIncomingEvent.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIListPage.h"

class WEStandingOIInfoViewValueProviderB;

// Incoming events: the credited deposit, success or failure and the
// transaction day per row; a tap opens the event's details.
class WEStandingOIViewPageB : public WEStandingOIListPageOf<OMIncomingEventRepository, OMIncomingEvent> {
public:
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) override;

protected:
    std::string titleKey() const override { return "HT.IncomingEvent"; }
    void openFilter() override;

private:
    // The detail screen holds its provider weakly; the page keeps it.
    std::shared_ptr<WEStandingOIInfoViewValueProviderB> provider_;
};
