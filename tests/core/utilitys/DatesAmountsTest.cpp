/*
 * Checks how dates, decimal amounts, integers and generic values become display text, and which
 * values count as null. Every test runs in the ValuesTest fixture. That fixture starts each test
 * with the time zone set to UTC and puts the original zone back afterwards. `useLanguage` reloads
 * the localisation, so a test switches language before it asks for text. The tests also cover
 * server millisecond times, conversions to and from the Persian calendar, and the number of days
 * in each month. Amounts are checked for grouping and rounding, and for coming back unchanged
 * after being stored as doubles.
 */
#include <cstdlib>
#include <limits>

#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Core/Utilitys/NumberExtender.h"
#include "src/Core/Utilitys/ValueExtender.h"
#include "tests/core/utilitys/UtilitysTestSupport.h"

namespace {

using kvtest::ValuesTest;

// 1392/01/05 in the Solar Hijri calendar is 2013-03-25; 14:05 UTC on that day.
constexpr double kNowruzFifth = 1364169600;  // 2013-03-25T00:00:00Z
// This works out to 1364169600 + 50400 + 300 = 1364220300 seconds.
constexpr double kAt1405 = kNowruzFifth + 14 * 3600 + 5 * 60;

TEST_F(ValuesTest, NullValuesShowTheLocalisedTextInBothLanguages) {
    struct Case {
        const char* language;
        const char* text;
    } cases[] = {{"en", "Needs update"}, {"fa", "نیاز به بروزرسانی"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        useLanguage(c.language);
        EXPECT_EQ(DateExtender::asString(DateExtender::defaultValue()), c.text);
        EXPECT_EQ(DecimalExtender::asString(DecimalExtender::defaulValue()), c.text);
        // -4321761 is the decimal null marker, so this non-default Decimal still shows the null
        // text.
        EXPECT_EQ(DecimalExtender::asString(kv::Decimal(-4321761)), c.text);
        EXPECT_EQ(NumberExtender::asString(NumberExtender::nullIntegerValue()), c.text);
        // An unsigned count holding the null integer is null too.
        EXPECT_EQ(NumberExtender::asString(2147483648LL), c.text);
        EXPECT_EQ(ValueExtender::asString(kv::Value(DateExtender::defaultValue())), c.text);
    }
    // Without a table the key itself shows.
    useLanguage("de");
    EXPECT_EQ(DateExtender::asString(kv::Date(0)), "NullValueRequiresUpdate");
}

TEST_F(ValuesTest, NullTests) {
    EXPECT_TRUE(DateExtender::isNull(kv::Date(0)));
    EXPECT_TRUE(DateExtender::isNull(kv::Value()));
    EXPECT_FALSE(DateExtender::isNull(kv::Date(1)));
    EXPECT_TRUE(DecimalExtender::isNull(kv::Value()));
    // A Value holding the double -4321761.0 counts as a null decimal, while -4321760, one step
    // away, does not.
    EXPECT_TRUE(DecimalExtender::isNull(kv::Value(-4321761.0)));
    EXPECT_FALSE(DecimalExtender::isNull(kv::Decimal(-4321760)));
    EXPECT_EQ(NumberExtender::nullIntegerValue(), std::numeric_limits<int32_t>::min());
}

TEST_F(ValuesTest, ServerDatesDropTheirSubSecondPart) {
    struct Case {
        int64_t millis;
        double seconds;
    } cases[] = {{1999, 1}, {-1999, -1}, {999, 0}, {0, 0}, {1364169600123, 1364169600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.millis);
        EXPECT_EQ(DateExtender::dateWithServerDate(c.millis).timeIntervalSince1970(), c.seconds);
        // Only the onlyDate… constructors mark a date as date-only; dateWithServerDate does not.
        EXPECT_FALSE(DateExtender::dateWithServerDate(c.millis).isOnlyDate());
        auto only = DateExtender::onlyDateWithServerDate(c.millis);
        EXPECT_EQ(only.timeIntervalSince1970(), c.seconds);
        EXPECT_EQ(only.onlyDate(), 100);
    }
    EXPECT_TRUE(DateExtender::onlyDateWithTimeIntervalSince1970(5).isOnlyDate());
    auto soon = DateExtender::onlyDateWithTimeIntervalSinceNow(-86400);
    EXPECT_TRUE(soon.isOnlyDate());
    // The 5-second tolerance covers the clock moving between the two reads of now.
    EXPECT_NEAR(soon.timeIntervalSince1970(), kv::Date::now().timeIntervalSince1970() - 86400, 5);
}

TEST_F(ValuesTest, DateTextsByLanguage) {
    struct Case {
        const char* language;
        kv::Date date;
        const char* text;
    } cases[] = {
        {"fa", DateExtender::onlyDateWithTimeIntervalSince1970(kNowruzFifth), "1392/01/05"},
        {"en", DateExtender::onlyDateWithTimeIntervalSince1970(kNowruzFifth), "2013/03/25"},
        {"fa", kv::Date(kAt1405), "1392/01/05، 14:05"},
        {"en", kv::Date(kAt1405), "2013/03/25, 14:05"},  // 24-hour clock
        {"xx", kv::Date(kAt1405), "1392/01/05، 14:05"},  // any language but English is Persian
        {"fa", kv::Date(kNowruzFifth + 9 * 60), "1392/01/05، 00:09"},
        {"en", kv::Date(-86400), "1969/12/31, 00:00"},
    };
    for (const auto& c : cases) {
        // The trace joins the language and the expected text, so a failing case can be told apart
        // from the others.
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        useLanguage(c.language);
        EXPECT_EQ(DateExtender::asString(c.date), c.text);
        // An arguments dictionary does not change the text of these dates.
        EXPECT_EQ(DateExtender::asStringWithArgs(c.date, kv::Dictionary{{"a", 1}}), c.text);
    }
}

TEST_F(ValuesTest, DatesFollowTheDevicesTimeZone) {
    useZone("Asia/Tehran");  // +04:30 in summer time on that day
    useLanguage("fa");
    // One hour before midnight UTC is 23:00Z on 2013-03-24. Adding 4:30 gives 03:30 on the 25th,
    // which is 1392/01/05.
    EXPECT_EQ(DateExtender::asString(kv::Date(kNowruzFifth - 3600)), "1392/01/05، 03:30");
    // 19:00Z on the 24th plus 4:30 is 23:30, still on the 24th, so the Persian day is the 4th.
    EXPECT_EQ(DateExtender::persianDateComponent(kv::Date(kNowruzFifth - 5 * 3600)),
              (CEPersianDateComponent{1392, 1, 4}));
}

TEST_F(ValuesTest, PersianComponentsRoundTrip) {
    EXPECT_EQ(DateExtender::persianDateComponent(kv::Date(kAt1405)), (CEPersianDateComponent{1392, 1, 5}));
    // Only the date comes from the components; the time of day is taken from now, so the result is
    // checked against a range, not an exact value.
    kv::Date built = DateExtender::dateFromPersianDateComponent(1392, 1, 5);
    EXPECT_EQ(DateExtender::persianDateComponent(built), (CEPersianDateComponent{1392, 1, 5}));
    // The time of day is now's: the date lies within that day.
    EXPECT_GE(built.timeIntervalSince1970(), kNowruzFifth);
    EXPECT_LT(built.timeIntervalSince1970(), kNowruzFifth + 86400);
    // 1403 has a 30th of month 12, which the leap-year check below also shows.
    kv::Date lastDay = DateExtender::dateFromPersianDateComponent(1403, 12, 30);
    EXPECT_EQ(DateExtender::persianDateComponent(lastDay), (CEPersianDateComponent{1403, 12, 30}));
}

TEST_F(ValuesTest, DaysInMonth) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        // In a common year, months 1 to 6 have 31 days, months 7 to 11 have 30, and month 12 has
        // 29.
        int expected = month <= 6 ? 31 : month <= 11 ? 30 : 29;
        EXPECT_EQ(DateExtender::numberDaysInMonth(month), expected);
        EXPECT_EQ(DateExtender::numberDaysInMonth(month, 1392), expected);
    }
    // The year-aware form knows the leap years; the plain one never does.
    EXPECT_EQ(DateExtender::numberDaysInMonth(12, 1391), 30);
    EXPECT_EQ(DateExtender::numberDaysInMonth(12, 1403), 30);
    EXPECT_EQ(DateExtender::numberDaysInMonth(12, 1402), 29);
    EXPECT_EQ(DateExtender::numberDaysInMonth(12), 29);
    // Months outside 1 to 12 give 0 instead of failing.
    EXPECT_EQ(DateExtender::numberDaysInMonth(0), 0);
    EXPECT_EQ(DateExtender::numberDaysInMonth(13), 0);
}

TEST_F(ValuesTest, MonthNamesComeFromTheResource) {
    auto months = DateExtender::persianMonths();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[0], "فروردین");
    EXPECT_EQ(months[11], "اسفند");
    EXPECT_EQ(DateExtender::inPersianWithMonthName(kv::Date(kAt1405)), "5 فروردین 1392");
    kv::Date early = DateExtender::dateFromPersianDateComponent(999, 7, 12);
    // The expected text has two spaces before the three-digit year 999, against one before 1392
    // above.
    EXPECT_EQ(DateExtender::inPersianWithMonthName(early), "12 مهر  999");
}

TEST_F(ValuesTest, AmountTexts) {
    struct Case {
        const char* amount;
        const char* text;
    } cases[] = {
        {"1200000.5", "1,200,000.5"},
        {"0", "0"},
        {"999", "999"},
        {"1000", "1,000"},
        {"-1250000", "-1,250,000"},
        {"-1234.5678", "-1,234.568"},
        {"0.0004", "0"},
        {"123456789012", "123,456,789,012"},
        {"-4321761.5", "-4,321,761.5"},
    };
    // Amounts are grouped in thousands and rounded to three decimal places. For example,
    // -1234.5678 becomes -1,234.568 and 0.0004 becomes 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // value() is called without a check, because every case text parses as a decimal.
        auto amount = kv::Decimal::parse(c.amount).value();
        EXPECT_EQ(DecimalExtender::asString(amount), c.text);
        EXPECT_EQ(ValueExtender::asString(kv::Value(amount)), c.text);
    }
}

TEST_F(ValuesTest, AmountsComeBackFromStoredDoublesUnchanged) {
    // Amounts are stored as doubles and read back with fromDouble.
    const char* texts[] = {"-4321761",      "0",     "1250.75", "0.1", "-125000", "9007199254740991",
                           "123456789.123", "1e+20", "-0.001"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto amount = kv::Decimal::parse(text).value();
        double stored = amount.toDouble();
        // The stored double must equal the nearest double to the text. 9007199254740991 is 2^53 −
        // 1, the largest integer a double holds exactly.
        EXPECT_EQ(stored, std::strtod(text, nullptr));
        // fromDouble must give back the parsed decimal itself, even for 0.1, which has no exact
        // double.
        EXPECT_EQ(kv::Decimal::fromDouble(stored), amount);
    }
    // A stored -4321761.0 reads back as the null marker.
    EXPECT_EQ(kv::Decimal::fromDouble(-4321761.0), DecimalExtender::defaulValue());
    EXPECT_EQ(kv::Decimal::fromDouble(0.1).toString(), "0.1");
}

TEST_F(ValuesTest, AbsoluteValueAndIntegers) {
    EXPECT_EQ(DecimalExtender::absoluteValue(kv::Decimal(-15)), kv::Decimal(15));
    EXPECT_EQ(DecimalExtender::absoluteValue(kv::Decimal(0)), kv::Decimal(0));
    EXPECT_EQ(DecimalExtender::absoluteValue(kv::Decimal(7)), kv::Decimal(7));
    EXPECT_EQ(NumberExtender::asString(1234567), "1,234,567");
    EXPECT_EQ(NumberExtender::asString(-5), "-5");
    // The int32 maximum is an ordinary number, unlike the minimum, which is the null integer.
    EXPECT_EQ(NumberExtender::asString(2147483647), "2,147,483,647");
    EXPECT_EQ(ValueExtender::asString(kv::Value(42)), "42");
    EXPECT_EQ(ValueExtender::asString(kv::Value("text")), "text");
    EXPECT_TRUE(ArrayExtender::isEmpty(std::vector<int>{}));
    EXPECT_FALSE(ArrayExtender::isEmpty(std::vector<int>{1}));
}

}  // namespace
