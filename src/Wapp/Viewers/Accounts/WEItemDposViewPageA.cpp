/*
 * Runs the details page's two server requests, IBAN and balance, through one path. ask shows
 * progress, disables the footer, sets loading_ and asks the deposit, with the page as handler.
 * Each callback removes the handler and, for those two verbs only, settles the page: on success it
 * repopulates the rows first, on failure it shows an alert after settling.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

namespace {

// Answers for any other verb leave the page's loading state as it is.
bool isOwnVerb(const std::string& verb) { return verb == OMVerbs::Iban || verb == OMVerbs::Balance; }

}  // namespace

void WEItemDposViewPageA::onViewDidLoad() {
    VWInfoView::onViewDidLoad();
    setViewName(CELocalizedText::textForKey("HT.ItemDpos.A"));
    auto deposit = Corn();
    // The IBAN is asked for on load only when the deposit has none stored.
    if (deposit && deposit->IBAN().empty()) ask(OMVerbs::Iban);
}

void WEItemDposViewPageA::customize() {
    auto screen = this->screen();
    if (!screen) return;
    VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
    // A page customized again while a request runs keeps the footer disabled.
    if (loading_ && screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(false);
}

void WEItemDposViewPageA::onFooterItemClicked(unsigned tag) {
    (void)tag;  // footer A is the page's only button
    ask(OMVerbs::Balance);
}

void WEItemDposViewPageA::ask(const std::string& verb) {
    auto deposit = Corn();
    // With no deposit nothing is shown and loading_ stays false.
    if (!deposit) return;
    if (auto screen = this->screen()) {
        screen->showProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(false);
    }
    loading_ = true;
    deposit->changeWithVerb(verb, {}, kv::sharedSelf(this));
}

void WEItemDposViewPageA::settle() {
    loading_ = false;
    if (auto screen = this->screen()) {
        screen->hideProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(true);
    }
}

void WEItemDposViewPageA::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    // Removed before the verb check, so every answer ends this page's registration.
    if (auto deposit = Corn()) deposit->excludeChangeEventHandler(kv::sharedSelf(this));
    if (!args || !isOwnVerb(args->Verb())) return;
    // Rows are repopulated before settle turns the footer back on.
    populate();
    settle();
}

void WEItemDposViewPageA::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    if (auto deposit = Corn()) deposit->excludeChangeEventHandler(kv::sharedSelf(this));
    if (!args || !isOwnVerb(args->Verb())) return;
    settle();
    WEErrorAlert::show(args->Exception(), WAErrorContextCommon);
}

KV_UI_REGISTER_CLASS(WEItemDposViewPageA);
