#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/Label.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/View/VWMirroredHeader.h"
#include "src/View/VWPageOf.h"

class WASquareViewController;

// A deposit group's header: the type's name and how many of its deposits are
// in rials and in other currencies. Drawn left to right; it reads from the
// right in a right-to-left window.
class WASquareDposGrouper : public VWMirroredHeader {
public:
    std::shared_ptr<kv::ui::Label> TypeName;
    std::shared_ptr<kv::ui::Label> TextACount;
    std::shared_ptr<kv::ui::Label> TextBCount;
    std::shared_ptr<kv::ui::Label> TypeACount;
    std::shared_ptr<kv::ui::Label> TypeBCount;

    // A new header from the home layout, filled for a deposit type.
    static std::shared_ptr<WASquareDposGrouper> forType(int32_t type);
    const kv::ui::Connections& connections() const override;
};

// Home's deposit list: grouped by type (current, general, then unknown when
// there are any), refreshed on request, a tap opens a deposit and a long
// press offers rename, delete and (for a known type) transfer.
class WASquareViewPageB : public VWExpandableListViewOf<WASquareViewController>,
                          public DTChangeEventHandler,
                          public kv::ui::ActionSheetDelegate {
public:
    void onViewWillAppear(bool animated) override;
    void customize() override;
    void onFooterItemClicked(unsigned tag) override;
    void refresh();
    // Pushes the add-by-number form; the list is rebuilt when it closes.
    void add();
    // Rebuilds the rows from the repository.
    void repopulate();

    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override;
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override;

    // The deposit type of a section.
    static int32_t typeOfSection(int section);
    // The deposits the list shows: the stored ones (removed ones left out)
    // but those known only as counterparties.
    static std::vector<OMDepositPtr> listedDeposits();
    OMDepositPtr depositAt(const kv::ui::IndexPath& path) const;

    int numberOfSectionsInTableView(kv::ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    std::shared_ptr<kv::ui::View> tableViewViewForHeaderInSection(kv::ui::TableView& tableView, int section) override;
    double tableViewHeightForHeaderInSection(kv::ui::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;
    void onListItemLongPressed(kv::ui::GestureRecognizer& press) override;
    void actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) override;

private:
    void enableRefresh(bool enabled);

    // The deposit whose long-press menu is open.
    OMDepositPtr menuDeposit_;
};
