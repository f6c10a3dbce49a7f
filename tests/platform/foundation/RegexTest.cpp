#include <gtest/gtest.h>

#include <string>

#include "platform/foundation/IcuI18nLibrary.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Regex.h"

namespace {

TEST(RegexTest, CountsMatchesAnywhereInTheText) {
    struct Case {
        const char* pattern;
        bool caseInsensitive;
        std::string text;
        size_t matches;
    } cases[] = {
        {"\\d+", false, "12 ab 345", 2},
        {"^\\d*$", false, "", 1},  // one empty match
        {"^\\d*$", false, "12a", 0},
        {"x*", false, "ab", 3},  // an empty match before, between and after
        {"abc", true, "xABCx abc", 2},
        {"abc", false, "xABCx abc", 1},
        {"^[\\u0600-\\u06FF ]+$", false, "\u062D\u0633\u0627\u0628 \u0645\u0646", 1},  // Persian letters
        {"\\p{L}", false, "a\u0628", 2},                  // counted in characters, not bytes
        {"ab", false, std::string("a\xff") + "b ab", 1},  // a byte that is not UTF-8 joins nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " in " + c.text);
        auto regex = kv::Regex::compile(c.pattern, c.caseInsensitive);
        ASSERT_TRUE(regex);
        EXPECT_EQ(regex->countMatches(c.text), c.matches);
        // The compiled pattern keeps no place between calls.
        EXPECT_EQ(regex->countMatches(c.text), c.matches);
        EXPECT_EQ(regex->matchesAnywhere(c.text), c.matches > 0);
    }
}

TEST(RegexTest, APatternThatDoesNotCompileSaysWhereItFailed) {
    std::string error;
    EXPECT_FALSE(kv::Regex::compile("ab(c", false, &error));
    EXPECT_NE(error.find("U_REGEX_MISMATCHED_PAREN"), std::string::npos) << error;
    EXPECT_FALSE(kv::Regex::compile("a\xff", false, &error));
    EXPECT_EQ(error, "the pattern is not valid UTF-8");
}

// The regular expression engine is opened with the first pattern. When it
// cannot be, a pattern fails as one that does not compile (the reason
// logged), and the next pattern tries the library again.
TEST(RegexTest, AnEngineThatCannotBeOpenedFailsThePatternAndIsTriedAgain) {
    struct Restore {
        ~Restore() { kv::IcuI18nLibrary::useFile(kv::IcuI18nLibrary::defaultFile()); }
    } restore;
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing", "/nonexistent/libicui18n.so"},
        {"another library", "libm.so.6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(kv::IcuI18nLibrary::open(c.file, error), nullptr);
        EXPECT_NE(error.find(c.file), std::string::npos) << error;

        kv::LogCapture log;
        kv::IcuI18nLibrary::useFile(c.file);
        EXPECT_FALSE(kv::Regex::compile("\\d+", false, &error));
        EXPECT_EQ(error, "regular expressions are not available");
        EXPECT_EQ(log.count(c.file), 1u);
    }
    kv::IcuI18nLibrary::useFile(kv::IcuI18nLibrary::defaultFile());
    auto regex = kv::Regex::compile("\\d+", false);
    ASSERT_TRUE(regex);
    EXPECT_EQ(regex->countMatches("1 2 3"), 3u);
}

}  // namespace
