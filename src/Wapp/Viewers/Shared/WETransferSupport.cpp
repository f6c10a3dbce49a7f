/*
 * Shared steps of the transfer screens: one-button alerts for a refused check, a check that
 * refuses a zero amount, a modal confirmation dialog, the success alert and the question whether
 * to keep a typed target. Each alert is built, filled with localized text and shown at once.
 * Callbacks handed in run only later, from the close of the alert or dialog.
 */
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Log.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"

void WETransferSupport::plainAlert(const std::string& key) {
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey(key));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
    alert->show();
}

std::optional<kv::Decimal> WETransferSupport::nonZeroAmount(const GTAmountCurrency& field) {
    const kv::Decimal amount = field.Amount();
    // Only an amount equal to zero is refused and a negative amount is returned as it is; for
    // example, 0 shows "Transfer.Amount.Invalid" and yields nullopt.
    if (amount == kv::Decimal(0)) {
        plainAlert("Transfer.Amount.Invalid");
        return std::nullopt;
    }
    return amount;
}

void WETransferSupport::presentConfirmation(kv::ui::ViewController& screen, const OMTransactionPtr& transaction) {
    auto dialog = WEConfirmationViewController::initWithTransaction(transaction);
    // The handler keeps its own copy of the transaction pointer. confirm runs only when the dialog
    // closes with "Confirmed" true, so any other close leaves the transaction unconfirmed.
    dialog->setOnViewControllerClosed([transaction](const kv::ObjectPtr&, const kv::Value& result) {
        if (result["Confirmed"].asBool()) transaction->confirm();
    });
    screen.presentModalViewController(dialog, true);
}

std::string WETransferSupport::successMessage(const OMTransaction& transaction) {
    // The referral number keeps ASCII digits in the English interface and gets Persian digits
    // otherwise.
    const std::string referral = Extender::isEnglishInterface()
                                     ? transaction.ReferralNumber()
                                     : USString::persianizeDigitsInString(transaction.ReferralNumber());
    // A standing order moves no money yet: its text says the order is set up.
    const char* key =
        transaction.Type() == TransactionType::TransferSOT ? "Transfer.Msg.Success.SOT" : "Transfer.Msg.Success";
    return CELocalizedText::textForKey(key) + "\n" + referral;
}

void WETransferSupport::showSuccess(const OMTransaction& transaction, std::function<void()> dismissed) {
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(successMessage(transaction));
    alert->addButtonWithTitle(CELocalizedText::textForKey("Dlg.Transfer.OK"));
    // `dismissed` is moved into the handler and called with no check, so the caller must pass a
    // callable; the button index is ignored.
    alert->setOnDismissed([dismissed = std::move(dismissed)](int) { dismissed(); });
    alert->show();
}

void WETransferSupport::askToKeep(std::function<void(bool keep)> answered) {
    // Both buttons hold a copy of `answered`: Yes passes true and No passes false.
    UIAlertViewExtender::askYesNo(
        CELocalizedText::textForKey("Transfer.Msg.Success.DposNew"), [answered] { answered(true); },
        [answered] { answered(false); });
}
