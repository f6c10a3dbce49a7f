/*
 * Drives one loan's screen. viewDidLoad builds the details page A (an info view with the loan
 * value provider) and the payment page B, then picks which pages to add from the loan's ownership
 * and the registry flag. The payment object reports back through the OMLoanPaymentEventHandler
 * callbacks. Each started callback shows the shared progress overlay, which page B's ctor creates
 * and hands over through setHudProgressBar, and each completed or failed callback hides it. A
 * completed command asks the customer to go ahead and confirms the payment on the first button. A
 * completed confirmation clears the amount and turns the page.
 */
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"

#include <optional>

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWInfoView.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanInfoViewValueProvider.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"

bool WEItemLoanViewController::isOwnLoan() const {
    // Without a loan the answer is false. So when viewWillAppear goes on to read corn_ after this
    // returns true, corn_ is known to be set.
    return corn_ && (corn_->Ownership() == 0 || corn_->Ownership() == 2);
}

bool WEItemLoanViewController::isPaymentAvailable() {
    const kv::Value value = CERegistry::Current()->getRegistryKeyValueForKeyName("LoanPaymentIsAvailable");
    return value.isNone() || value.asBool();
}

void WEItemLoanViewController::viewDidLoad() {
    WEItemPanoViewController::viewDidLoad();
    pageB_ = loadViewPage<WEItemLoanViewPageB>("WEItemLoanViewPages");
    providerA_ = std::make_shared<WEItemLoanInfoViewValueProvider>();
    pageA_ = VWInfoView::newInstanceFromClassNameAndCornAndFileAndValueProvider<WEItemLoanViewPageA>(
        "WEItemLoanViewPageA", corn_, "Loan", providerA_);
    // Both pages must exist. With either one missing, no page is added and B's ctor never runs, so
    // there is no overlay and no validator.
    if (!pageA_ || !pageB_) return;

    const bool available = isPaymentAvailable();
    // There are three layouts. Another person's loan gets only B. An own loan gets A then B while
    // payment is available, and A alone otherwise.
    if (!isOwnLoan()) {
        addViewPages({pageB_});
    } else if (available) {
        addViewPages({pageA_, pageB_});
    } else {
        addViewPages({pageA_});
    }
    if (MyScroller()) MyScroller()->setHidden(true);
    showItem(MyHeaderItemA(), "ico-back.png");
    // ctor runs even when B is not among the pages, because it creates the overlay the payment
    // callbacks use and registers the form's validators.
    pageB_->ctor();
    // A's refresh and help buttons are set here only when payment is unavailable.
    if (!available) pageA_->customize();
}

void WEItemLoanViewController::viewWillAppear(bool animated) {
    WEItemPanoViewController::viewWillAppear(animated);
    if (isOwnLoan()) {
        // An own loan always has A among its pages, so the screen turns to A on every appearance.
        setPageTo(positionOfPage(pageA_), true);
        // The flag is set before the request. A later appearance while the request is still
        // running therefore does not ask again, and page A clears the flag on failure.
        if (!corn_->IsUpdatedInThisSession()) {
            corn_->setUpdatedInThisSession(true);
            if (pageA_) pageA_->askDetails();
        }
    }
    showStartPage(CurrentPageIndex());
}

void WEItemLoanViewController::showOverlay(bool shown) {
    // Until page B's ctor has run there is no overlay, and showing or hiding does nothing.
    if (!hudProgressBar_) return;
    if (shown) {
        hudProgressBar_->show(true);
    } else {
        hudProgressBar_->hide(true);
    }
}

void WEItemLoanViewController::onCommandStarted() { showOverlay(true); }

void WEItemLoanViewController::onCommandCompleted(const std::shared_ptr<OMLoanPayment>& payment) {
    showOverlay(false);
    std::string message = CELocalizedText::textForKey("MsgBox.LoanPayment.CommandCompleted");
    // A payment without a loan puts an empty string in place of {0}.
    message = Extender::replace(message, "{0}", payment->Loan() ? payment->Loan()->Number() : "");
    // Loans are paid in rials; the amount reads as everywhere else.
    message = Extender::replace(message, "{1}", WAHelper::decorateAmount(payment->Amount(), nullptr));
    auto question = UIAlertViewExtender::createWithBlocks();
    question->setMessage(USString::persianizeDigitsInString(message));
    // The going-ahead answer first and the refusal after it, as every other
    // question of the app asks.
    question->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    question->addButtonWithTitle(CELocalizedText::textForKey("UIActionSheet.Button.Cancel"));
    // The alert keeps the payment until the customer answers.
    question->setOnDismissed([payment](int index) {
        // Index 0 is the OK button, the first one added. Any other answer drops the payment
        // without confirming it.
        if (index == 0) payment->confirm();
    });
    question->show();
}

void WEItemLoanViewController::onConfirmStarted() { showOverlay(true); }

void WEItemLoanViewController::onConfirmCompleted(const std::shared_ptr<OMLoanPayment>& payment) {
    showOverlay(false);
    auto done = UIAlertViewExtender::createWithBlocks();
    done->setMessage(USString::persianizeDigitsInString(Extender::replace(
        CELocalizedText::textForKey("MsgBox.LoanPayment.ConfirmCompleted"), "{0}", payment->ReferralNumber())));
    done->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    // The screen is held weakly. If it is gone when the alert closes, nothing is cleared and no
    // page is turned.
    done->setOnDismissed([weak = kv::weakSelf(this)](int) {
        auto screen = weak.lock();
        if (!screen) return;
        if (screen->pageB_ && screen->pageB_->txtAmount) screen->pageB_->txtAmount->clear();
        screen->nextPage();
    });
    done->show();
}

void WEItemLoanViewController::onCommandException(const std::shared_ptr<OMLoanPayment>& payment,
                                                  const kv::ExceptionPtr& error) {
    (void)payment;
    // showFailure hides the overlay and shows the error, with failureText building the message.
    showFailure(error);
}

void WEItemLoanViewController::onConfirmException(const std::shared_ptr<OMLoanPayment>& payment,
                                                  const kv::ExceptionPtr& error) {
    showOverlay(false);
    // The payment page is where the payment started: its amount cleared, nothing stands ready.
    WEErrorAlert::showForConfirmation(error, &failureText, [weak = kv::weakSelf(this)] {
        auto screen = weak.lock();
        if (screen && screen->pageB_ && screen->pageB_->txtAmount) screen->pageB_->txtAmount->clear();
    });
}

void WEItemLoanViewController::showFailure(const kv::ExceptionPtr& error) {
    showOverlay(false);
    WEErrorAlert::show(error, &failureText);
}

std::string WEItemLoanViewController::failureText(const kv::ExceptionPtr& error) {
    // The message is built in the loan-payment error context, with no extra value and with the
    // localized "Transaction.Failure" text passed alongside the error.
    return WAErrorMessageBuilder::buildWithContext(WAErrorContextLoanPayment, std::nullopt, error,
                                                   CELocalizedText::textForKey("Transaction.Failure"));
}
