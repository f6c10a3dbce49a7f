#include "src/Wapp/Viewers/Transfer/WETransferScreen.h"

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "platform/ui/NavigationController.h"
#include "plavet/Extenders/UIAlertViewExtender.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Transfer/WEConfirmationViewController.h"

void WETransferScreen::onFooterItemClicked(unsigned tag) {
    VWPanoViewController::onFooterItemClicked(tag);
    if (auto page = CurrentPage()) page->onFooterItemClicked(tag);
}

void WETransferScreen::showOverlay() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WETransferScreen::hideOverlay() {
    if (hudProgressBar_) hudProgressBar_->hide(true);
}

void WETransferScreen::close() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

void WETransferScreen::showForm() {
    setPageTo(positionOfLogicalPage(0), true);
    if (Extender::preferedLanguage() == 0) {
        if (auto page = CurrentPage()) {
            page->customize();
            MyHeaderText()->setText(page->ViewName());
        }
    }
    MyScroller()->setHidden(false);
}

void WETransferScreen::plainAlert(const std::string& key) {
    auto alert = UIAlertViewExtender::createWithBlocks();
    alert->setMessage(CELocalizedText::textForKey(key));
    alert->addButtonWithTitle(CELocalizedText::textForKey("UIAlertView.Button.OK"));
    alert->show();
}

void WETransferScreen::presentConfirmation(const OMTransactionPtr& transaction) {
    auto dialog = WEConfirmationViewController::initWithTransaction(transaction);
    dialog->setOnViewControllerClosed([transaction](const kv::ObjectPtr&, const kv::Value& result) {
        if (result["Confirmed"].asBool()) transaction->confirm();
    });
    presentModalViewController(dialog, true);
}

std::string WETransferScreen::successMessage(const OMTransaction& transaction) {
    const std::string referral = Extender::preferedLanguage() == 0
                                     ? transaction.ReferralNumber()
                                     : USString::persianizeDigitsInString(transaction.ReferralNumber());
    return CELocalizedText::textForKey("Transfer.Msg.Success") + "\n" + referral;
}
