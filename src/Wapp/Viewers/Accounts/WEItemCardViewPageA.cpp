/*
 * Page A of the card screen: it takes its name from localized text, shows a refresh item in footer
 * slot A and, on any footer click, asks the card for its balances once the screen has the secrets.
 * Answers come back through the change-event handler: settle stops listening and, for a balance
 * answer only, stops the progress and enables the item again; a completed answer repopulates the
 * page, a failed one drops unaccepted secrets and shows the error.
 */
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEItemCardViewPageA::onViewDidLoad() {
    VWInfoView::onViewDidLoad();
    setViewName(CELocalizedText::textForKey("HT.ItemCard.A"));
}

void WEItemCardViewPageA::customize() {
    if (auto screen = this->screen()) VWBaseViewController::showItem(screen->MyFooterItemA(), "ico-load.png");
}

void WEItemCardViewPageA::onFooterItemClicked(unsigned tag) {
    (void)tag;
    auto screen = this->screen();
    if (!screen) return;
    // The page is held weakly, since the security dialog may close after the page is gone.
    screen->withSecrets([weak = kv::weakSelf(this)] {
        if (auto page = weak.lock()) page->askBalance();
    });
}

void WEItemCardViewPageA::askBalance() {
    auto card = Corn();
    if (!card) return;
    // The page registers itself as the handler of this change; the footer item stays disabled
    // until settle, so no second request starts while one runs.
    card->changeWithVerb(OMVerbs::Balance, {}, kv::sharedSelf(this));
    if (auto screen = this->screen()) {
        screen->showProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(false);
    }
}

bool WEItemCardViewPageA::settle(const std::string& verb) {
    // The page stops listening on the first event it gets, whatever its verb, before the verb is
    // checked.
    if (auto card = Corn()) card->excludeChangeEventHandler(kv::sharedSelf(this));
    if (verb != OMVerbs::Balance) return false;
    if (auto screen = this->screen()) {
        screen->hideProgress();
        if (screen->MyFooterItemA()) screen->MyFooterItemA()->setEnabled(true);
    }
    return true;
}

void WEItemCardViewPageA::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) {
    (void)sender;
    if (args && settle(args->Verb())) populate();
}

void WEItemCardViewPageA::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    (void)sender;
    if (!args || !settle(args->Verb())) return;
    // Secrets are dropped before the alert, so the next click asks for them again.
    if (auto screen = this->screen()) screen->dropUnacceptedSecrets();
    WEErrorAlert::show(args->Exception(), WAErrorContextCommon);
}

KV_UI_REGISTER_CLASS(WEItemCardViewPageA);
