/*
 * Implements the shared cheque list pages, plus the value providers that pages C and D hand to a
 * cheque's detail screen. The refresh button asks the deposit held by the owning screen to change
 * with the page's verb, with the page as handler, then shows loading and disables the button. Each
 * callback removes the handler and ignores other verbs. It then shows either the answer's cheques
 * or a failure, and turns refresh back on. Selecting a row pushes a detail screen fed by a new
 * provider that the page keeps in detailProvider_.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"

#include "halvik/Core/USString.h"
#include "platform/ui/ClassRegistry.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWPanoViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderC.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Shared/WERows.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "src/Wapp/WAWapp.h"

std::shared_ptr<VWInfoViewValueProvider> WEItemDposViewPageC::newValueProvider() const {
    return std::make_shared<WEItemDposInfoViewValueProviderC>();
}

std::shared_ptr<VWInfoViewValueProvider> WEItemDposViewPageD::newValueProvider() const {
    return std::make_shared<WEItemDposInfoViewValueProviderD>();
}

// Exact, case-sensitive matches only; any other status, an empty one included, shows the amount.
bool WEItemDposChequeViewPage::hidesAmount(const std::string& status) {
    return status == "USED" || status == "HOLD" || status == "INTERBANK_BLOCK";
}

// The deposit belongs to the owning screen; this is null while there is no screen or the screen
// has no deposit, and every caller then does nothing.
OMDepositPtr WEItemDposChequeViewPage::deposit() const {
    auto shown = screen();
    return shown ? shown->Corn() : nullptr;
}

void WEItemDposChequeViewPage::onViewWillAppear(bool animated) {
    VWListView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey(titleKey()));
}

void WEItemDposChequeViewPage::enableRefresh(bool enabled) {
    auto screen = this->screen();
    if (screen && screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(enabled);
}

void WEItemDposChequeViewPage::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    auto shown = deposit();
    // Refresh starts disabled while the deposit already has a change in progress; with no deposit
    // it stays enabled, and a click then does nothing.
    enableRefresh(!shown || !shown->isChangeInProgress());
}

void WEItemDposChequeViewPage::onFooterItemClicked(unsigned tag) {
    auto shown = deposit();
    // Only the refresh tag acts; any other footer tag is ignored.
    if (tag != VWBaseViewController::kFooterItemRefresh || !shown) return;
    // No arguments are sent; the page itself is the handler the deposit reports back to.
    shown->changeWithVerb(verb(), {}, kv::sharedSelf(this));
    setStateOnLoadingWithMessage();
    enableRefresh(false);
}

void WEItemDposChequeViewPage::onChangeCompleted(const kv::ObjectPtr& sender,
                                                 const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    // The handler is removed before the verb check, so any answer, even one for another verb, ends
    // this page's registration.
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    if (args->Verb() != verb()) return;
    // The list becomes the cheques in the answer's changed items, not the deposit's stored list.
    setStateOnSuccessWithEntities(WEEntitiesOf<OMCheque>(args->ChangedItems()));
    enableRefresh(true);
}

void WEItemDposChequeViewPage::onChangeException(const kv::ObjectPtr& sender,
                                                 const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    auto shown = deposit();
    if (!shown || !args) return;
    shown->excludeChangeEventHandler(kv::sharedSelf(this));
    if (args->Verb() != verb()) return;
    // The message is empty; the second argument tells whether the deposit has no stored cheques of
    // this page's kind.
    setStateOnFailureWithMessage("", storedCheques(*shown).empty());
    enableRefresh(true);
    WEErrorAlert::show(args->Exception(), WAErrorContextCommon);
}

std::shared_ptr<kv::ui::TableViewCell> WEItemDposChequeViewPage::tableViewCellForRowAtIndexPath(
    kv::ui::TableView& tableView, const kv::ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier<VWViewCell>("Cell");
    // A new cell gets this page's icon, which is what sets the outgoing and incoming lists apart.
    if (!cell) cell = VWViewCell::newInstanceWithIconName(iconName());
    // The row count and the row come from the same list: the page's own.
    auto cheque = entityAt(indexPath);
    // A row with no cheque returns the cell as dequeued, so a reused cell keeps its old text.
    if (!cheque) return cell;
    cell->lblHeader()->setText(CELocalizedText::textForKey("Adapter.IncomingCheque.H") +
                               USString::persianizeDigitsInString(cheque->Number()));
    cell->lblParamA()->setText(
        hidesAmount(cheque->Status())
            ? ""
            : WAHelper::decorateAmount(cheque->Amount(), cheque->Deposit() ? cheque->Deposit()->Currency() : nullptr));
    cell->lblParamB()->setText(CELocalizedText::textForKey("Adapter.IncomingCheque.B") +
                               WAHelper::translateFromBlock("ChequeStatus", cheque->Status()));
    // The cell's tag carries the cheque's id.
    cell->setTag(cheque->Id());
    return cell;
}

void WEItemDposChequeViewPage::tableViewDidSelectRowAtIndexPath(kv::ui::TableView&,
                                                                const kv::ui::IndexPath& indexPath) {
    auto cheque = entityAt(indexPath);
    if (!cheque) return;
    // The page keeps the provider in detailProvider_; each selection replaces the previous one.
    detailProvider_ = newValueProvider();
    auto detail = VWItemViewController::initWithCornAndFileAndViewNameAndValueProvider(
        cheque, "Cheque", CELocalizedText::textForKey("ViewName.Cheque.Item"), detailProvider_);
    // Without a navigation controller the detail screen is built but never shown.
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->pushViewController(detail, true);
}

// Only the two concrete pages are registered, under the same class names the deposit screen uses
// to make them.
KV_UI_REGISTER_CLASS(WEItemDposViewPageC);
KV_UI_REGISTER_CLASS(WEItemDposViewPageD);
