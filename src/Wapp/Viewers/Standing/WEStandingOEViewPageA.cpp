/*
 * Shows a standing order's details and runs the refresh for the whole screen. A refresh click
 * sends the "detail" verb on the order with this page as the handler. It then starts the
 * indicator, disables the refresh item and puts page B into its loading state. onChangeCompleted
 * and onChangeException both go through endRequest, which removes the handler and undoes the
 * indicator and the button. They then move page B to success or failure with the order's stored
 * executions.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageA.h"

#include "platform/ui/ClassRegistry.h"
#include "src/Core/Data/DTChangeExceptionEventArgs.h"
#include "src/Core/Data/DTEntity.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

void WEStandingOEViewPageA::customize() {
    if (auto s = screen()) VWBaseViewController::showItem(s->MyFooterItemA(), "ico-load.png");
}

void WEStandingOEViewPageA::onViewWillAppear(bool animated) {
    VWInfoView::onViewWillAppear(animated);
    setViewName(CELocalizedText::textForKey("ViewName.StandingOrder.Item"));
}

void WEStandingOEViewPageA::onFooterItemClicked(unsigned tag) {
    auto s = screen();
    auto order = Corn();
    // Only the refresh tag acts, and only while both the screen and the order exist; every other
    // tag is ignored here.
    if (tag != VWBaseViewController::kFooterItemRefresh || !s || !order) return;
    // The handler stays registered on the order until endRequest removes it in either answer.
    order->changeWithVerb(OMVerbs::Detail, {}, kv::sharedSelf(this));
    if (s->MyActivityIndicator()) s->MyActivityIndicator()->startAnimating();
    if (s->MyFooterItemA()) s->MyFooterItemA()->setEnabled(false);
    if (s->ViewPageB()) s->ViewPageB()->setStateOnLoadingWithMessage();
}

void WEStandingOEViewPageA::endRequest() {
    if (auto order = Corn()) order->excludeChangeEventHandler(kv::sharedSelf(this));
    auto s = screen();
    if (!s) return;
    if (s->MyActivityIndicator()) s->MyActivityIndicator()->stopAnimating();
    if (s->MyFooterItemA()) s->MyFooterItemA()->setEnabled(true);
}

void WEStandingOEViewPageA::onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr&) {
    // The details are repopulated before page B receives the executions that the answer stored on
    // the order.
    populate();
    endRequest();
    auto s = screen();
    if (s && s->ViewPageB())
        s->ViewPageB()->setStateOnSuccessWithEntities(WEStandingOEViewPageB::executionsOf(s->Corn()));
}

void WEStandingOEViewPageA::onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) {
    endRequest();
    auto s = screen();
    if (s && s->ViewPageB())
        s->ViewPageB()->setStateOnFailureWithMessage("", WEStandingOEViewPageB::executionsOf(s->Corn()).empty());
    // The alert is shown only when the arguments carry an exception.
    if (const auto& exception = args->Exception()) WEErrorAlert::show(exception, WAErrorContextCommon);
}

KV_UI_REGISTER_CLASS(WEStandingOEViewPageA);
