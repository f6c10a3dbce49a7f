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
    EXPECT_EQ(USString::unPersianizeDigitsInString("۱۲"), "۱۲");
}

TEST_F(USStringTest, OtherCharactersStayAndUtf16LengthIsKept) {
    setLanguage("fa");
    // Arabic-Indic digits, signs, letters and a lone DB byte pass through.
    std::string mixed = "-٣٤ 5.6 ریال \xDB\xAF x9";
    std::string persian = USString::persianizeDigitsInString(mixed);
    EXPECT_EQ(persian, "-٣٤ ۵.۶ ریال \xDB\xAF x۹");
    EXPECT_EQ(kv::text::utf16Length(persian), kv::text::utf16Length(mixed));
    EXPECT_EQ(USString::unPersianizeDigitsInString(persian), mixed);
    EXPECT_EQ(USString::unPersianizeDigitsInString("٣٤"), "٣٤");
    EXPECT_EQ(USString::persianizeDigitsInString(""), "");
}

TEST_F(USStringTest, LanguageChangeAppliesToTheNextCall) {
    setLanguage("en");
    EXPECT_EQ(USString::persianizeDigitsInString("1"), "1");
    setLanguage("fa");
    EXPECT_EQ(USString::persianizeDigitsInString("1"), "۱");
}

}  // namespace
