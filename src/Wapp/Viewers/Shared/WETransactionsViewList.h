#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/View/VWInfoViewValueProvider.h"
#include "src/View/VWPageOf.h"

class WETransactionsViewController;

// The transfer history's list: one section per transfer type (deposit to
// deposit, standing order, ACH, RTGS, card to card, card to deposit), the
// stored transfers of that type in the order they were stored, one of
// unknown outcome marked as such; a tap opens the transfer's details.
class WETransactionsViewList : public VWExpandableListViewOf<WETransactionsViewController> {
public:
    // The row's heading: the target account's number ("" when it is gone).
    virtual std::string getHeaderText(const OMTransaction& transaction);

    void onViewWillAppear(bool animated) override;
    int numberOfSectionsInTableView(kv::ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    std::shared_ptr<kv::ui::View> tableViewViewForHeaderInSection(kv::ui::TableView& tableView, int section) override;
    double tableViewHeightForHeaderInSection(kv::ui::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

    // The detail screen of a stored transaction (the payment history's too;
    // a paid bill's has rows of its own).
    void pushDetailOf(const OMTransactionPtr& transaction);

protected:
    static constexpr double kHeaderHeight = 44;
    // "Amount" and the amount as every screen writes it.
    static std::string amountLine(const OMTransaction& transaction);
    // Shows the record's time with the interface's digits in the label,
    // after the mark of an unknown outcome where it has one (set smaller
    // where the line would not fit).
    static void showDateLine(kv::ui::Label& label, const OMTransaction& transaction);
    // The transaction a row shows; none beyond the rows.
    virtual OMTransactionPtr transactionAt(const kv::ui::IndexPath& indexPath) const;

private:
    // The detail screens hold their provider weakly; the list keeps it.
    std::shared_ptr<VWInfoViewValueProvider> valueProvider_;
};
