/*
 * Supplies a cheque's detail rows: its status translated through the ChequeStatus block, and its
 * amount in its deposit's currency (null when the cheque has no deposit). All other rows are
 * empty.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderC.h"

#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Wapp/WAHelper.h"

std::string WEItemDposInfoViewValueProviderC::valueOf(const std::shared_ptr<OMCheque>& cheque,
                                                      const VWInfoViewItem& item) {
    if (item.PropertyName() == "Status") return WAHelper::translateFromBlock("ChequeStatus", cheque->Status());
    if (item.PropertyName() == "Amount") {
        return WAHelper::decorateAmount(cheque->Amount(), cheque->Deposit() ? cheque->Deposit()->Currency() : nullptr);
    }
    return "";
}
