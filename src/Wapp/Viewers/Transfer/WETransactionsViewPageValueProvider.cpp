/*
 * Supplies the text of a transaction detail's computed rows, chosen by property name. Source and
 * Target give account numbers, and Amount gives the amount formatted in the source account's
 * currency. Any other name, or a corn that is not a transaction, gives an empty string.
 */
#include "src/Wapp/Viewers/Transfer/WETransactionsViewPageValueProvider.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAHelper.h"

namespace {

std::shared_ptr<OMAccount> accountOf(const OMEntityPtr& entity) {
    // Gives null when the entity is missing or is not an account.
    return std::dynamic_pointer_cast<OMAccount>(entity);
}

}  // namespace

std::string WETransactionsViewPageValueProvider::getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) {
    auto transaction = std::dynamic_pointer_cast<OMTransaction>(corn);
    if (!transaction) return "";
    const auto& name = item.PropertyName();
    if (name == "Source") {
        auto source = accountOf(transaction->Source());
        return source ? source->Number() : "";
    }
    if (name == "Target") {
        if (auto target = accountOf(transaction->Target())) return target->Number();
        // When the target is not an account, the transaction's kept target tag is shown instead.
        return transaction->TargetTag();
    }
    if (name == "Amount") {
        auto source = accountOf(transaction->Source());
        // Without a source account, the amount is shown in the "IRR" currency from the repository.
        auto currency = source ? source->Currency() : OMCurrencyRepository::Current()->getBySign("IRR");
        // The sign is dropped, so an amount stored as -500 shows as 500.
        return WAHelper::decorateAmount(DecimalExtender::absoluteValue(transaction->Amount()), currency);
    }
    return "";
}
