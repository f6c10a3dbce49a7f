/*
 * Declares the card statement list page: a list view that also receives change events from the
 * card's server requests.
 */
#pragma once

#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWListView.h"

// The card's statement: its stored lines, refreshed from the server.
class WEItemCardViewPageB : public VWListView, public DTChangeEventHandler {
public:
    void onViewWillAppear(bool animated) override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;

    // Callbacks for the completion and failure of change requests sent with this page as handler.
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    // Handles a tap on a statement row.
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

private:
    // The screen's card, or null when the page has no card screen.
    OMCardPtr card() const;
    void enableRefresh(bool enabled);

    // Keeps the detail value provider alive as long as this page holds it.
    std::shared_ptr<VWInfoViewValueProvider> detailProvider_;
};
