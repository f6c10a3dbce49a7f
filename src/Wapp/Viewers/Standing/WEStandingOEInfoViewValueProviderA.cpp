/*
 * Supplies the one computed row of a standing order's details, its status translated through the
 * "StandingOrderStatus" block; every other property name gets an empty string.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderA.h"

#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Wapp/WAHelper.h"

std::string WEStandingOEInfoViewValueProviderA::valueOf(const std::shared_ptr<OMStandingOrder>& order,
                                                        const VWInfoViewItem& item) {
    if (item.PropertyName() != "Status") return "";
    return WAHelper::translateFromBlock("StandingOrderStatus", order->Status());
}
