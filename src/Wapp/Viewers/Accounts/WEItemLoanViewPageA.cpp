/*
 * Shows the loan's details and fetches them from the server. askDetails registers the page as the
 * loan's change handler, shows progress and disables the refresh button. Both change callbacks go
 * through settle, which unregisters the page and undoes those two steps. Success refills the rows.
 * Failure clears the loan's session flag, so the controller's next viewWillAppear asks again, and
 * then shows the error.
 */
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEItemLoanViewPageA::onViewDidLoad() {
    VWInfoView::onViewDidLoad();
    setViewName(CELocalizedText::textForKey("HT.ItemLoan.A"));
}

void WEItemLoanViewPageA::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    VWBaseViewController::showItem(screen->MyFooterItemD(), "ico_about.png");
}

void WEItemLoanViewPageA::onFooterItemClicked(unsigned tag) {
    // The help and refresh tags are checked one after the other, so an unknown tag does nothing.
    if (tag == VWBaseViewController::kFooterItemHelp) WAHelperViewController::popup("pag_itemloan_a");
    if (tag == VWBaseViewController::kFooterItemRefresh) askDetails();
}

void WEItemLoanViewPageA::askDetails() {
    auto loan = Corn();
    if (!loan) return;
    // The page is passed as the handler, so the answer arrives in onChangeCompleted or
    // onChangeException below.
    loan->changeWithVerb(OMVerbs::Any, {}, kv::sharedSelf(this));
    if (auto screen = this->screen()) {
        screen->showProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(false);
    }
}

void WEItemLoanViewPageA::settle() {
    // Each request adds the page as a handler, and each answer removes it here before the screen
    // is restored.
    if (auto loan = Corn()) loan->excludeChangeEventHandler(kv::sharedSelf(this));
    if (auto screen = this->screen()) {
        screen->hideProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(true);
    }
}

void WEItemLoanViewPageA::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    (void)args;
    settle();
    // The rows are refilled only after settle, from the loan as the answer left it.
    populate();
}

void WEItemLoanViewPageA::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    settle();
    // Not loaded: the next opening asks the bank again.
    if (auto loan = Corn()) loan->setUpdatedInThisSession(false);
    if (args) WEErrorAlert::show(args->Exception(), WAErrorContextLoanDetail);
}

KV_UI_REGISTER_CLASS(WEItemLoanViewPageA);
