/*
 * Supplies the loan-specific parts of a home list page: the loan repository as both list and
 * server work, the add-loan form, a two-entry menu and the loan cells. Whether a loan is the
 * customer's own decides what its cell shows and whether opening it first checks that its details
 * are available.
 */
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"

#include "platform/ui/ClassRegistry.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/WERoutes.h"
#include "src/Wapp/WAHelper.h"

std::shared_ptr<DTRepository> WASquareViewPageD::repository() const { return OMLoanRepository::Current(); }
std::shared_ptr<DTChangable> WASquareViewPageD::work() const { return OMLoanRepository::Current(); }

std::shared_ptr<VWBaseViewController> WASquareViewPageD::addForm() const { return WERoutes::addLoan(); }

// No transfer entry here; menuPicked reads index 0 as rename and 1 as delete.
std::vector<const char*> WASquareViewPageD::menuOf(const OMLoan&) const {
    return {"PopupMenu.ChangeName", "PopupMenu.DeleteItem"};
}

WASquareViewPageD::Entities WASquareViewPageD::storedEntities() const {
    return OMLoanRepository::Current()->toTypedArray();
}

// Any other ownership value counts as another person's loan.
bool WASquareViewPageD::isOwn(const OMLoan& loan) { return loan.Ownership() == 0 || loan.Ownership() == 2; }

std::shared_ptr<kv::ui::TableViewCell> WASquareViewPageD::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto loan = entityAt(indexPath.row);
    // When no loan is at the row, a bare icon cell is returned instead of a filled one.
    if (!loan) return VWViewCell::newInstanceWithIconName("ico-loan.png");
    auto cell = entityCell(tableView, "ico-loan.png", loan);
    if (isOwn(*loan)) {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.Loan.A") +
                                   WAHelper::translateFromBlock("LoanStatus", loan->Status()));
        cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.Loan.B") +
                                   WAHelper::decorateAmount(loan->Amount(), nullptr));
    } else {
        // Another person's loan shows neither status nor amount; both labels are set to empty
        // text.
        cell->lblParamA()->setText("");
        cell->lblParamB()->setText("");
    }
    return cell;
}

void WASquareViewPageD::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    openLoan(entityAt(indexPath.row));
}

void WASquareViewPageD::openLoan(const OMLoanPtr& loan) {
    if (!loan) return;
    // Only own loans are checked; another person's loan skips the detail check and is pushed.
    if (isOwn(*loan) && !loan->isDetailAvailable()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("MsgBox.Loan.DetailNotAvailable"))->show();
        return;
    }
    if (auto nav = WASquareRows::navigation()) nav->pushViewController(WERoutes::loan(loan), true);
}

void WASquareViewPageD::menuPicked(const OMLoanPtr& loan, int index) {
    if (index == 0) askRename(loan);
    // Two independent checks, so any index other than 0 or 1 does nothing.
    if (index == 1) askDelete([loan] { OMLoanRepository::Current()->remove(loan); });
}

KV_UI_REGISTER_CLASS(WASquareViewPageD);
