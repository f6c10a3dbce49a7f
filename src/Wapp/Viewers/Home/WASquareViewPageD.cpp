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

std::vector<const char*> WASquareViewPageD::menuOf(const kv::ObjectPtr&) const {
    return {"PopupMenu.ChangeName", "PopupMenu.DeleteItem"};
}

std::pair<std::string, std::string> WASquareViewPageD::nameAndNumberOf(int32_t id) const {
    auto loan = OMLoanRepository::Current()->getById(id);
    return loan ? std::pair{loan->Name(), loan->Number()} : std::pair<std::string, std::string>{};
}

bool WASquareViewPageD::isOwn(const OMLoan& loan) { return loan.Ownership() == 0 || loan.Ownership() == 2; }

OMLoanPtr WASquareViewPageD::loanAt(int row) const { return std::dynamic_pointer_cast<OMLoan>(itemAt(row)); }

std::shared_ptr<kv::ui::TableViewCell> WASquareViewPageD::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto loan = loanAt(indexPath.row);
    if (!loan) return VWViewCell::newInstanceWithIconName("ico-loan.png");
    auto cell = titledCell(tableView, "ico-loan.png", loan->Id(), loan->Name(), loan->Number());
    if (isOwn(*loan)) {
        cell->lblParamA()->setText(CELocalizedText::textForKey("Adapter.Loan.A") +
                                   WAHelper::translateFromBlock("LoanStatus", loan->Status()));
        cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.Loan.B") +
                                   WAHelper::decorateAmount(loan->Amount(), nullptr));
    } else {
        cell->lblParamA()->setText("");
        cell->lblParamB()->setText("");
    }
    return cell;
}

void WASquareViewPageD::tableViewDidSelectRowAtIndexPath(kv::ui::TableView& tableView,
                                                         const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.cellForRowAtIndexPath(indexPath);
    openLoan(cell ? OMLoanRepository::Current()->getById(static_cast<int32_t>(cell->tag())) : loanAt(indexPath.row));
}

void WASquareViewPageD::openLoan(const OMLoanPtr& loan) {
    if (!loan) return;
    if (isOwn(*loan) && !loan->isDetailAvailable()) {
        UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("MsgBox.Loan.DetailNotAvailable"))->show();
        return;
    }
    if (auto nav = WASquareRows::navigation()) nav->pushViewController(WERoutes::loan(loan), true);
}

void WASquareViewPageD::actionSheetClickedButtonAtIndex(kv::ui::ActionSheet& sheet, int buttonIndex) {
    auto loan = std::dynamic_pointer_cast<OMLoan>(sheet.ObjectTag());
    if (!loan || buttonIndex == sheet.destructiveButtonIndex()) return;
    if (buttonIndex == 0) askRename(loan);
    if (buttonIndex == 1) askDelete([loan] { OMLoanRepository::Current()->remove(loan); });
}

KV_UI_REGISTER_CLASS(WASquareViewPageD);
