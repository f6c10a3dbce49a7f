/*
 * Supplies the computed rows of an incoming event's details by matching the property name; any
 * other name gives an empty string.
 */
#include "src/Wapp/Viewers/Standing/WEStandingOIInfoViewValueProviderB.h"

#include "src/Core/ObjectModel/OMExecution.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Standing/WEStandingAmounts.h"

std::string WEStandingOIInfoViewValueProviderB::valueOf(const std::shared_ptr<OMExecution>& event,
                                                        const VWInfoViewItem& item) {
    const auto& name = item.PropertyName();
    if (name == "Status")
        return CELocalizedText::textForKey(event->isSuccess() ? "IncomingEvent.Success" : "IncomingEvent.Failure");
    if (name == "TransactionAmount") return WEStandingAmounts::withoutSign(event->TransactionAmount());
    if (name == "TransferredAmount") return WEStandingAmounts::withoutSign(event->TransferredAmount());
    // Goes through shownDate, so a date that was never set shows blank instead of a default date.
    if (name == "TransactionAt") return shownDate(event->TransactionAt());
    // What was not paid has no paid date, whatever the answer carried.
    if (name == "TransferredAt") return event->isSuccess() ? shownDate(event->TransferredAt()) : "";
    return "";
}

std::string WEStandingOIInfoViewValueProviderB::shownDate(kv::Date date) {
    // A date equal to DateExtender's default value counts as never filled and shows empty; any
    // other date is formatted as text.
    return date == DateExtender::defaultValue() ? "" : DateExtender::asString(date);
}
