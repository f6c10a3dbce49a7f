/*
 * Drives the IBAN transfers, RTGS and ACH. The factories preset the source, and viewDidLoad loads
 * the form page with its one limit page. startTransfer validates the form and screens the typed
 * names. It then builds a transaction with the target deposit and amount, and passes the names and
 * the IBAN as arguments. A first-phase error shows a common message. A refused second phase shows
 * the subclass's message and offers a way back to the start. Success shows a message and then
 * closes the screen.
 */
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"

#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Wapp/Viewers/Shared/WEErrorAlert.h"
#include "src/Wapp/Viewers/Shared/WETransferSupport.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"

// The source may be null; the form then needs the user to pick one.
std::shared_ptr<WETransferRTGViewController> WETransferRTGViewController::initWithSource(OMDepositPtr source) {
    auto screen = std::make_shared<WETransferRTGViewController>();
    screen->source_ = std::move(source);
    return screen;
}

std::shared_ptr<WETransferACHViewController> WETransferACHViewController::initWithSource(OMDepositPtr source) {
    auto screen = std::make_shared<WETransferACHViewController>();
    screen->source_ = std::move(source);
    return screen;
}

std::string WETransferRTGViewController::confirmFailureText(const kv::ExceptionPtr& error) const {
    // Unlike ACH, RTGS passes no extra localized text to the builder.
    return WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferRTG, std::nullopt, error);
}

std::string WETransferACHViewController::confirmFailureText(const kv::ExceptionPtr& error) const {
    return WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferACH, std::nullopt, error,
                                                   CELocalizedText::textForKey("Transfer.Msg.Failure"));
}

void WETransferIBANViewController::viewDidLoad() {
    WETransferScreen::viewDidLoad();
    LimitPages limits;
    // The form layout is loaded together with the one limit-page class named, which is placed into
    // limits. On failure pageA_ is null and pageB_ stays null.
    pageA_ = loadPages<WETransferIBANViewPageA>(layoutName(), {limitPageClass()}, limits);
    if (!pageA_) return;
    // The first and only element belongs to the single class passed in.
    pageB_ = limits[0];
}

void WETransferIBANViewController::startTransfer() {
    // validate runs the validators the form pages included, in their order.
    if (!pageA_ || !validate()) return;
    // The names are free text: the command escapes them, spaces and all, but
    // a direction control would show the confirmed name as another.
    if (!WAHelper::acceptsAsText(pageA_->typedNames())) return;
    // The name arguments start the command's dictionary; the IBAN is added to it later.
    kv::Dictionary args = pageA_->nameArguments();
    const auto amount = WETransferSupport::nonZeroAmount(*pageA_->txtAmount);
    // When no amount comes back, the transaction is never created.
    if (!amount) return;
    auto transaction = newTransaction(transactionType());
    const std::string iban = pageA_->txtTarget->IBAN();
    // The IBAN is the lookup sign, so a deposit already known under it is reused.
    OMDepositPtr target = OMDepositRepository::Current()->getBySign(iban);
    if (!target) {
        // Stored with the transfer once it is confirmed.
        target = OMDeposit::newWithNumberAndOwnership(iban, AccountOwnershipTarget);
        target->setDepositType(DepositTypeUnknown);
        target->setIBAN(iban);
    }
    transaction->setTarget(target);
    transaction->setAmount(*amount);
    // The IBAN also goes into the arguments, besides being on the target deposit.
    args[OMTransferArgs::IBAN] = kv::Value(iban);
    executeUnlessDeclined(transaction, args);
}

void WETransferIBANViewController::onCommandException(const OMTransactionPtr&, const kv::ExceptionPtr& error) {
    hideOverlay();
    if (!error) return;
    // Every first-phase failure is worded in the common context, with the localized failure text
    // added.
    WEErrorAlert::show(error, [](const kv::ExceptionPtr& e) {
        return WAErrorMessageBuilder::buildWithContext(WAErrorContextCommon, std::nullopt, e,
                                                       CELocalizedText::textForKey("Transfer.Msg.Failure"));
    });
}

void WETransferIBANViewController::onConfirmException(const OMTransactionPtr& transaction,
                                                      const kv::ExceptionPtr& error) {
    hideOverlay();
    if (!error) return;
    WEErrorAlert::showForConfirmation(
        error, [this](const kv::ExceptionPtr& e) { return confirmFailureText(e); },
        [weak = weakSelf(this)] {
            if (auto self = weak.lock()) self->backToStart(self->pageA_ ? self->pageA_->txtAmount : nullptr);
        });
}

void WETransferIBANViewController::onConfirmCompleted(const OMTransactionPtr& transaction) {
    hideOverlay();
    auto weak = weakSelf(this);
    // The close runs only if the screen still exists when the success message's callback fires.
    WETransferSupport::showSuccess(*transaction, [weak] {
        if (auto self = weak.lock()) self->close();
    });
}
