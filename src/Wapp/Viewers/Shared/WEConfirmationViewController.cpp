/*
 * Runs the transfer confirmation dialog. It loads its page from the extended layout and sets the
 * header title from the transaction type each time it appears. On OK it checks the three codes and
 * copies them into the transaction's confirmation arguments. It then blanks the fields, dismisses
 * itself through its presenter and reports confirmation to the opener.
 */
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/WAHelper.h"

std::shared_ptr<WEConfirmationViewController> WEConfirmationViewController::initWithTransaction(
    OMTransactionPtr transaction) {
    auto dialog = std::make_shared<WEConfirmationViewController>();
    dialog->transaction_ = std::move(transaction);
    return dialog;
}

// Any type other than the four listed, CFT included, takes the CFT key.
const char* WEConfirmationViewController::titleKeyForType(int32_t type) {
    switch (type) {
        case TransactionType::TransferACH: return "HT.Confirmation.ACH";
        case TransactionType::TransferRTG: return "HT.Confirmation.RTG";
        case TransactionType::TransferNFT: return "HT.Confirmation.NFT";
        case TransactionType::TransferSOT: return "HT.Confirmation.SOT";
        default: return "HT.Confirmation.CFT";
    }
}

void WEConfirmationViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    // If the layout fails to load, the header item and page setup are skipped.
    auto page = loadViewPage<WEConfirmationViewPage>("WEConfirmationViewPageEx");
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    page->ctor();
}

void WEConfirmationViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    // Set on each appearance rather than at load. Without a transaction, the header keeps its
    // text.
    if (transaction_) MyHeaderText()->setText(CELocalizedText::textForKey(titleKeyForType(transaction_->Type())));
}

void WEConfirmationViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    // Any header item dismisses the dialog, and the opener is not told.
    dismiss();
}

void WEConfirmationViewController::confirmAndClose() {
    auto page = this->page();
    // A failed validation, a missing page or a dialog without a transaction does nothing. An empty
    // field reads as an empty string.
    if (!page || !transaction_ || !validate()) return;
    const std::string pin = page->txtSecurityCodeA->Value().value_or("");
    const std::string otp = page->txtSecurityCodeB->Value().value_or("");
    const std::string ticket = page->txtSecurityCodeC->Value().value_or("");
    // The codes travel unescaped in the confirmation command.
    if (!WAHelper::acceptsAsCommandValues({{CELocalizedText::textForKey("Confirmation.Security.Code.A"), pin},
                                           {CELocalizedText::textForKey("Confirmation.Security.Code.B"), otp},
                                           {CELocalizedText::textForKey("Confirmation.Security.Code.C"), ticket}}))
        return;
    // Without confirmation arguments the codes are stored nowhere, yet the dialog still reports
    // confirmation.
    if (auto& args = transaction_->ConfirmationArgs()) {
        args->setPIN(pin);
        args->setOTP(otp);
        args->setTicket(ticket);
    }
    // The typed codes now live in the transaction only.
    for (auto& field : {page->txtSecurityCodeA, page->txtSecurityCodeB, page->txtSecurityCodeC})
        field->TextCoeur()->setText("");
    // The dialog is dismissed before the callback runs, and the page is passed as the sender.
    dismiss();
    if (auto closed = OnViewControllerClosed()) closed(page, kv::Dictionary{{"Confirmed", kv::Value(true)}});
}

void WEConfirmationViewController::dismiss() {
    if (auto presenting = presentingViewController()) presenting->dismissModalViewControllerAnimated(true);
}
