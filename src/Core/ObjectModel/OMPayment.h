#pragma once

#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMPaymentEventHandler.h"
#include "src/Core/ObjectModel/OMPaymentProfile.h"
#include "src/Core/ObjectModel/OMShopingElement.h"
#include "src/Core/ObjectModel/OMShopingProfile.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"

// A payable item of the catalogue paid with a card, in two phases: the
// preview sends the item's id and the values typed into its elements and
// gets the price (Amount); the payment sends the same with the card's
// security data and gets the reference number and the receipt's lines. A
// paid payment marks the card accessible and stores its transaction record
// (type 9), then its receipt, then the lines, all in one transaction.
//
// The payment itself is never stored: it rides on the shared two-phase base,
// whose table here names no table.
class OMPayment : public OMTwoPhaseOperationOf<OMPayment, OMPaymentEventHandler> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    static std::shared_ptr<OMPayment> initWithPaymentProfile(const OMPaymentProfilePtr& profile,
                                                             OMPaymentEventHandlerPtr handler);

    // The paying card, kept by execute; set before, it names the payment's
    // source for earlierUnknownOutcome.
    const OMCardPtr& Card() const { return card_; }
    void setCard(const OMCardPtr& card) { card_ = card; }
    const OMPaymentProfilePtr& PaymentProfile() const { return paymentProfile_; }
    void setPaymentProfile(const OMPaymentProfilePtr& profile) { paymentProfile_ = profile; }
    // The receipt made by the payment's answer.
    const OMShopingProfilePtr& ShopingProfile() const { return shopingProfile_; }
    void setShopingProfile(const OMShopingProfilePtr& receipt) { shopingProfile_ = receipt; }

    // The preview, for the card. Dropped while a phase runs (the card is not
    // kept then); refused (logged, nothing sent, no callback) without a card
    // or an item.
    void execute(const OMCardPtr& card);
    // The payment. Dropped while a phase runs; refused before an answered
    // preview.
    void confirm();

    std::string toString() const override { return paymentProfile_ ? paymentProfile_->ServerSideId() : ""; }

    // The newest record of unknown outcome made in the last 24 hours of a
    // payment of this item with this card and the same values typed into
    // it; none when there is none. Asked before the preview: the price it
    // names is not known yet.
    std::shared_ptr<OMTransaction> earlierUnknownOutcome() const;

protected:
    void takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) override;
    void recordPending(const StoreRow& store) override;
    void recordConfirmed(const StoreRow& store) override;
    void recordUnknown(const StoreRow& store) override;
    std::vector<OMEntityPtr> movedAccounts() const override;

private:
    // The values typed into the item's inputs, by the inputs' ids; a
    // protected input's value is left out (it is never stored).
    OMTypedValues typedValues() const;
    // The history's record of the payment, made when the payment is about
    // to go, marked pending; the one recordPending stored after that.
    std::shared_ptr<OMTransaction> historyRecord();
    // The item's id and its elements' typed values; with the card's
    // security data for the payment.
    EXPaymentArgs paymentArgs(bool withCard) const;
    void afterExchangeCompletedOnConfirm(const EXExchangeTaskAvecSuccess& success);

    OMCardPtr card_;
    OMPaymentProfilePtr paymentProfile_;
    OMShopingProfilePtr shopingProfile_;
    bool previewed_ = false;
    // The history's record; what the payment's answer made, until it is stored.
    std::shared_ptr<OMTransaction> record_;
    OMShopingProfilePtr receipt_;
    std::vector<OMShopingElementPtr> lines_;
};

using OMPaymentPtr = std::shared_ptr<OMPayment>;
