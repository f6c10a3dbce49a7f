/*
 * Runs the bill payment form as the payment's event handler. payBill builds the payment from the
 * two ids and the chosen card and, after the earlier-outcome check, sends it with the card's
 * secrets. Each started callback shows the overlay the page created, and each outcome hides it. A
 * finished first phase opens the confirmation dialog, whose confirmed close starts the second
 * phase. A finished second phase shows the referral number and leaves the screen, and a failed
 * second phase also clears the payment id.
 */
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"

#include "halvik/Core/USString.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentSupport.h"
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAWapp.h"

void WVBillingsViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WVBillingsViewPage>("WVBillingsViewPage");
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    showItem(MyFooterItemD(), "ico_about.png");
    // The page's ctor looks up this screen to give it the overlay and the validators.
    page->ctor();
}

void WVBillingsViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.Billing"));
}

void WVBillingsViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    // Every header tap goes back; the back icon is the header item shown here.
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WVBillingsViewController::onFooterItemClicked(unsigned tag) {
    VWFormViewController::onFooterItemClicked(tag);
    if (tag == kFooterItemHelp) WAHelperViewController::popup("pag_billing");
}

void WVBillingsViewController::chooseCard() {
    auto chooser = WVPaymentSupport::cardChooser();
    auto weak = weakSelf(this);
    // The screen is held weakly so that the open chooser does not keep it alive.
    chooser->setOnItemSelected([weak](const CETitleValuePtr& item) {
        auto screen = weak.lock();
        if (!screen) return;
        auto card = item ? item->Value().objectAs<OMCard>() : nullptr;
        // An item without a card only warns; the earlier choice stays.
        if (!card) {
            UIAlertViewExtender::initWithMessage(CELocalizedText::textForKey("Payment.CardNotExists"))->show();
            return;
        }
        screen->card_ = card;
        // payBill reads the card back from this button's item, not from card_.
        if (auto page = screen->page()) page->btnSource->setCoeur(item);
    });
    WVPaymentSupport::presentModally(chooser, selfController());
}

void WVBillingsViewController::payBill() {
    // Ends any editing in progress before the fields are validated and read.
    if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
    auto page = this->page();
    if (!page || !validate()) return;
    auto item = page->btnSource->Coeur();
    auto card = item ? item->Value().objectAs<OMCard>() : nullptr;
    // No card on the button means nothing is sent.
    if (!card) return;
    // The payment holds the screen until it is over; the screen keeps no hold on it.
    auto payment = OMBillPayment::initWithBillingId(page->txtBillingId->Value().value_or(""),
                                                    page->txtPaymentId->Value().value_or(""), sharedSelf(this));
    payment->setCard(card);
    // Refused or asked before the card's secrets: none is typed for a
    // payment that cannot go or that the customer then declines.
    auto weak = weakSelf(this);
    // The payment is captured by value so it outlives this call; the send goes ahead only when the
    // check runs the callback and the screen still exists.
    WEBeforeSending::check(payment->earlierUnknownOutcome(), [weak, payment] {
        if (auto screen = weak.lock()) WVPaymentSupport::executeWithSecrets(payment, screen->selfController());
    });
}

void WVBillingsViewController::onCommandStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WVBillingsViewController::onConfirmStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WVBillingsViewController::onCommandCompleted(const std::shared_ptr<OMBillPayment>& payment) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    auto dialog = WVConfirmsViewController::initWithBillPayment(payment);
    // The dialog's close handler keeps the payment alive. Only a dictionary result with Confirmed
    // true starts the second phase; any other close leaves the payment unconfirmed.
    dialog->setOnViewControllerClosed([payment](const kv::ObjectPtr&, const kv::Value& result) {
        if (result.isDictionary() && result["Confirmed"].asBool()) payment->confirm();
    });
    WVPaymentSupport::presentModally(dialog, selfController());
}

void WVBillingsViewController::backToStart() {
    // The payment id carries the bill's amount: cleared, nothing stands ready.
    auto page = this->page();
    if (page && page->txtPaymentId) page->txtPaymentId->TextCoeur()->setText("");
}

void WVBillingsViewController::onCommandException(const std::shared_ptr<OMBillPayment>&,
                                                  const kv::ExceptionPtr& error) {
    showFailure(error);
}

void WVBillingsViewController::onConfirmException(const std::shared_ptr<OMBillPayment>& payment,
                                                  const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // Passes the text builder and a callback that, when run, clears the payment id if the screen
    // still exists.
    WEErrorAlert::showForConfirmation(error, &failureText, [weak = weakSelf(this)] {
        if (auto screen = weak.lock()) screen->backToStart();
    });
}

void WVBillingsViewController::showFailure(const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    WEErrorAlert::show(error, &failureText);
}

// Builds the message in the bill-payment context, with the localized general failure text passed
// along.
std::string WVBillingsViewController::failureText(const kv::ExceptionPtr& error) {
    return WAErrorMessageBuilder::buildWithContext(WAErrorContextBillPayment, std::nullopt, error,
                                                   CELocalizedText::textForKey("Payment.Msg.Failure"));
}

void WVBillingsViewController::onConfirmCompleted(const std::shared_ptr<OMBillPayment>& payment) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey("Payment.Msg.Success") + "\n" +
                      USString::persianizeDigitsInString(payment->ReferralNumber()));
    alert->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    auto screen = sharedSelf(this);
    // The screen is captured strongly so it is still there to pop when the alert is dismissed.
    alert->setOnDismissed([screen](int) {
        if (auto nav = screen->navigationController()) nav->popViewControllerAnimated(true);
    });
    alert->show();
}
