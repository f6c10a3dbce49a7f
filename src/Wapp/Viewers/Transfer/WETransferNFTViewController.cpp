/*
 * Drives a deposit-to-deposit transfer. It loads the form and two limit pages, checks the form
 * before the first phase, and reacts to each phase's outcome. startTransfer runs the screen's
 * validators, a same-number check, the refusalBeforeAmount hook, and then a non-zero amount check.
 * Only after all of these does it build a transaction from source_, target_ and the amount and
 * pass it to executeUnlessDeclined. Failures hide the overlay and show an alert whose text comes
 * from the overridable failureText. After a confirmed transfer, a target typed by number can be
 * kept as an added deposit if the customer agrees.
 */
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"

#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"
#include "src/Wapp/WAErrorMessageBuilder.h"

// Only the source is set here; target_ arrives later from the form page through setTarget.
std::shared_ptr<WETransferNFTViewController> WETransferNFTViewController::initWithSource(OMDepositPtr source) {
    auto screen = std::make_shared<WETransferNFTViewController>();
    screen->source_ = std::move(source);
    return screen;
}

void WETransferNFTViewController::viewDidLoad() {
    WETransferScreen::viewDidLoad();
    LimitPages limits;
    // loadFormPages is virtual, so the standing order loads its own form type here. On failure
    // pageA_ stays null and no limit page is kept.
    pageA_ = loadFormPages(limits);
    if (!pageA_) return;
    // With a form loaded, limits holds exactly one page per class name given, B then C, so both
    // indexes exist.
    pageB_ = limits[0];
    pageC_ = limits[1];
}

std::shared_ptr<WETransferNFTViewPageA> WETransferNFTViewController::loadFormPages(LimitPages& limits) {
    return loadPages<WETransferNFTViewPageA>(layoutName(), {limitPageClassB(), limitPageClassC()}, limits);
}

void WETransferNFTViewController::startTransfer() {
    // A failing validator ends the transfer before any other check runs.
    if (!validate()) return;
    // Deposit numbers are compared, not pointers, so a typed target whose number equals the
    // source's is refused too.
    if (source_ && target_ && source_->Number() == target_->Number()) {
        WETransferSupport::plainAlert("Transfer.Dpos.Error.EqualSourceTarget");
        return;
    }
    // This is a subclass hook. For the standing order, a term size or count of zero is refused
    // here, before the amount is read.
    if (auto refusal = refusalBeforeAmount()) {
        WETransferSupport::plainAlert(*refusal);
        return;
    }
    // An empty result ends the transfer without a further alert from this method.
    const auto amount = WETransferSupport::nonZeroAmount(*pageA_->txtAmount);
    if (!amount) return;
    auto transaction = newTransaction(transactionType());
    transaction->setTarget(target_);
    transaction->setAmount(*amount);
    // The extra arguments come from the hook and are empty for this screen.
    executeUnlessDeclined(transaction, transactionArguments());
}

// The error is read in the deposit-to-deposit error context, and the localized general failure
// text is passed along with it.
std::string WETransferNFTViewController::failureText(const kv::ExceptionPtr& error) const {
    return WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferNFT, std::nullopt, error,
                                                   CELocalizedText::textForKey("Transfer.Msg.Failure"));
}

// On a first-phase failure the overlay goes off; no alert is shown when no error object is given.
void WETransferNFTViewController::onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr& error) {
    hideOverlay();
    if (error) WEErrorAlert::show(error, [this](const kv::ExceptionPtr& e) { return failureText(e); });
}

// The alert's follow-up goes back to the form with its amount cleared. The screen is held weakly,
// so a screen already popped is left alone.
void WETransferNFTViewController::onConfirmException(const OMTransactionPtr& transaction,
                                                     const kv::ExceptionPtr& error) {
    hideOverlay();
    if (!error) return;
    WEErrorAlert::showForConfirmation(
        error, [this](const kv::ExceptionPtr& e) { return failureText(e); },
        [weak = weakSelf(this)] {
            if (auto self = weak.lock()) self->backToStart(self->pageA_ ? self->pageA_->txtAmount : nullptr);
        });
}

void WETransferNFTViewController::onConfirmCompleted(const OMTransactionPtr& transaction) {
    hideOverlay();
    // The deposit the money went to is the one this screen chose.
    auto target = transaction->Target() == target_ ? target_ : nullptr;
    auto self = sharedSelf(this);
    WETransferSupport::showSuccess(*transaction, [self, target] {
        // Only a target of ownership AccountOwnershipTarget is offered for keeping; targetTyped
        // gives that to a number not found in the repository.
        if (!target || target->Ownership() != AccountOwnershipTarget) {
            self->close();
            return;
        }
        WETransferSupport::askToKeep([self, target](bool keep) {
            if (keep) {
                // A kept target becomes AccountOwnershipOtherAdded with an unknown deposit type
                // and is saved. The screen closes either way, because self is held until the
                // dialog ends.
                target->setDepositType(DepositTypeUnknown);
                target->setOwnership(AccountOwnershipOtherAdded);
                target->saveChanges();
            }
            self->close();
        });
    });
}
