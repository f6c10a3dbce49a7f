#pragma once

#include "src/Core/ObjectModel/OMShopingProfile.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewList.h"

// The payment history's list: bill payments (type 8), loan payments (7)
// and service payments (9, their receipts, then the payments of unknown
// outcome, which have none). Bill and loan payments open as in the transfer
// history; a service payment opens its receipt. A payment of unknown outcome
// is marked as such.
class WVShopingViewList : public WETransactionsViewList {
public:
    // Bill payments: the bill type's name; loan payments: the loan number;
    // service payments of unknown outcome: the service's name.
    std::string getHeaderText(const OMTransaction& transaction) override;

    void onViewWillAppear(bool animated) override;
    int numberOfSectionsInTableView(kv::ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(kv::ui::TableView& tableView, int section) override;
    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    std::shared_ptr<kv::ui::View> tableViewViewForHeaderInSection(kv::ui::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

protected:
    // The bill or loan payment a row shows; in the service section, the
    // payment of unknown outcome a row after the receipts shows.
    OMTransactionPtr transactionAt(const kv::ui::IndexPath& indexPath) const override;

private:
    // The receipt a row of the service section shows; none elsewhere.
    std::shared_ptr<OMShopingProfile> receiptAt(const kv::ui::IndexPath& indexPath) const;
    // The service payments of unknown outcome, in the order they were stored.
    static std::vector<OMTransactionPtr> unknownServicePayments();
};
