/*
 * Checks USString's text conversions against the language stored under the "ApplicationLanguage"
 * user default. The conversions covered are ASCII and Persian digits both ways, the Persian
 * decimal separator, and wrapping a left-to-right run. The fixture's setLanguage writes that
 * default before a call. The expectations require that every language but English converts, that
 * other characters pass through unchanged, and that the UTF-16 length is kept.
 */
#include "halvik/Core/USString.h"

#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace {

class USStringTest : public kvtest::AppTest {
protected:
    void setLanguage(const char* language) { kv::UserDefaults::Current().setObject("ApplicationLanguage", language); }
};

TEST_F(USStringTest, PersianLanguageConvertsBothWays) {
    // German is included to show that any language other than English converts, not only Persian.
    for (const char* language : {"fa", "de"}) {
        setLanguage(language);
        EXPECT_EQ(USString::persianizeDigitsInString("12,500"), "۱۲,۵۰۰");
        EXPECT_EQ(USString::unPersianizeDigitsInString("۱۲,۵۰۰"), "12,500");
        EXPECT_EQ(USString::persianizeDigitsInString("0123456789"), "۰۱۲۳۴۵۶۷۸۹");
        EXPECT_EQ(USString::unPersianizeDigitsInString("۰۱۲۳۴۵۶۷۸۹"), "0123456789");
    }
}

TEST_F(USStringTest, NoLanguageCountsAsNotEnglish) { EXPECT_EQ(USString::persianizeDigitsInString("7"), "۷"); }

TEST_F(USStringTest, EnglishLeavesTextUnchanged) {
    setLanguage("en");
    EXPECT_EQ(USString::persianizeDigitsInString("12,500"), "12,500");
    // English turns off the reverse conversion too, so Persian digits stay as given.
    EXPECT_EQ(USString::unPersianizeDigitsInString("۱۲"), "۱۲");
}

TEST_F(USStringTest, OtherCharactersStayAndUtf16LengthIsKept) {
    setLanguage("fa");
    // Arabic-Indic digits, signs, letters and a lone DB byte pass through.
    std::string mixed = "-٣٤ 5.6 ریال \xDB\xAF x9";
    std::string persian = USString::persianizeDigitsInString(mixed);
    EXPECT_EQ(persian, "-٣٤ ۵.۶ ریال \xDB\xAF x۹");
    // Each ASCII digit and its Persian digit are one UTF-16 unit each, so offsets counted in
    // UTF-16 still line up after conversion.
    EXPECT_EQ(kv::text::utf16Length(persian), kv::text::utf16Length(mixed));
    EXPECT_EQ(USString::unPersianizeDigitsInString(persian), mixed);
    // Arabic-Indic digits are not the Persian ones, so unPersianize leaves them as they are.
    EXPECT_EQ(USString::unPersianizeDigitsInString("٣٤"), "٣٤");
    EXPECT_EQ(USString::persianizeDigitsInString(""), "");
}

// The language is read again on each call, so the second call sees the new setting.
TEST_F(USStringTest, LanguageChangeAppliesToTheNextCall) {
    setLanguage("en");
    EXPECT_EQ(USString::persianizeDigitsInString("1"), "1");
    setLanguage("fa");
    EXPECT_EQ(USString::persianizeDigitsInString("1"), "۱");
}

}  // namespace

// A decimal's point becomes the Persian decimal separator in Persian only,
// and only in a number with one point: a loan's dotted number is no decimal.
TEST_F(USStringTest, ADecimalReadsWithTheInterfacesSeparator) {
    // A point converts only with a digit on each side and no other point in the number. The dotted
    // account number, the point after text and the point with no digit before it stay dots, while
    // their digits still turn Persian.
    const struct {
        const char* language;
        const char* raw;
        const char* shown;
    } cases[] = {
        {"fa", "18.5", "۱۸\u066B۵"},
        {"fa", "18.5 %", "۱۸\u066B۵ %"},
        {"fa", "1,250.75", "۱,۲۵۰\u066B۷۵"},
        {"fa", "18", "۱۸"},
        {"fa", "1401.775.1001.1", "۱۴۰۱.۷۷۵.۱۰۰۱.۱"},
        {"fa", "end. 5", "end. ۵"},
        {"fa", ".5", ".۵"},
        {"en", "18.5", "18.5"},
        {"en", "1401.775.1001.1", "1401.775.1001.1"},
    };
    for (const auto& c : cases) {
        setLanguage(c.language);
        EXPECT_EQ(USString::persianizeDecimalInString(c.raw), c.shown) << c.language << " " << c.raw;
    }
}

// A number read left to right is one isolated run in either language, its
// group spaces no-break; the digits are left as given.
TEST_F(USStringTest, ALeftToRightRunIsIsolatedAndUnbreakable) {
    // U+2066 and U+2069 are the Unicode left-to-right isolate and its closing pop. Even an empty
    // text gets the pair, and Persian digits are not turned back to ASCII.
    const struct {
        const char* raw;
        const char* shown;
    } cases[] = {
        {"021-88901234", "\u2066021-88901234\u2069"},
        {"۰۲۱-۸۸۹۰۱۲۳۴", "\u2066۰۲۱-۸۸۹۰۱۲۳۴\u2069"},
        {"IR12 0990 0000", "\u2066IR12\u00A00990\u00A00000\u2069"},
        {"", "\u2066\u2069"},
    };
    for (const char* language : {"fa", "en"}) {
        setLanguage(language);
        for (const auto& c : cases) EXPECT_EQ(USString::leftToRightRun(c.raw), c.shown) << language << " " << c.raw;
    }
}
