#pragma once

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Accounts/WEItemStatementViewPage.h"

class WEItemDposViewController;

// The deposit's statement: its stored lines, refreshed from the server or
// narrowed to a date range (the range's answer is shown, not stored lines).
class WEItemDposViewPageB : public VWListViewOf<WEItemDposViewController, WEItemStatementViewPage> {
public:
    void customize() override;
    // Refresh, or the date range dialog for the filter button.
    void onFooterItemClicked(unsigned tag) override;
    // The date range dialog's result: "MinDate" and "MaxDate", eight-digit
    // Solar Hijri dates.
    void filterWithRange(const kv::Value& range);

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;

protected:
    std::shared_ptr<OMAccount> account() const override { return deposit(); }
    std::shared_ptr<DTChangable> work() const override { return deposit(); }
    Rows storedLines() const override;
    const char* titleKey() const override { return "HT.ItemDpos.B"; }
    const char* detailFile() const override { return "Statement"; }
    std::shared_ptr<VWInfoViewValueProvider> newDetailProvider() const override;
    // Refresh and filter.
    void enableFooters(bool enabled) override;

private:
    OMDepositPtr deposit() const;
};
