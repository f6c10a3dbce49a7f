#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Decimal.h"
#include "src/Core/ObjectModel/OMBillPaymentEventHandler.h"
#include "src/Core/ObjectModel/OMTwoPhaseOperation.h"
#include "src/Core/ObjectModel/OMUtilityBill.h"

class OMCard;
class OMTransaction;

// A utility bill paid with a card in two phases. The command sends the
// card's secrets, the billing id and the payment id and gets the bill's type
// and amount; the confirmation pays. A paid bill is stored (with its ids,
// for the receipt) and recorded as a transaction of type 8 for the payment
// history, both in one go.
class OMBillPayment : public OMTwoPhaseOperationOf<OMBillPayment, OMBillPaymentEventHandler> {
public:
    static const OMEntityTable& Table();
    const OMEntityTable& table() const override { return Table(); }

    // The payment of the billing id's bill: its biller is the stored one of
    // that billing id, or a new one, stored when the command is answered.
    static std::shared_ptr<OMBillPayment> initWithBillingId(const std::string& billingId, const std::string& paymentId,
                                                            OMBillPaymentEventHandlerPtr handler);

    const OMUtilityBillPtr& UtilityBill() const { return utilityBill_; }
    void setUtilityBill(const OMUtilityBillPtr& bill);
    const std::string& PaymentId() const { return paymentId_; }
    void setPaymentId(const std::string& paymentId);
    // The paying card, kept by execute; set before, it names the payment's
    // source for earlierUnknownOutcome.
    const std::shared_ptr<OMCard>& Card() const { return card_; }
    void setCard(const std::shared_ptr<OMCard>& card) { card_ = card; }

    // The command, paid with the card. Dropped while a phase runs (the card
    // is not kept then).
    void execute(const std::shared_ptr<OMCard>& card);
    // The confirmation. Dropped while a phase runs; refused before an
    // answered command.
    void confirm();

    // The payment id.
    std::string toString() const override { return paymentId_; }

    // The newest record of unknown outcome made in the last 24 hours of a
    // payment of this bill (its billing id and payment id, which fix its
    // amount) with this card; none when there is none. Asked before the
    // command, which needs the card's secrets: the bank's amount is not
    // known yet.
    std::shared_ptr<OMTransaction> earlierUnknownOutcome() const;

protected:
    void takeOver(Phase phase, const EXExchangeTaskAvecSuccess& success) override;
    void recordPending(const StoreRow& store) override;
    void recordConfirmed(const StoreRow& store) override;
    void recordUnknown(const StoreRow& store) override;
    std::vector<OMEntityPtr> movedAccounts() const override;

private:
    // The history's record of the payment, made when the confirmation is
    // about to go, marked pending; the one recordPending stored after that.
    std::shared_ptr<OMTransaction> historyRecord();
    void afterExchangeCompletedOnExecute(const EXExchangeTaskAvecSuccess& success);
    void afterExchangeCompletedOnConfirm(const EXExchangeTaskAvecSuccess& success);

    OMUtilityBillPtr utilityBill_;
    std::string paymentId_;
    std::shared_ptr<OMCard> card_;
    std::shared_ptr<OMTransaction> record_;
};

using OMBillPaymentPtr = std::shared_ptr<OMBillPayment>;
