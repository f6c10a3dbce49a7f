#include "src/Wapp/Viewers/Standing/WEStandingOEInfoViewValueProviderA.h"

#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Wapp/WAHelper.h"

std::string WEStandingOEInfoViewValueProviderA::getValueForCorn(const OMEntityPtr& corn, const VWInfoViewItem& item) {
    auto order = std::dynamic_pointer_cast<OMStandingOrder>(corn);
    if (!order || item.PropertyName() != "Status") return "";
    return WAHelper::translateFromBlock("StandingOrderStatus", order->Status());
}
