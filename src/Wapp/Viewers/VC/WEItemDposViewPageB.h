#pragma once

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWListView.h"

// The deposit's statement: its stored lines, refreshed from the server or
// narrowed to a date range (the range's answer is shown, not stored lines).
class WEItemDposViewPageB : public VWListView, public DTChangeEventHandler {
public:
    void onViewWillAppear(bool animated) override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    // The date range dialog's result: "MinDate" and "MaxDate", eight-digit
    // Solar Hijri dates.
    void filterWithRange(const kv::Value& range);

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

private:
    OMDepositPtr deposit() const;
    void ask(const std::string& verb, const kv::Dictionary& args);
    void enableFooters(bool enabled);

    // The statement detail screen holds its provider weakly.
    std::shared_ptr<VWInfoViewValueProvider> detailProvider_;
};
