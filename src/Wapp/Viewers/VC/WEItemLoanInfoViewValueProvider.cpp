/*
 * Gives the text of a loan info row. The amount is decorated with the currency whose sign is IRR,
 * and the status is translated through the LoanStatus block. Any other property, or an entity that
 * is not a loan, shows "?".
 */
#include "src/Wapp/Viewers/VC/WEItemLoanInfoViewValueProvider.h"

#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMLoan.h"
#include "src/Wapp/WAHelper.h"

std::string WEItemLoanInfoViewValueProvider::getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) {
    auto loan = std::dynamic_pointer_cast<OMLoan>(corn);
    if (!loan) return "?";
    if (item.PropertyName() == "Amount") {
        return WAHelper::decorateAmount(loan->Amount(), OMCurrencyRepository::Current()->getBySign("IRR"));
    }
    if (item.PropertyName() == "Status") return WAHelper::translateFromBlock("LoanStatus", loan->Status());
    return "?";
}
