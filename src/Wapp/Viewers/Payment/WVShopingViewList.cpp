/*
 * Builds the payment history list, with one section for each payment or loan type that the
 * transaction repository lists. The service payment section shows stored receipts first, then the
 * service payments whose outcome is unknown; every other section shows the transactions of its
 * type. Selecting a receipt pushes its receipt view from WVReceipt, and other rows push the
 * transaction's detail. The row count and the row lookups read the repositories again on every
 * call, so receipts plus unknown payments must match between them.
 */
#include "src/Wapp/Viewers/Payment/WVShopingViewList.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Payment/WVReceipt.h"
#include "src/Wapp/Viewers/Payment/WVShopingGrouper.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewController.h"
#include "src/Wapp/WAHelper.h"

namespace {

int32_t typeOfSection(int section) {
    // A section outside the type list maps to type 0, and transactionAt returns nothing for type
    // 0. For example, section 1 takes entry 1 of arrayOfPaymentAndLoanTypes and converts it to its
    // type.
    if (section < 0 || static_cast<size_t>(section) >= OMTransactionRepository::numberOfpaymentOrLoanType()) return 0;
    return OMTransactionRepository::paymentOrLoanTypeFromNumber(
        kv::Value(OMTransactionRepository::arrayOfPaymentAndLoanTypes().at(static_cast<size_t>(section))));
}

std::string receiptName(const OMShopingProfile& receipt) {
    const auto& profile = receipt.PaymentProfile();
    // A receipt without a payment profile gets an empty name.
    if (!profile) return "";
    return Extender::isEnglishInterface() ? profile->EnglishName() : profile->PersianName();
}

}  // namespace

std::string WVShopingViewList::getHeaderText(const OMTransaction& transaction) {
    // Bill rows translate the target tag through the "BillType" block. Service rows use the
    // profile's Persian name in a non-English interface. Every other case, including a profile
    // that is not found, shows the raw tag.
    if (transaction.Type() == TransactionType::PaymentBill)
        return WAHelper::translateFromBlock("BillType", transaction.TargetTag());
    if (transaction.Type() == TransactionType::PaymentShop) {
        // Kept by its English name, by which the catalogue finds it again.
        auto profile = OMPaymentProfileRepository::Current()->getBySign(transaction.TargetTag());
        if (profile && !Extender::isEnglishInterface()) return profile->PersianName();
    }
    return transaction.TargetTag();
}

std::vector<OMTransactionPtr> WVShopingViewList::unknownServicePayments() {
    std::vector<OMTransactionPtr> found;
    for (const auto& t : OMTransactionRepository::Current()->items()) {
        // Keeps the repository's item order, and this order is what transactionAt indexes into.
        if (t->Type() == TransactionType::PaymentShop && t->isOutcomeUnknown()) found.push_back(t);
    }
    return found;
}

void WVShopingViewList::onViewWillAppear(bool animated) {
    VWExpandableListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("HT.ShopingProfile"));
    InfoLabel()->setText("");
}

int WVShopingViewList::numberOfSectionsInTableView(kv::ui::TableView&) {
    return static_cast<int>(OMTransactionRepository::numberOfpaymentOrLoanType());
}

int WVShopingViewList::tableViewNumberOfRowsInSection(kv::ui::TableView&, int section) {
    const auto type = typeOfSection(section);
    // For example, 3 receipts and 2 payments of unknown outcome give 5 rows: rows 0 to 2 are
    // receipts and rows 3 and 4 are the unknown payments.
    const auto count = type == TransactionType::PaymentShop
                           ? OMShopingProfileRepository::Current()->toArray().size() + unknownServicePayments().size()
                           : OMTransactionRepository::Current()->countByType(type);
    kv::logDebug("numberOfRowsInSection ... section: " + std::to_string(section) + ", type: " + std::to_string(type) +
                 ", is: " + std::to_string(count));
    return static_cast<int>(count);
}

std::shared_ptr<kv::ui::TableViewCell> WVShopingViewList::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& table, const kv::ui::IndexPath& indexPath) {
    kv::logDebug("cellForRowAtIndexPath ... section: " + std::to_string(indexPath.section) +
                 ", row: " + std::to_string(indexPath.row));
    auto cell = table.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // A recycled cell is reused when available; otherwise a new one is made with the list icon.
    if (!cell) cell = VWViewCell::newInstanceWithIconName("ico-list.png");
    const auto type = typeOfSection(indexPath.section);
    if (type == TransactionType::PaymentShop && receiptAt(indexPath)) {
        auto receipt = receiptAt(indexPath);
        const auto& transaction = receipt->Transaction();
        // A service is paid by card.
        auto card = transaction ? transaction->SourceAccount() : nullptr;
        cell->setTag(receipt->Id());
        cell->lblHeader()->setText(receiptName(*receipt));
        if (transaction) {
            showDateLine(*cell->lblParamA(), *transaction);
        } else {
            // The cell may be recycled, so its old date line is cleared.
            cell->lblParamA()->setText("");
        }
        cell->lblParamB()->setText(
            transaction ? WAHelper::decorateAmount(transaction->Amount(), card ? card->Currency() : nullptr) : "");
        return cell;
    }
    auto transaction = transactionAt(indexPath);
    if (!transaction) return cell;
    cell->setTag(transaction->Id());
    auto header = getHeaderText(*transaction);
    if (Extender::isPersianInterface()) header = USString::persianizeDigitsInString(header);
    cell->lblHeader()->setText(header);
    // Loan rows swap the lines: the amount goes on the first line with no currency, and the date
    // on the second.
    if (type == TransactionType::PaymentLoan) {
        cell->lblParamA()->setText(WAHelper::decorateAmount(transaction->Amount(), nullptr));
        showDateLine(*cell->lblParamB(), *transaction);
    } else {
        showDateLine(*cell->lblParamA(), *transaction);
        cell->lblParamB()->setText(amountLine(*transaction));
    }
    return cell;
}

std::shared_ptr<kv::ui::View> WVShopingViewList::tableViewViewForHeaderInSection(kv::ui::TableView&, int section) {
    // The header is loaded fresh from the "WVShopingsViewPage" layout for each section, and a
    // failed load returns null.
    auto grouper = WETransactionsGrouper::loadFrom<WVShopingGrouper>("WVShopingsViewPage");
    if (grouper) grouper->TypeName->setText(OMTransactionRepository::nameOfTransactionType(typeOfSection(section)));
    return grouper;
}

OMTransactionPtr WVShopingViewList::transactionAt(const kv::ui::IndexPath& indexPath) const {
    const auto type = typeOfSection(indexPath.section);
    if (indexPath.row < 0 || type == 0) return nullptr;
    if (type == TransactionType::PaymentShop) {
        // After the receipts.
        const auto receipts = OMShopingProfileRepository::Current()->toArray().size();
        const auto row = static_cast<size_t>(indexPath.row);
        // Rows inside the receipt range belong to receiptAt. For example, with 3 receipts, row 4
        // gives unknown[1], and row 5 with 2 unknown payments gives nothing.
        if (row < receipts) return nullptr;
        const auto unknown = unknownServicePayments();
        return row - receipts < unknown.size() ? unknown[row - receipts] : nullptr;
    }
    return OMTransactionRepository::Current()->getByType(type, static_cast<size_t>(indexPath.row));
}

std::shared_ptr<OMShopingProfile> WVShopingViewList::receiptAt(const kv::ui::IndexPath& indexPath) const {
    if (indexPath.row < 0 || typeOfSection(indexPath.section) != TransactionType::PaymentShop) return nullptr;
    // The count uses toArray while this uses toTypedArray, so both must list the receipts in the
    // same order and number.
    auto receipts = OMShopingProfileRepository::Current()->toTypedArray();
    const auto row = static_cast<size_t>(indexPath.row);
    return row < receipts.size() ? receipts[row] : nullptr;
}

void WVShopingViewList::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&, const kv::ui::IndexPath& indexPath) {
    auto over = screen();
    if (!over) return;
    auto receipt = receiptAt(indexPath);
    if (!receipt) {
        // Non-receipt rows go here, including unknown service payments; a row past the end passes
        // null.
        pushDetailOf(transactionAt(indexPath));
        return;
    }
    auto detail = VWItemViewController::initWithDataSource(WVReceipt::sectionsOf(*receipt),
                                                           CELocalizedText::textForKey("ViewName.ShopingProfile"));
    // The receipt is pushed on the navigation stack of the screen that owns this list.
    if (auto nav = over->navigationController()) nav->pushViewController(detail, true);
}

KV_UI_REGISTER_CLASS(WVShopingViewList);
