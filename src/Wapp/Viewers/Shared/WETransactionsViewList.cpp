/*
 * Drives the sectioned transfer list from the transaction repository rather than from the rows it
 * was made with. Section s maps to the s-th entry of the repository's type list, and each
 * section's row count and each row's transaction are read by type when the table asks. A tap looks
 * up its transaction the same way before pushing the detail screen. Each cell shows the target
 * account number, the dated outcome line and the amount line.
 */
#include "src/Wapp/Viewers/Shared/WETransactionsViewList.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Shared/WETransactionsGrouper.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewPageValueProvider.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAHelper.h"

namespace {

// Maps a section index to a transaction type through the repository's ordered type list; at()
// throws for a section past that list.
int32_t typeOfSection(int section) {
    return OMTransactionRepository::transactionTypeFromNumber(
        kv::Value(OMTransactionRepository::arrayOfTransactionTypes().at(static_cast<size_t>(section))));
}

}  // namespace

std::string WETransactionsViewList::getHeaderText(const OMTransaction& transaction) {
    auto target = transaction.TargetAccount();
    return target ? target->Number() : "";
}

std::string WETransactionsViewList::amountLine(const OMTransaction& transaction) {
    // The amount reads as everywhere else: grouped, with the currency.
    return CELocalizedText::textForKey("Amount") +
           WAHelper::decorateAmount(transaction.Amount(), OMTransactionRepository::currencyOfTransaction(transaction));
}

void WETransactionsViewList::showDateLine(kv::ui::Label& label, const OMTransaction& transaction) {
    // Cells are reused: the size is set back for a confirmed record.
    static constexpr double kSmallestMarkedSize = 9;
    const std::string date = USString::persianizeDigitsInString(DateExtender::asString(transaction.CommittedAt()));
    const std::string mark = WEUnknownOutcome::markOf(transaction);
    label.setText(mark.empty() ? date : mark + " \u2013 " + date);
    label.setMinimumFontSize(mark.empty() ? 0 : kSmallestMarkedSize);
}

void WETransactionsViewList::onViewWillAppear(bool animated) {
    VWExpandableListView::onViewWillAppear(animated);
    // The name is set on each appearance; the screen copies it into its header in viewDidAppear.
    setViewName(CELocalizedText::textForKey("HT.Transactions"));
    InfoLabel()->setText("");
}

int WETransactionsViewList::numberOfSectionsInTableView(kv::ui::TableView&) {
    return static_cast<int>(OMTransactionRepository::numberOfTransactionType());
}

int WETransactionsViewList::tableViewNumberOfRowsInSection(kv::ui::TableView&, int section) {
    return static_cast<int>(OMTransactionRepository::Current()->countByType(typeOfSection(section)));
}

std::shared_ptr<kv::ui::TableViewCell> WETransactionsViewList::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    // When no cell is queued for reuse under "Cell", a new one with the list icon is made; on a
    // reused cell the header, date and amount texts are written again below.
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-list.png");
    auto transaction = transactionAt(indexPath);
    if (!transaction) return cell;
    cell->setTag(transaction->Id());
    auto header = getHeaderText(*transaction);
    // Account numbers get Persian digits only in a Persian interface, while showDateLine gives the
    // date Persian digits in every interface.
    if (Extender::isPersianInterface()) header = USString::persianizeDigitsInString(header);
    cell->lblHeader()->setText(header);
    showDateLine(*cell->lblParamA(), *transaction);
    cell->lblParamB()->setText(amountLine(*transaction));
    return cell;
}

std::shared_ptr<kv::ui::View> WETransactionsViewList::tableViewViewForHeaderInSection(kv::ui::TableView&, int section) {
    // A fresh header is loaded from the layout for each section the table asks about; when loading
    // fails, null is returned as it is.
    auto grouper = WETransactionsGrouper::loadFrom<WETransactionsGrouper>("WETransactionsViewPage");
    if (grouper) grouper->TypeName->setText(OMTransactionRepository::nameOfTransactionType(typeOfSection(section)));
    return grouper;
}

double WETransactionsViewList::tableViewHeightForHeaderInSection(kv::ui::TableView&, int) { return kHeaderHeight; }

void WETransactionsViewList::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    pushDetailOf(transactionAt(indexPath));
}

OMTransactionPtr WETransactionsViewList::transactionAt(const kv::ui::IndexPath& indexPath) const {
    // Negative indices and sections past the type list give null; a row past the section's count
    // is not checked here and is passed on to getByType.
    if (indexPath.row < 0 || indexPath.section < 0 ||
        static_cast<size_t>(indexPath.section) >= OMTransactionRepository::numberOfTransactionType())
        return nullptr;
    return OMTransactionRepository::Current()->getByType(typeOfSection(indexPath.section),
                                                         static_cast<size_t>(indexPath.row));
}

void WETransactionsViewList::pushDetailOf(const OMTransactionPtr& transaction) {
    auto over = screen();
    if (!transaction || !over) return;
    // A new provider replaces the list's hold on the previous one, which the earlier detail screen
    // held only weakly.
    valueProvider_ = std::make_shared<WETransactionsViewPageValueProvider>();
    // A paid bill reads as a bill: its type by name and its two ids.
    const char* rows = transaction->Type() == TransactionType::PaymentBill ? "BillPayment" : "Transaction";
    auto detail = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        transaction, rows, CELocalizedText::textForKey("ViewName.Transaction.Item"), valueProvider_);
    // Pushed on the owning screen's stack; with no navigation controller, the detail screen is
    // made but never shown.
    if (auto nav = over->navigationController()) nav->pushViewController(detail, true);
}

// Registered so that newInstanceFromClassNameAndDataSource can make this list from its class name.
KV_UI_REGISTER_CLASS(WETransactionsViewList);
