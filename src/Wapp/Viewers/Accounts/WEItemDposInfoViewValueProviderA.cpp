/*
 * Formats a deposit's withdrawable or net-deposited balance in its currency, or returns the
 * localized refresh prompt when that balance is the null decimal. Every other row gets an empty
 * string.
 */
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderA.h"

#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAHelper.h"

std::string WEItemDposInfoViewValueProviderA::valueOf(const std::shared_ptr<OMAccount>& deposit,
                                                      const VWInfoViewItem& item) {
    const std::string& name = item.PropertyName();
    if (name != "Withdrawable" && name != "NetDeposited") return "";
    const kv::Decimal amount = name == "Withdrawable" ? deposit->Withdrawable() : deposit->NetDeposited();
    if (DecimalExtender::isNull(amount)) return CELocalizedText::textForKey("NullValueRequiresUpdate");
    return WAHelper::decorateAmount(amount, deposit->Currency());
}
