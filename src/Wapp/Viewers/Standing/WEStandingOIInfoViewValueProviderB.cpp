#include "src/Wapp/Viewers/Standing/WEStandingOIInfoViewValueProviderB.h"

#include "src/Core/ObjectModel/OMExecution.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Standing/WEStandingAmounts.h"

std::string WEStandingOIInfoViewValueProviderB::valueOf(const std::shared_ptr<OMExecution>& event,
                                                        const VWInfoViewItem& item) {
    const auto& name = item.PropertyName();
    if (name == "TransactionAmount") return WEStandingAmounts::withoutSign(event->TransactionAmount());
    if (name == "TransferredAmount") return WEStandingAmounts::withoutSign(event->TransferredAmount());
    for (auto [key, date] :
         {std::pair{"TransactionAt", event->TransactionAt()}, {"TransferredAt", event->TransferredAt()}}) {
        if (name != key) continue;
        return date == DateExtender::defaultValue() ? "" : DateExtender::asString(date);
    }
    return "";
}
