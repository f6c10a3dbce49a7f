/*
 * Carries out a catalogue payment on the two-phase base. execute builds the preview request,
 * confirm builds the payment request, and takeOver takes each answer in. The preview answer sets
 * Amount and enables confirm. The payment answer fills in the history record and the payment's
 * reference fields, and builds the receipt and its lines in memory only. The record* overrides
 * then write the record, the receipt and the lines to their repositories through the store
 * function they are given. historyRecord makes one record, and all of these share it.
 */
#include "src/Core/ObjectModel/OMPayment.h"

#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentPreview.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/ObjectModel/OMAnswer.h"
#include "src/Core/ObjectModel/OMChangable.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMShopingElementRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"

const OMEntityTable& OMPayment::Table() {
    // Every column lives in memory only, and no repository is given.
    static const OMEntityTable table("",
                                     {
                                         OMColumns::memory<&OMPayment::Card>("Card"),
                                         OMColumns::memory<&OMPayment::PaymentProfile>("PaymentProfile"),
                                         OMColumns::memory<&OMPayment::ShopingProfile>("ShopingProfile"),
                                         OMColumns::memory<&OMPayment::Amount>("Amount"),
                                         OMColumns::memory<&OMPayment::RequestTag>("RequestTag"),
                                     },
                                     nullptr);
    return table;
}

std::shared_ptr<OMPayment> OMPayment::initWithPaymentProfile(const OMPaymentProfilePtr& profile,
                                                             OMPaymentEventHandlerPtr handler) {
    auto payment = std::make_shared<OMPayment>();
    payment->paymentProfile_ = profile;
    payment->handler_ = handler;
    return payment;
}

EXPaymentArgs OMPayment::paymentArgs(bool withCard) const {
    EXPaymentArgs args;
    // Precondition: paymentProfile_ is set. Both callers check this first, directly or through
    // previewed_.
    args.PaymentId = paymentProfile_->ServerSideId();
    // Protected elements are sent too. Only typedValues, which goes into the stored record, leaves
    // them out.
    for (const auto& e : paymentProfile_->PaymentElements()) args.Elements.push_back({e->ServerSideId(), e->Value()});
    if (withCard) args.Card = card_->cardArgs();
    return args;
}

void OMPayment::execute(const OMCardPtr& card) {
    startPhase(Phase::Command, [&] {
        if (!card || !paymentProfile_) throw kv::Exception("ArgumentException", "a payment needs its item and card");
        // The card is kept only after the check passes, so a refused call leaves the earlier card
        // in place.
        card_ = card;
        return EXRequestFactory::buildPaymentPreviewRequestForPayment(paymentArgs(false));
    });
}

void OMPayment::confirm() {
    startPhase(Phase::Confirm, [&] {
        // previewed_ turns true only when takeOver handles a preview answer, and card_ is set by
        // execute before that.
        if (!previewed_ || !card_)
            throw kv::Exception("InvalidOperationException", "confirm before an answered execute");
        return EXRequestFactory::buildPaymentConfirmRequestForPayment(paymentArgs(true));
    });
}

void OMPayment::takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) {
    if (phase == Phase::Command) {
        const auto amount = OMAnswer::dataObject<DOPaymentPreview>(success).getAmount();
        // An absent amount gives DecimalExtender's default value. Otherwise the double is
        // converted, so 125000.0 becomes the Decimal 125000.
        setAmount(amount ? kv::Decimal::fromDouble(*amount) : DecimalExtender::defaulValue());
        previewed_ = true;
    } else {
        afterExchangeCompletedOnConfirm(success);
    }
}

OMTypedValues OMPayment::typedValues() const {
    OMTypedValues values;
    if (!paymentProfile_) return values;
    for (const auto& e : paymentProfile_->PaymentElements()) {
        if (!e->IsProtected()) values.emplace_back(e->ServerSideId(), e->Value());
    }
    return values;
}

std::shared_ptr<OMTransaction> OMPayment::historyRecord() {
    // Made once. Later calls return the same object, so the pending row, the confirm answer and
    // recordUnknown all refer to one record.
    if (record_) return record_;
    // The record names the item (its English name, by which the catalogue
    // finds it again) and keeps its id and what was typed into it.
    auto record = std::make_shared<OMTransaction>();
    record->setType(TransactionType::PaymentShop);
    record->setSource(card_);
    record->setTargetTag(paymentProfile_ ? paymentProfile_->EnglishName() : std::string());
    record->setTargetSign(paymentProfile_ ? paymentProfile_->ServerSideId() : std::string());
    record->setTypedValues(typedValues());
    record->setAmount(Amount());
    // The record is marked pending under the RequestTag it has at this point. The payment answer
    // replaces that tag with the reference number later.
    record->markOutcomePending(RequestTag());
    record_ = record;
    return record;
}

void OMPayment::afterExchangeCompletedOnConfirm(const EXExchangeTaskAvecSuccess& success) {
    const auto& answer = OMAnswer::dataObject<DOPaymentParameters>(success);
    // An absent reference number becomes "", and that empty text is written to the record,
    // ReferralNumber and RequestTag.
    const std::string reference = answer.getReferenceNum().value_or("");
    auto record = historyRecord();
    record->setReferralNumber(reference);
    record->setCommittedAt(DateExtender::now());
    setReferralNumber(reference);
    // CommittedAt is copied from the record, so the payment and its record carry the same time.
    setCommittedAt(record->CommittedAt());
    setRequestTag(reference);
    // Its security data has just been accepted.
    card_->setAccessible(true);
    auto receipt = OMShopingProfile::initWithDataObject(answer, paymentProfile_, record);
    std::vector<OMShopingElementPtr> lines;
    for (const auto& parameter : answer.getPaymentParameters()) {
        // A null parameter is handed to OMAnswer::lacks with "paymentParameters".
        if (!parameter) OMAnswer::lacks("paymentParameters");
        lines.push_back(OMShopingElement::initWithDataObject(*parameter, receipt));
    }
    // Kept only in memory here. recordConfirmed stores them.
    receipt_ = std::move(receipt);
    lines_ = std::move(lines);
}

// The record first, then the receipt that refers to it, then its lines.
std::vector<OMEntityPtr> OMPayment::movedAccounts() const { return {card_}; }

void OMPayment::recordPending(const StoreRow& store) { store(OMTransactionRepository::Current(), historyRecord()); }

void OMPayment::recordConfirmed(const StoreRow& store) {
    // Stores nothing until a payment answer has built the record and the receipt.
    if (!record_ || !receipt_) return;
    record_->setOutcome(TransactionOutcome::Confirmed);
    store(OMTransactionRepository::Current(), record_);
    store(OMShopingProfileRepository::Current(), receipt_);
    for (const auto& line : lines_) store(OMShopingElementRepository::Current(), line);
    // ShopingProfile is set only after the record, receipt and lines have been passed to store.
    shopingProfile_ = receipt_;
}

void OMPayment::recordUnknown(const StoreRow& store) {
    // No receipt came: the pending record stands for the payment.
    auto record = historyRecord();
    // The same record recordPending stored is passed again, now marked Unknown.
    record->setOutcome(TransactionOutcome::Unknown);
    store(OMTransactionRepository::Current(), record);
}

std::shared_ptr<OMTransaction> OMPayment::earlierUnknownOutcome() const {
    // Another number or bill of the same item is another payment.
    const OMTypedValues typed = typedValues();
    // The typed values, with protected inputs left out, are part of the match. The same item with
    // another typed number is a different payment.
    return OMTransactionRepository::Current()->unknownOutcomeLike(
        TransactionType::PaymentShop, card_, paymentProfile_ ? paymentProfile_->ServerSideId() : std::string(),
        std::nullopt, &typed);
}
