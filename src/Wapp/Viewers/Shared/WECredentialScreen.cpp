/*
 * Drives a secret change for the concrete credential forms. change runs the page's validators,
 * refuses command separators and a new value equal to the current one, shows the progress overlay
 * and hands the values to the form's proceed. send queues a request on the current session with
 * this screen as subscriber, and notSent abandons the change with an alert. Every exchange
 * callback first hides the overlay. Success and failure then pass the values still on the page to
 * the form's hooks before alerting.
 */
#include "src/Wapp/Viewers/Shared/WECredentialScreen.h"

#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXExchangeTask.h"
#include "src/Core/Exchange/EXExchangeTaskAvecFailure.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WECredentialViewPage.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"

void WECredentialScreen::change() {
    auto page = this->page();
    // A missing page or field, or failing validators, ends the tap with nothing sent.
    if (!page || !page->OldField() || !page->NewField() || !validate()) return;
    // An absent value reads as the empty string.
    const std::string oldValue = page->OldField()->Value().value_or("");
    const std::string newValue = page->NewField()->Value().value_or("");
    // The repeated value equals the new one once the validators passed.
    if (!WAHelper::acceptsAsCommandValues({{CELocalizedText::textForKey(Kind().placeholderKeys[0]), oldValue},
                                           {CELocalizedText::textForKey(Kind().placeholderKeys[1]), newValue}}))
        return;
    // For example, current 1234 and new 1234 bring up the same-value alert, and no request is
    // made.
    if (oldValue == newValue) {
        auto same = UIAlertViewExtender::createWithBlocks();
        same->setMessage(CELocalizedText::textForKey(Kind().sameValueKey));
        same->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
        same->show();
        return;
    }
    // The overlay is shown only once a request is about to be built; notSent and each exchange
    // callback hide it again.
    if (hudProgressBar_) hudProgressBar_->show(true);
    proceed(oldValue, newValue);
}

void WECredentialScreen::send(const EXRequestPtr& request) {
    // With this screen as subscriber, the answer arrives in exchangeAvecSuccess,
    // exchangeAvecFailure or exchangeAbandoned.
    EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, sharedSelf(this)));
}

void WECredentialScreen::notSent(const std::string& messageKey) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey(messageKey))->show();
}

void WECredentialScreen::exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>&) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // The values are read from the page when the answer arrives, so changed sees what the fields
    // hold at that moment.
    if (auto page = this->page(); page && page->OldField() && page->NewField())
        changed(page->OldField()->Value().value_or(""), page->NewField()->Value().value_or(""));
    auto done = UIAlertViewExtender::createWithBlocks();
    done->setMessage(CELocalizedText::textForKey(Kind().successKey));
    done->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    auto weak = weakSelf(this);
    // The handler holds the screen weakly: if the screen is already gone, dismissing pops nothing.
    done->setOnDismissed([weak](int) {
        auto screen = weak.lock();
        if (auto nav = screen ? screen->navigationController() : nullptr) nav->popViewControllerAnimated(true);
    });
    done->show();
}

void WECredentialScreen::exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>& failure) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    const auto error = failure ? failure->Error() : nullptr;
    if (auto page = this->page(); page && page->OldField() && page->NewField()) {
        const auto oldValue = page->OldField()->Value().value_or("");
        const auto newValue = page->NewField()->Value().value_or("");
        // The lost-answer test and the refusal test are separate, and each one that matches runs
        // its own hook.
        if (EXExchangeClient::isAnswerLost(error)) changeUnknown(oldValue, newValue);
        if (EXSession::isRefusal(error)) changeRefused(oldValue, newValue);
    }
    auto weak = weakSelf(this);
    // A lost answer shows unknownKey's text and pops the form once the alert is closed. Any other
    // failure shows the builder's text for the kind's contexts and failure key, and the form stays
    // open with what was typed.
    WEErrorAlert::showForChange(
        error, unknownKey(),
        [this](const kv::ExceptionPtr& e) {
            return WAErrorMessageBuilder::buildWithAnyContextIn(Kind().errorContexts, std::nullopt, e,
                                                                CELocalizedText::textForKey(Kind().failureKey));
        },
        [weak] {
            auto screen = weak.lock();
            if (auto nav = screen ? screen->navigationController() : nullptr) nav->popViewControllerAnimated(true);
        });
}

void WECredentialScreen::exchangeAbandoned(const std::shared_ptr<EXExchangeTask>&) {
    // An abandoned exchange only removes the overlay: no alert is shown, and the form keeps what
    // was typed.
    if (hudProgressBar_) hudProgressBar_->hide(true);
}
