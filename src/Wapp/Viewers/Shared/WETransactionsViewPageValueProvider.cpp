#include "src/Wapp/Viewers/Shared/WETransactionsViewPageValueProvider.h"

#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMBillPaymentRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAHelper.h"

namespace {

// The stored payment of a bill's record, by its reference number; none for
// a record kept before payments were stored.
OMBillPaymentPtr billPaymentOf(const OMTransaction& transaction) {
    if (transaction.Type() != TransactionType::PaymentBill || transaction.ReferralNumber().empty()) return nullptr;
    return OMBillPaymentRepository::Current()->getBySign(transaction.ReferralNumber());
}

}  // namespace

std::string WETransactionsViewPageValueProvider::valueOf(const std::shared_ptr<OMTransaction>& transaction,
                                                         const VWInfoViewItem& item) {
    const auto& name = item.PropertyName();
    if (name == "Source") {
        auto source = transaction->SourceAccount();
        return source ? source->Number() : transaction->SourceTag();
    }
    if (name == "Target") {
        if (auto target = transaction->TargetAccount()) return target->Number();
        return transaction->TargetTag();
    }
    if (name == "BillType") return WAHelper::translateFromBlock("BillType", transaction->TargetTag());
    if (name == "BillingId") {
        auto payment = billPaymentOf(*transaction);
        // A payment of unknown outcome has no stored payment: its record keeps the billing id.
        return payment && payment->UtilityBill() ? payment->UtilityBill()->Code() : transaction->TargetSign();
    }
    if (name == "PaymentId") {
        auto payment = billPaymentOf(*transaction);
        // A payment of unknown outcome has no stored payment: its record keeps the payment id.
        return payment ? payment->PaymentId() : transaction->typedValue("PaymentId");
    }
    // A confirmation without an answer got no reference from the bank: the
    // row says what is known instead.
    if (name == "ReferralNumber") {
        if (transaction->isOutcomeUnknown()) return WEUnknownOutcome::markOf(*transaction);
        return transaction->ReferralNumber();
    }
    if (name == "Amount") {
        auto source = transaction->SourceAccount();
        auto currency = source ? source->Currency() : OMCurrencyRepository::Current()->getBySign("IRR");
        return WAHelper::decorateAmount(DecimalExtender::absoluteValue(transaction->Amount()), currency);
    }
    return "";
}
