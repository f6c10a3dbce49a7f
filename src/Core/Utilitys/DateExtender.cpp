/*
 * Converts platform dates to Solar Hijri and Gregorian calendar fields through ICU, converts Solar
 * Hijri days back to dates, and formats dates for display. Each call builds a fresh ICU calendar
 * in the default time zone through persianCalendar or gregorianCalendar, which throw when ICU
 * cannot make one. fieldsOf then reads the civil fields of one instant from that calendar. A
 * date-only value carries the platform's only-date mark rather than a zeroed time, and the null
 * date is the 1970 epoch, which is tested before any formatting. Month names come from a bundled
 * property list that is read on every call.
 */
#include "src/Core/Utilitys/DateExtender.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cstdio>
#include <memory>

#include "halvik/Core/USString.h"
#include "halvik/Extenders/Extender.h"
#include "halvik/Extenders/InterfaceLanguage.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CENullValues.h"

namespace {

// Civil fields of one instant, with month running 1 to 12 rather than ICU's zero-based month.
struct Fields {
    int year, month, day, hour, minute, second;
};

// The Persian calendar is chosen by the locale keyword, and createInstance adopts the zone it is
// given. Failure throws CalendarUnavailable, so callers never receive a null calendar.
std::unique_ptr<icu::Calendar> persianCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Calendar> calendar(
        icu::Calendar::createInstance(icu::TimeZone::createDefault(), icu::Locale("fa_IR@calendar=persian"), status));
    if (U_FAILURE(status) || !calendar) {
        throw kv::Exception("CalendarUnavailable", "the Persian calendar is not available");
    }
    return calendar;
}

// Built as a GregorianCalendar directly, so the result is Gregorian whatever calendar the locale
// would pick.
std::unique_ptr<icu::Calendar> gregorianCalendar() {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar =
        std::make_unique<icu::GregorianCalendar>(icu::TimeZone::createDefault(), icu::Locale("en_US"), status);
    if (U_FAILURE(status)) {
        throw kv::Exception("CalendarUnavailable", "the Gregorian calendar is not available");
    }
    return calendar;
}

// ICU takes milliseconds, hence the factor of 1000. Status accumulates over all the gets, so a
// failure anywhere throws once at the end. ICU months are zero-based, hence the +1: the first
// month reads 1.
Fields fieldsOf(icu::Calendar& calendar, const kv::Date& date) {
    UErrorCode status = U_ZERO_ERROR;
    calendar.setTime(date.timeIntervalSince1970() * 1000.0, status);
    Fields f{};
    f.year = calendar.get(UCAL_YEAR, status);
    f.month = calendar.get(UCAL_MONTH, status) + 1;
    f.day = calendar.get(UCAL_DATE, status);
    f.hour = calendar.get(UCAL_HOUR_OF_DAY, status);
    f.minute = calendar.get(UCAL_MINUTE, status);
    f.second = calendar.get(UCAL_SECOND, status);
    if (U_FAILURE(status)) throw kv::Exception("CalendarFailure", u_errorName(status));
    return f;
}

// The date is taken by value, so the caller's own date gets no mark.
kv::Date markedOnlyDate(kv::Date date) {
    date.setOnlyDate(kv::Date::OnlyDateMark);
    return date;
}

}  // namespace

kv::Date DateExtender::defaultValue() { return kv::Date(0); }

kv::Date DateExtender::now() { return kv::Date::now(); }

// The integer division happens before the conversion, so 1700999 ms becomes 1700 s and the
// fraction is lost.
kv::Date DateExtender::dateWithServerDate(int64_t millis) { return kv::Date(static_cast<double>(millis / 1000)); }

kv::Date DateExtender::onlyDateWithServerDate(int64_t millis) { return markedOnlyDate(dateWithServerDate(millis)); }

kv::Date DateExtender::onlyDateWithTimeIntervalSince1970(double seconds) { return markedOnlyDate(kv::Date(seconds)); }

kv::Date DateExtender::onlyDateWithTimeIntervalSinceNow(double seconds) {
    return markedOnlyDate(kv::Date::now().addingSeconds(seconds));
}

bool DateExtender::isNull(const kv::Date& date) { return date == defaultValue(); }

// A value of any other kind, such as text or a number, also counts as null, as does the epoch
// date.
bool DateExtender::isNull(const kv::Value& date) { return !date.isDate() || isNull(date.asDate()); }

std::vector<std::string> DateExtender::persianMonths() {
    std::vector<std::string> names;
    // An empty path means the resource is not in the bundle, and readFile is skipped.
    std::string path = kv::Bundle::pathForResource("persian", "plist");
    auto content = path.empty() ? std::nullopt : kv::plist::readFile(path);
    // A missing file or a root that is not a dictionary logs an error and returns an empty list.
    // Callers such as withMonthName must cope with fewer than 12 names.
    if (!content || !content->isDictionary()) {
        kv::logError("ResourceMissing the Persian month names (persian.plist) cannot be read");
        return names;
    }
    const kv::Dictionary& entries = content->dictionary();
    // Each of the 12 orders scans every entry for the first whose numeric Order matches. An order
    // with no entry is skipped, so the list shortens and every later name shifts down one place.
    for (int order = 1; order <= 12; ++order) {
        for (const auto& [key, entry] : entries) {
            if (entry["Order"].isNumber() && entry["Order"].asInteger() == order) {
                names.push_back(entry["Name"].asText());
                break;
            }
        }
    }
    return names;
}

int DateExtender::numberDaysInMonth(int month) {
    if (month >= 1 && month <= 6) return 31;
    if (month >= 7 && month <= 11) return 30;
    if (month == 12) return 29;
    return 0;
}

int DateExtender::numberDaysInMonth(int month, int year) {
    // Only the twelfth month depends on the year.
    if (month != 12) return numberDaysInMonth(month);
    auto calendar = persianCalendar();
    UErrorCode status = U_ZERO_ERROR;
    // clear drops the fields of the current instant so only year and month decide. set takes the
    // zero-based month, 11 for the twelfth.
    calendar->clear();
    calendar->set(year, 11, 1);
    int days = calendar->getActualMaximum(UCAL_DAY_OF_MONTH, status);
    // If ICU fails, the yearless answer of 29 is returned.
    return U_SUCCESS(status) ? days : numberDaysInMonth(month);
}

kv::Date DateExtender::dateFromPersianDateComponent(int year, int month, int day) {
    auto calendar = persianCalendar();
    // The current hour, minute and second are read first, in the calendar's zone. The calendar is
    // then cleared and the given day is set with that time of day.
    Fields now = fieldsOf(*calendar, kv::Date::now());
    calendar->clear();
    calendar->set(year, month - 1, day, now.hour, now.minute, now.second);
    UErrorCode status = U_ZERO_ERROR;
    // Out-of-range parts are not rejected here. ICU's lenient calendar rolls them over, so day 32
    // of month 1 lands on day 1 of month 2.
    UDate millis = calendar->getTime(status);
    if (U_FAILURE(status)) throw kv::Exception("CalendarFailure", u_errorName(status));
    // ICU milliseconds go back to platform seconds, keeping the fraction.
    return kv::Date(millis / 1000.0);
}

void DateExtender::prepareTimeZone() {
    // ICU keeps the default zone once made; the copy made here goes.
    delete icu::TimeZone::createDefault();
}

void DateExtender::prepareCalendars() {
    // Making each calendar warms ICU's data, and the calendar is dropped at once. If the Persian
    // one throws, the Gregorian one is not tried.
    try {
        (void)persianCalendar();
        (void)gregorianCalendar();
    } catch (const kv::Exception&) {
    }
}

CEPersianDateComponent DateExtender::persianDateComponent(const kv::Date& date) {
    auto calendar = persianCalendar();
    Fields f = fieldsOf(*calendar, date);
    // The time fields are read but dropped; only year, month and day are returned.
    return {f.year, f.month, f.day};
}

std::string DateExtender::asString(const kv::Date& date) {
    // The null check comes first, so the epoch never shows as a real date.
    if (isNull(date)) return CELocalizedText::textForKey(kNullValueRequiresUpdate);
    char buf[64];
    // Any interface that is not English uses the Solar Hijri calendar.
    if (!Extender::isEnglishInterface()) {
        auto calendar = persianCalendar();
        Fields f = fieldsOf(*calendar, date);
        // n is the length written, and the time is appended at buf + n. %4d pads with spaces and
        // %.2d with zeros, giving for example 1403/01/05.
        int n = std::snprintf(buf, sizeof buf, "%4d/%.2d/%.2d", f.year, f.month, f.day);
        if (!date.isOnlyDate()) {
            // Persian joins the time with its own comma.
            std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), "\u060C %.2d:%.2d", f.hour, f.minute);
        }
        return buf;
    }
    // English: Gregorian, and the 24-hour clock (a 12-hour hour without AM or
    // PM would show 14:05 as 02:05).
    auto calendar = gregorianCalendar();
    Fields f = fieldsOf(*calendar, date);
    // The same layout with zero padding, for example 2024/03/05, 14:05.
    int n = std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", f.year, f.month, f.day);
    if (!date.isOnlyDate()) {
        std::snprintf(buf + n, sizeof buf - static_cast<size_t>(n), ", %02d:%02d", f.hour, f.minute);
    }
    return buf;
}

// The arguments are ignored; dates have one format only.
std::string DateExtender::asStringWithArgs(const kv::Date& date, const kv::Value&) { return asString(date); }

namespace {

// Shared by both month-name texts; before and after wrap the month name alone.
std::string withMonthName(const kv::Date& date, const char* before, const char* after) {
    CEPersianDateComponent c = DateExtender::persianDateComponent(date);
    auto months = DateExtender::persianMonths();
    // A month beyond the names that were read shows an empty name instead of indexing past the
    // list.
    std::string name = (c.month >= 1 && static_cast<size_t>(c.month) <= months.size()) ? months[c.month - 1] : "";
    char day[16];
    char year[16];
    std::snprintf(day, sizeof day, "%d", c.day);
    std::snprintf(year, sizeof year, "%4d", c.year);
    // Day 5 of month 1 in 1403 gives "5 " + name + " 1403"; a year below 1000 gets leading spaces
    // from %4d.
    return std::string(day) + " " + before + name + after + " " + year;
}

}  // namespace

std::string DateExtender::inPersianWithMonthName(const kv::Date& date) { return withMonthName(date, "", ""); }

std::string DateExtender::dayTitle(const kv::Date& date) {
    // U+2068 FIRST STRONG ISOLATE ... U+2069 POP DIRECTIONAL ISOLATE.
    return USString::persianizeDigitsInString(withMonthName(date, "\u2068", "\u2069"));
}
