/*
 * Runs a card transfer from the form to its result. startTransfer checks the form, the target's
 * kind and the amount. It then asks WEBeforeSending about an earlier transfer of unknown outcome,
 * using a transaction that nobody listens to. withSecrets either goes on at once or first asks for
 * the card's secrets, and go executes a transaction that reports to this screen. The handler
 * callbacks show and hide the overlay that the page stored here and present the confirmation
 * between the two phases. After a confirmed transfer they offer to keep a newly typed target, then
 * close.
 */
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"

#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEBeforeSending.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

// The source is set before the view loads, so the page's ctor can fill the source button and
// currency from it.
std::shared_ptr<WECardTransferViewController> WECardTransferViewController::initWithSource(OMCardPtr source) {
    auto screen = std::make_shared<WECardTransferViewController>();
    screen->source_ = std::move(source);
    return screen;
}

void WECardTransferViewController::viewDidLoad() {
    VWFormViewController::viewDidLoad();
    auto page = loadViewPage<WECardTransferViewPage>("WECardTransferViewPage");
    if (!page) return;
    showItem(MyHeaderItemA(), "ico-back.png");
    showItem(MyFooterItemD(), "ico_about.png");
    page->ctor();
}

void WECardTransferViewController::viewDidAppear(bool animated) {
    VWFormViewController::viewDidAppear(animated);
    MyHeaderText()->setText(CELocalizedText::textForKey("HT.TransferCFT"));
}

void WECardTransferViewController::onHeaderItemClicked(unsigned tag) {
    VWFormViewController::onHeaderItemClicked(tag);
    // Every header tag closes the screen once the base has run.
    close();
}

void WECardTransferViewController::onFooterItemClicked(unsigned tag) {
    VWFormViewController::onFooterItemClicked(tag);
    if (tag == kFooterItemHelp) WAHelperViewController::popup("pag_transfer_card");
}

void WECardTransferViewController::close() {
    if (auto nav = navigationController()) nav->popViewControllerAnimated(true);
}

bool WECardTransferViewController::targetFitsSegment(bool cardToCard) const {
    // Cards and deposits keep their rows in tables of their own.
    const auto& kind = cardToCard ? OMCard::Table() : OMDeposit::Table();
    // Compares table identity by address. For example, card to card with a deposit target compares
    // OMDeposit::Table() with OMCard::Table() and gives false. A null target also gives false.
    return target_ && &target_->table() == &kind;
}

void WECardTransferViewController::startTransfer() {
    auto page = this->page();
    if (!page || !validate()) return;
    const bool cardToCard = page->isCardToCard();
    // A target kept from the other segment is of the wrong kind: a deposit
    // has no card number to send, and the record would point into the wrong
    // table. The customer picks one of the segment's kind.
    if (!targetFitsSegment(cardToCard)) {
        WETransferSupport::plainAlert(cardToCard ? "Transfer.Validation.Target.Card"
                                                 : "Transfer.Validation.Target.Dpos");
        return;
    }
    // Equal numbers are refused only card to card, and only when a source is set.
    if (cardToCard && source_ && source_->Number() == target_->Number()) {
        WETransferSupport::plainAlert("Transfer.Card.Error.EqualSourceTarget");
        return;
    }
    // A false result returns here without any alert from this method.
    if (!WETransferSupport::nonZeroAmount(*page->txtAmount)) return;
    if (!source_) return;
    // Refused or asked before the card's secrets: none is typed for a
    // transfer that cannot go or that the customer then declines.
    auto weak = weakSelf(this);
    // The listener-less transaction is only asked about earlier outcomes and is not executed here.
    // The weak capture keeps the callback from reviving a closed screen.
    WEBeforeSending::check(newTransaction(nullptr)->earlierUnknownOutcome(), [weak] {
        if (auto screen = weak.lock()) screen->withSecrets();
    });
}

void WECardTransferViewController::withSecrets() {
    if (!source_) return;
    if (source_->IsAccessible()) {
        go();
        return;
    }
    // The secrets typed here stay on the card in memory, for the command only.
    auto dialog = std::make_shared<DGCardSecurityViewController>(source_);
    auto weak = weakSelf(this);
    // The callback ignores the closing value and goes on only while the screen still exists.
    dialog->setOnViewControllerClosed([weak](const kv::ObjectPtr&, const kv::Value&) {
        if (auto screen = weak.lock()) screen->go();
    });
    presentModalViewController(dialog, true);
}

OMTransactionPtr WECardTransferViewController::newTransaction(const OMTransactionEventHandlerPtr& listener) {
    auto page = this->page();
    if (!page) return nullptr;
    // The segment picks the type when the transaction is built, so a switch made after a check
    // still changes the type.
    const int32_t type = page->isCardToCard() ? TransactionType::TransferCCT : TransactionType::TransferCDT;
    auto transaction = OMTransaction::initWithTransactionType(type, listener);
    transaction->setSource(source_);
    transaction->setTarget(target_);
    transaction->setAmount(page->txtAmount->Amount());
    return transaction;
}

void WECardTransferViewController::go() {
    if (!source_ || !target_) return;
    // This screen is the listener, so the On... callbacks below receive both phases.
    if (auto transaction = newTransaction(sharedSelf(this))) transaction->execute();
}

std::string WECardTransferViewController::failureText(const kv::ExceptionPtr& error) {
    // The card context is tried before the common one, with the general failure text as fallback.
    return WAErrorMessageBuilder::buildWithAnyContextIn({WAErrorContextCard, WAErrorContextCommon}, std::nullopt, error,
                                                        CELocalizedText::textForKey("Transfer.Msg.Failure"));
}

void WECardTransferViewController::onCommandStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WECardTransferViewController::onConfirmStarted() {
    if (hudProgressBar_) hudProgressBar_->show(true);
}

void WECardTransferViewController::onCommandCompleted(const OMTransactionPtr& transaction) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // The overlay is hidden before the confirmation that leads into the second phase is presented.
    WETransferSupport::presentConfirmation(*this, transaction);
}

void WECardTransferViewController::onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    // A null error only hides the overlay.
    if (error) WEErrorAlert::show(error, &failureText);
}

void WECardTransferViewController::onConfirmException(const OMTransactionPtr& transaction,
                                                      const kv::ExceptionPtr& error) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    if (!error) return;
    // The form is where the transfer started: its amount cleared, nothing stands ready.
    WEErrorAlert::showForConfirmation(error, &failureText, [weak = weakSelf(this)] {
        auto self = weak.lock();
        auto page = self ? self->page() : nullptr;
        if (page && page->txtAmount) page->txtAmount->clear();
    });
}

void WECardTransferViewController::onConfirmCompleted(const OMTransactionPtr& transaction) {
    if (hudProgressBar_) hudProgressBar_->hide(true);
    auto self = sharedSelf(this);
    auto target = transaction->TargetAccount();
    WETransferSupport::showSuccess(*transaction, [self, target] {
        // Only a target marked AccountOwnershipTarget, as targetTyped creates for an unknown
        // number, brings the keep question. Any other target closes the screen at once.
        if (target && target->Ownership() == AccountOwnershipTarget) {
            self->askToKeep(target);
        } else {
            self->close();
        }
    });
}

void WECardTransferViewController::askToKeep(const std::shared_ptr<OMAccount>& target) {
    auto self = sharedSelf(this);
    WETransferSupport::askToKeep([self, target](bool keep) {
        if (keep) {
            // A kept target is marked as added and saved. The screen closes whatever the answer.
            target->setOwnership(AccountOwnershipOtherAdded);
            target->saveChanges();
        }
        self->close();
    });
}
