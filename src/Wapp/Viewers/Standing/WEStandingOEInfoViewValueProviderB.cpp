/*
 * Supplies the computed rows of a standing-order execution's details by matching the item's
 * property name; any other name gives an empty string.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderB.h"

#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Wapp/Viewers/Standing/WEStandingAmounts.h"
#include "src/Wapp/WAHelper.h"

std::string WEStandingOEInfoViewValueProviderB::valueOf(const std::shared_ptr<OMStandingEvent>& execution,
                                                        const VWInfoViewItem& item) {
    const auto& name = item.PropertyName();
    auto order = execution->StandingOrder();
    // The execution's order or that order's target may be absent; either case shows an empty row
    // instead of reading through a null pointer.
    if (name == "Target") return order && order->Target() ? order->Target()->Number() : "";
    if (name == "OrderSerial") return order ? order->Serial() : "";
    if (name == "Status") return WAHelper::translateFromBlock("StandingOrderStatus", execution->Status());
    // Both amounts go through WEStandingAmounts, so a negative amount is shown without its sign.
    if (name == "TransactionAmount") return WEStandingAmounts::withoutSign(execution->TransactionAmount());
    if (name == "TransferredAmount") return WEStandingAmounts::withoutSign(execution->TransferredAmount());
    return "";
}
