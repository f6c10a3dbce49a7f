/*
 * Turns a loan's computed info rows into text: the status through the "LoanStatus" translation
 * block, and the three amounts decorated in the currency found by the sign "IRR".
 */
#include "src/Wapp/Viewers/Accounts/WEItemLoanInfoViewValueProvider.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Wapp/WAHelper.h"

std::string WEItemLoanInfoViewValueProvider::valueOf(const std::shared_ptr<OMLoan>& loan, const VWInfoViewItem& item) {
    const auto& name = item.PropertyName();
    if (name == "Status") return WAHelper::translateFromBlock("LoanStatus", loan->Status());
    // Every amount of a loan is in rials, and reads like every other amount.
    const auto rials = [](const kv::Decimal& amount) {
        return WAHelper::decorateAmount(amount, OMCurrencyRepository::Current()->getBySign("IRR"));
    };
    if (name == "Amount") return rials(loan->Amount());
    if (name == "OverduedAmount") return rials(loan->OverduedAmount());
    if (name == "PenaltysAmount") return rials(loan->PenaltysAmount());
    // Any property name other than these four gets "?". The comparisons are exact, so a name that
    // differs only in case also ends here.
    return "?";
}
