#pragma once

#include "platform/ui/ActionSheet.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/View/VWPageOf.h"
#include "src/Wapp/Viewers/Shared/WEListPageOf.h"

class WEItemDposViewController;

// The deposit's periodic reports: refresh, add through the creation form,
// delete from the long-press menu after a question.
class WEItemDposViewPageE : public VWListViewOf<WEItemDposViewController, WEListPageOf<OMPeriodic>>,
                            public DTChangeEventHandler,
                            public kv::ui::ActionSheetDelegate {
public:
    void onViewWillAppear(bool animated) override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override;
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) override;

private:
    OMDepositPtr deposit() const;
    Entities storedPeriodics() const;
    void enableRefresh(bool enabled);

    // The periodic the open menu is about, until an entry is picked.
    std::shared_ptr<OMPeriodic> menuPeriodic_;
};
