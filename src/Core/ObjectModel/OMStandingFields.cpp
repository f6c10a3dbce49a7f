/*
 * Converts answer dates into whole-second, date-only days and marks dates as date-only.
 */
#include "src/Core/ObjectModel/OMStandingFields.h"

#include <cmath>

#include "src/Core/Utilitys/DateExtender.h"

namespace OMStandingFields {

kv::Date dayOfAnswer(const std::optional<kv::Date>& date) {
    if (!date) return DateExtender::defaultValue();
    // Truncation goes toward zero: 1000.9 s becomes 1000 s, and -1.5 s becomes -1 s.
    return DateExtender::onlyDateWithTimeIntervalSince1970(std::trunc(date->timeIntervalSince1970()));
}

kv::Date markedDay(kv::Date date) {
    date.setOnlyDate(kv::Date::OnlyDateMark);
    return date;
}

}  // namespace OMStandingFields
