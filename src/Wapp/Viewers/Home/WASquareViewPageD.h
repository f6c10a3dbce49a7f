#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Wapp/Viewers/Home/WASquareListPage.h"

// Home's loan list. The customer's own loans show their status and amount;
// one of them opens only when its details can be shown. A loan of another
// person always opens (its screen offers the payment only).
class WASquareViewPageD : public WASquareListPageOf<OMLoan> {
public:
    // The customer's own loan (ownership 0 or 2).
    static bool isOwn(const OMLoan& loan);
    void openLoan(const OMLoanPtr& loan);

    std::shared_ptr<kv::ui::TableViewCell> tableViewCellForRowAtIndexPath(kv::ui::TableView& tableView,
                                                                          const kv::ui::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) override;

protected:
    const char* viewNameKey() const override { return "HT.Square.D"; }
    const char* helpPageName() const override { return "pag_square_d"; }
    std::shared_ptr<DTRepository> repository() const override;
    std::shared_ptr<DTChangable> work() const override;
    std::shared_ptr<VWBaseViewController> addForm() const override;
    std::vector<const char*> menuOf(const OMLoan& loan) const override;
    void menuPicked(const OMLoanPtr& loan, int index) override;
    Entities storedEntities() const override;
};
