/*
 * Hosts the periodic-report form for one deposit and sends its request. The page builds an
 * OMPeriodic and hands it to proceedWithPeriodic, which keeps it and runs an asynchronous exchange
 * with this controller as subscriber. On success the kept report is added to the periodic
 * repository, and an alert closes the form once dismissed; on failure an error alert is shown.
 * Both paths close by calling the closure with no value and popping the app's navigation
 * controller.
 */
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewController.h"

#include <optional>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Log.h"
#include "plavet/Extenders/ProgressOverlayExtender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMPeriodicRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWLayoutName.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewPage.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAWapp.h"

std::shared_ptr<WEPeriodicViewController> WEPeriodicViewController::initWithDeposit(const OMDepositPtr& deposit) {
    auto screen = std::make_shared<WEPeriodicViewController>();
    screen->deposit_ = deposit;
    // The page shows the overlay on add, and both exchange callbacks hide it.
    screen->hudProgressBar_ = ProgressOverlayExtender::showWithView(
        screen->view(), CELocalizedText::textForKey("Dlg.Transfer.WaitingMessage"));
    return screen;
}

void WEPeriodicViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WEPeriodicViewPage>("WEPeriodicViewPage");
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    page->ctor();
}

void WEPeriodicViewController::viewWillAppear(bool animated) {
    VWFormViewController::viewWillAppear(animated);
    if (MyHeaderText()) MyHeaderText()->setText(CELocalizedText::textForKey("HT.PeriodicAdd"));
}

void WEPeriodicViewController::onHeaderItemClicked(unsigned tag) {
    (void)tag;
    // Every header item, whatever its tag, pops through the app's navigation controller without
    // calling the closure.
    if (auto navigation = WAWapp::Current()->NavigationController()) navigation->popViewControllerAnimated(true);
}

void WEPeriodicViewController::proceedWithPeriodic(const std::shared_ptr<OMPeriodic>& periodic) {
    // Kept because the success callback stores this object; the exchange answer itself is not
    // read.
    corn_ = periodic;
    auto request = EXRequestFactory::buildAddPeriodicRequestForPeroidic(periodic->periodicArgs());
    std::shared_ptr<EXExchangeSubscriber> subscriber = kv::sharedSelf(this);
    EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, subscriber));
}

void WEPeriodicViewController::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>& success) {
    (void)success;
    if (hudProgressBar_) hudProgressBar_->hide(true);
    auto repository = OMPeriodicRepository::Current();
    repository->add(corn_);
    // Debug only: the repository's size after the add.
    kv::logDebug("addd = " + std::to_string(repository->count()));
    auto done = UIAlertViewExtender::createWithBlocks();
    done->setMessage(CELocalizedText::textForKey("MsgBox.Periodic.Success"));
    done->addButtonWithTitle(CELocalizedText::textForKey("MsgBox.Success"));
    // The alert keeps the form alive until the customer dismisses it.
    auto self = kv::sharedSelf(this);
    done->setOnDismissed([self](int) {
        // The closure gets an empty value, so the caller learns only that a report was added.
        if (self->OnViewControllerClosed()) self->OnViewControllerClosed()(self, kv::Value());
        if (auto navigation = WAWapp::Current()->NavigationController()) navigation->popViewControllerAnimated(true);
    });
    done->show();
}

void WEPeriodicViewController::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // Without an answer the report may be ordered: the form goes back to the
    // list, where a refresh shows whether it is there, instead of staying
    // ready to order it again.
    auto self = kv::sharedSelf(this);
    // A missing failure passes a null error on to the alert.
    WEErrorAlert::showForChange(
        failure ? failure->Error() : nullptr, "MsgBox.Periodic.Unknown",
        [](const kv::ExceptionPtr& e) {
            // Builds the alert text from the exception in the periodicadd context, given the
            // generic failure text as well.
            return WAErrorMessageBuilder::buildWithAnyContextIn({"periodicadd"}, std::nullopt, e,
                                                                CELocalizedText::textForKey("MsgBox.Periodic.Failure"));
        },
        [self] {
            // Same closing as after a success: an empty value to the closure, then the pop.
            if (self->OnViewControllerClosed()) self->OnViewControllerClosed()(self, kv::Value());
            if (auto navigation = WAWapp::Current()->NavigationController())
                navigation->popViewControllerAnimated(true);
        });
}
