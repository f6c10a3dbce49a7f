#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

// Solar Hijri year, month (1 to 12) and day (1 to 31).
struct CEPersianDateComponent {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const CEPersianDateComponent&, const CEPersianDateComponent&) = default;
};

// What the system adds to the platform's date: the null date, server dates,
// the date-only mark, the Persian calendar and the display texts. Calendars
// work in the device's time zone (ICU's default).
struct DateExtender {
    // The null date: 0 seconds since 1970-01-01 00:00:00 UTC.
    static kv::Date defaultValue();
    static kv::Date now();

    // Milliseconds since 1970 to a date; sub-second parts are dropped, with
    // the integer division truncating toward zero (-1999 ms is -1 s).
    static kv::Date dateWithServerDate(int64_t millis);
    static kv::Date onlyDateWithServerDate(int64_t millis);
    static kv::Date onlyDateWithTimeIntervalSince1970(double seconds);
    static kv::Date onlyDateWithTimeIntervalSinceNow(double seconds);

    static bool isNull(const kv::Date& date);
    // An absent date counts as null.
    static bool isNull(const kv::Value& date);

    // The 12 Persian month names in month order, from the "persian" resource,
    // read on every call.
    static std::vector<std::string> persianMonths();
    // Days of a Solar Hijri month without regard to the year: 31 for months 1
    // to 6, 30 for 7 to 11, 29 for 12; 0 for a number that is no month.
    static int numberDaysInMonth(int month);
    // The same for a given year: the twelfth month of a leap year has 30.
    static int numberDaysInMonth(int month, int year);

    // The date of that Solar Hijri day at the current hour, minute and second.
    static kv::Date dateFromPersianDateComponent(int year, int month, int day);
    static CEPersianDateComponent persianDateComponent(const kv::Date& date);
    // Loads the machine's time zone (its rules and the host's setting, some
    // milliseconds the first time), which the first calendar would otherwise
    // wait for.
    static void prepareTimeZone();
    // Loads the Persian and Gregorian calendars' data (and the time zone, when
    // prepareTimeZone has not), which the first date shown would otherwise
    // wait for; a calendar that cannot be made is left for that date to report.
    static void prepareCalendars();

    // Persian "%4d/%.2d/%.2d" (", %.2d:%.2d" added unless date-only) unless
    // the language is English; English "yyyy/MM/dd" or "yyyy/MM/dd, HH:mm"
    // in the Gregorian calendar. The null date shows "NullValueRequiresUpdate".
    static std::string asString(const kv::Date& date);
    static std::string asStringWithArgs(const kv::Date& date, const kv::Value& args);
    // "%d %@ %4d": Solar Hijri day, month name, year.
    static std::string inPersianWithMonthName(const kv::Date& date);
    // The text of a date button: inPersianWithMonthName with the interface's
    // digits, the month's name set apart (a first-strong isolate) so that
    // day, month and year read in their order in an English, left-to-right
    // line as in a Persian one; unset, the year would join the right-to-left
    // name and come before it.
    static std::string dayTitle(const kv::Date& date);
};
