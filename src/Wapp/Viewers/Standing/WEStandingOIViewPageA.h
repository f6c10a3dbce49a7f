#pragma once

#include <memory>

#include "platform/ui/ActionSheet.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIListPage.h"

// The customer's standing orders: source deposit, status and creation day
// per row; a tap opens the order, a long press on an active order offers
// to cancel it.
class WEStandingOIViewPageA : public WEStandingOIListPageOf<OMStandingOrderRepository, OMStandingOrder>,
                              public kv::ui::ActionSheetDelegate {
public:
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& table,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) override;
    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override;
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) override;

    // A cancel reports through the overlay only; the list is kept as it is.
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

protected:
    std::string titleKey() const override { return "HT.StandingOrder"; }
    bool hasHelp() const override { return true; }
    void openFilter() override;
    void openHelp() override;

private:
    void askToCancel(const std::shared_ptr<OMStandingOrder>& order);
    void hideOverlay();

    // The order the open menu is about, until an entry is picked.
    std::shared_ptr<OMStandingOrder> menuOrder_;
};
