/*
 * Unit tests for Extender's text helpers, its ignorable mark on exceptions and its reading of the
 * stored interface language. Most tests drive a table of cases through the function and put the
 * input in each failure message so a failing row can be found.
 */
#include "halvik/Extenders/Extender.h"

#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(ExtenderText, NullOrEmpty) {
    // A null pointer, an empty string, an empty optional and a default Value all count as empty; a
    // single space or the number 0 does not.
    EXPECT_TRUE(Extender::isNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(Extender::isNullOrEmpty(""));
    EXPECT_FALSE(Extender::isNullOrEmpty(" "));
    EXPECT_TRUE(Extender::isNullOrEmpty(std::optional<std::string>()));
    EXPECT_FALSE(Extender::isNullOrEmpty(std::optional<std::string>(" ")));
    EXPECT_TRUE(Extender::isNullOrEmpty(kv::Value()));
    EXPECT_TRUE(Extender::isNullOrEmpty(kv::Value("")));
    EXPECT_FALSE(Extender::isNullOrEmpty(kv::Value(" ")));
    EXPECT_FALSE(Extender::isNullOrEmpty(kv::Value(0)));
    EXPECT_EQ(Extender::emptyValue(), "");
}

TEST(ExtenderText, EqualsWithIsCaseSensitiveButCanonical) {
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"IRR", "IRR", true},
        {"IRR", "irr", false},
        {"e\xCC\x81", "\xC3\xA9", true},  // e + combining acute == é
        {"\xC3\xA9", "\xC3\x89", false},  // é != É
        {"", "", true},
        {"a", "", false},
        {"\xDB\xB1\xDB\xB2", "12", false},  // Persian digits are other characters
    };
    // Equality here is canonical, so differently composed forms of one character are equal, but
    // case still matters.
    for (const Case& c : cases) {
        EXPECT_EQ(Extender::equalsWith(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(ExtenderText, CancatWith) {
    EXPECT_EQ(Extender::cancatWith("ab", "cd"), "abcd");
    EXPECT_EQ(Extender::cancatWith("", ""), "");
}

TEST(ExtenderText, ReplaceIsCaseInsensitiveAndNeverRescans) {
    struct Case {
        const char* text;
        const char* target;
        const char* replacement;
        const char* expected;
        int count;
    } cases[] = {
        {"100 IRR", "irr", "ریال", "100 ریال", 1},
        {"SequenceId CIF acc sequenceid", "SequenceId", "7", "7 CIF acc 7", 2},
        // The replacement holds the target: it is not replaced again.
        {"SequenceId x", "SequenceId", "[SEQUENCEID]", "[SEQUENCEID] x", 1},
        // Matches do not overlap.
        {"aaaa", "AA", "b", "bb", 2},
        {"aaa", "aa", "b", "ba", 1},
        {"nothing here", "xyz", "q", "nothing here", 0},
        {"abc", "", "q", "abc", 0},
        {"", "a", "q", "", 0},
        // Unicode case folding: Greek, German sharp s, Kelvin sign.
        {"\xCE\xA3\xCE\xA9 x", "\xCF\x83\xCF\x89", "y", "y x", 1},
        {"Stra\xC3\x9F"
         "e",
         "STRASSE", "road", "road", 1},
        {"\xE2\x84\xAA"
         "elvin",
         "kelvin", "K", "K", 1},
        // Half of a folded character is no match.
        {"\xC3\x9F", "s", "t", "\xC3\x9F", 0},
        // Persian text around an ASCII placeholder.
        {"سلام Name خوش", "name", "علی", "سلام علی خوش", 1},
    };
    // The same table checks the copying replace and the in-place one, whose return is the match
    // count; matching runs left to right without overlap, so "aaa" with "aa" matches at 0 and
    // leaves "ba".
    for (const Case& c : cases) {
        EXPECT_EQ(Extender::replace(c.text, c.target, c.replacement), c.expected) << c.text;
        // A copy, because the in-place version rewrites its argument.
        std::string mutableText = c.text;
        EXPECT_EQ(Extender::replaceAllOccurrencesOfString(mutableText, c.target, c.replacement), c.count) << c.text;
        EXPECT_EQ(mutableText, c.expected) << c.text;
    }
}

TEST(ExtenderText, TrimLastCharCountsUtf16Units) {
    // One UTF-16 unit is removed per call; an empty input has nothing to trim and gives nullopt,
    // while a one-unit input gives an empty string.
    EXPECT_EQ(Extender::trimLastChar(""), std::nullopt);
    EXPECT_EQ(Extender::trimLastChar("a"), std::optional<std::string>(""));
    EXPECT_EQ(Extender::trimLastChar("a,b,"), std::optional<std::string>("a,b"));
    EXPECT_EQ(Extender::trimLastChar("\xD8\xB3\xD9\x84"), std::optional<std::string>("\xD8\xB3"));
    // U+1F600 is two UTF-16 units: one trim leaves its high surrogate.
    auto trimmed = Extender::trimLastChar("x\xF0\x9F\x98\x80");
    ASSERT_TRUE(trimmed.has_value());
    // The result is compared as UTF-16 because a lone surrogate left behind has no proper UTF-8
    // form to compare against.
    EXPECT_EQ(kv::text::toUtf16(*trimmed), std::u16string(u"x\xD83D"));
}

TEST(ExtenderText, HexStringToByteArray) {
    using Bytes = std::vector<uint8_t>;
    // Digits are read in pairs of either case and an odd last digit is dropped: "0A1" gives one
    // byte 0x0A and "F" gives none.
    EXPECT_EQ(Extender::hexStringToByteArray("0A1"), Bytes({0x0A}));
    EXPECT_EQ(Extender::hexStringToByteArray(""), Bytes());
    EXPECT_EQ(Extender::hexStringToByteArray("F"), Bytes());
    EXPECT_EQ(Extender::hexStringToByteArray("00ffAb7e"), Bytes({0x00, 0xFF, 0xAB, 0x7E}));
    EXPECT_EQ(Extender::hexStringToByteArray("04c3"), Bytes({0x04, 0xC3}));
}

// The mark can be set and read through a reference or a shared pointer.
TEST(ExtenderError, IgnorableMark) {
    kv::Exception plain("SessionOpenFailure", "x");
    EXPECT_FALSE(Extender::Ignorable(plain));
    Extender::setIgnorable(plain, true);
    EXPECT_TRUE(Extender::Ignorable(plain));
    Extender::setIgnorable(plain, false);
    // Clearing through Extender is also seen by the exception's own accessor.
    EXPECT_FALSE(plain.Ignorable());

    auto shared = std::make_shared<kv::Exception>("A", "b");
    EXPECT_FALSE(Extender::Ignorable(shared));
    Extender::setIgnorable(shared, true);
    EXPECT_TRUE(Extender::Ignorable(shared));
    // A clone keeps the mark.
    EXPECT_TRUE(shared->clone()->Ignorable());
    // A null pointer and an exception of another type both read as not ignorable.
    EXPECT_FALSE(Extender::Ignorable(kv::ExceptionPtr()));
    EXPECT_FALSE(Extender::Ignorable(std::runtime_error("other")));
}

class ExtenderDefaults : public kvtest::AppTest {};

TEST_F(ExtenderDefaults, PreferedLanguageReadsTheDefaultEveryCall) {
    auto& defaults = kv::UserDefaults::Current();
    // With nothing stored, the code is 2 and there is no locale identifier.
    EXPECT_EQ(Extender::preferedLanguage(), 2);
    EXPECT_EQ(Extender::preferedLocaleIdentifier(), std::nullopt);
    struct Case {
        kv::Value stored;
        int code;
    } cases[] = {{"en", 0}, {"fa", 1}, {"de", 2}, {"EN", 2}, {"", 2}, {kv::Value(1), 2}};
    for (const Case& c : cases) {
        // Each case overwrites the stored value, and the next call must see it, so the default is
        // read afresh on every call.
        defaults.setObject("ApplicationLanguage", c.stored);
        EXPECT_EQ(Extender::preferedLanguage(), c.code) << c.stored.toString();
    }
    defaults.setObject("ApplicationLanguage", "fa");
    EXPECT_EQ(Extender::preferedLocaleIdentifier(), std::optional<std::string>("fa"));
    defaults.removeObject("ApplicationLanguage");
    // Removing the key brings back nullopt.
    EXPECT_EQ(Extender::preferedLocaleIdentifier(), std::nullopt);
}

}  // namespace
