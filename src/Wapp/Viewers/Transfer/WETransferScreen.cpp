/*
 * Shared machinery of the transfer screens: building the paged form and limit pages, returning to
 * the form, the overlay around each phase, and the handoff to the confirmation dialog. limitPages
 * makes one page per class name. installPages rejects a null form or any null limit page before
 * anything is added; otherwise it adds the pages in order, hides the scroller, shows the back item
 * and builds each page. The scroller stays hidden until showForm runs on viewDidAppear. The screen
 * is each transaction's event handler, so phase starts and completions come back here.
 */
#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Log.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"

WETransferScreen::LimitPages WETransferScreen::limitPages(std::initializer_list<const char*> classNames) {
    LimitPages pages;
    for (const char* className : classNames) {
        // There is one entry per name, in the same order; installPages rejects any entry that is
        // null.
        pages.push_back(VWInfoView::newInstanceFromClassName<WETransferConstraintsViewPage>(className));
    }
    return pages;
}

bool WETransferScreen::installPages(const std::shared_ptr<VWFormView>& form, const LimitPages& limits,
                                    const char* layoutName) {
    // A missing form is logged where it is loaded.
    if (!form) return false;
    for (const auto& page : limits) {
        if (page) continue;
        kv::logError(std::string(layoutName) + ": limit page missing");
        // The first missing page stops the install, and no page is added.
        return false;
    }
    std::vector<std::shared_ptr<VWBaseView>> pages{form};
    pages.insert(pages.end(), limits.begin(), limits.end());
    // Pages are added before any ctor runs, and the form's ctor runs before the limit pages'.
    addViewPages(pages);
    // It stays hidden until showForm shows it again.
    MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
    form->ctor();
    for (const auto& page : limits) page->ctor();
    return true;
}

void WETransferScreen::viewDidAppear(bool animated) {
    VWPanoViewController::viewDidAppear(animated);
    showForm();
}

void WETransferScreen::onHeaderItemClicked(unsigned tag) {
    VWPanoViewController::onHeaderItemClicked(tag);
    // Any header item closes the screen, after the base's own handling.
    close();
}

void WETransferScreen::onFooterItemClicked(unsigned tag) {
    VWPanoViewController::onFooterItemClicked(tag);
    // The tap goes to whichever page is showing, so each form handles its own footer.
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}

OMTransactionPtr WETransferScreen::newTransaction(int32_t type) {
    // The screen is passed as the transaction's event handler, so the phase callbacks below reach
    // it.
    auto transaction = OMTransaction::initWithTransactionType(type, sharedSelf(this));
    transaction->setSource(source_);
    return transaction;
}

void WETransferScreen::showOverlay() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WETransferScreen::hideOverlay() {
    if (hudProgressBar_) hudProgressBar_->hide(true);
}

void WETransferScreen::close() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WETransferScreen::showForm() {
    // The form is the first listed page; the position is -1 when no page is listed.
    const int form = ListedPages().empty() ? -1 : positionOfPage(ListedPages().front());
    setPageTo(form, true);
    // In the first position the form shows already; no page change decorates it.
    if (form == 0) {
        if (auto page = CurrentPage()) {
            page->customize();
            MyHeaderText()->setText(page->ViewName());
        }
    }
    MyScroller()->setHidden(false);
}

void WETransferScreen::backToStart(const std::shared_ptr<GTAmountCurrency>& amount) {
    if (amount) amount->clear();
    showForm();
}

void WETransferScreen::executeUnlessDeclined(const OMTransactionPtr& transaction, const kv::Dictionary& args) {
    // The closure holds its own copies of the transaction pointer and the arguments, so both
    // outlive this call.
    WEBeforeSending::check(transaction->earlierUnknownOutcome(), [transaction, args] { transaction->execute(args); });
}

void WETransferScreen::onCommandStarted() { showOverlay(); }

void WETransferScreen::onConfirmStarted() { showOverlay(); }

void WETransferScreen::onCommandCompleted(const OMTransactionPtr& transaction) {
    hideOverlay();
    // Between the phases the overlay goes off and the confirmation dialog is presented for this
    // transaction.
    WETransferSupport::presentConfirmation(*this, transaction);
}
