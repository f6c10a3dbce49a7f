/*
 * Turns a transfer-constraints record into the text of one info-view row. The row's property name
 * picks one of four limit amounts, a null amount becomes the localized needs-update text, and any
 * other amount goes to the app's amount decorator with no currency passed.
 */
#include "src/Wapp/Viewers/Transfer/WETransferValueProvider.h"

#include "src/Core/ObjectModel/OMTransferTransactionConstraints.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Wapp/WAHelper.h"

std::string WETransferValueProvider::valueOf(const std::shared_ptr<OMTransferTransactionConstraints>& record,
                                             const VWInfoViewItem& item) {
    const std::string& name = item.PropertyName();
    kv::Decimal amount;
    // A property name outside these four falls through to an empty string, so such a row shows
    // blank.
    if (name == "TransferMinAmount") amount = record->TransferMinAmount();
    else if (name == "TransferMaxAmount") amount = record->TransferMaxAmount();
    else if (name == "MaxAmountParJour") amount = record->MaxAmountParJour();
    else if (name == "MaxAmountParMois") amount = record->MaxAmountParMois();
    else return "";
    if (DecimalExtender::isNull(amount)) return CELocalizedText::textForKey("NullValueRequiresUpdate");
    return WAHelper::decorateAmount(amount, nullptr);
}
