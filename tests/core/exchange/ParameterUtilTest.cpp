/*
 * Tests INParameterUtil's quoting of protocol separators, its fixed protocol constants, and its
 * checks for single words, text sendable unescaped and Unicode direction controls.
 */
#include <gtest/gtest.h>

#include "j2c/INParameterUtil.h"

namespace {

TEST(ParameterUtilTest, QuoteEscapesBackslashAndSeparators) {
    // The table shows the escape rule: backslash becomes \0, and space, '#', ':' and ',' become \1
    // to \4. All other characters, Arabic letters included, pass unchanged. In ":2" the digit
    // after "\3" stays literal because the reader takes one digit only.
    struct Case {
        std::string text, quoted;
    } cases[] = {
        {"", ""},
        {"a b", "a\\1b"},
        {"#:,", "\\2\\3\\4"},
        {":2", "\\32"},  // the reader takes one digit only
        {"a\\b", "a\\0b"},
        {"\\1", "\\01"},
        {"\u0633\u0644\u0627\u0645", "\u0633\u0644\u0627\u0645"},
        {"\u0633 \u0644", "\u0633\\1\u0644"},
    };
    for (auto& c : cases) EXPECT_EQ(INParameterUtil::quoteWithNSString(c.text), c.quoted) << c.text;
}

TEST(ParameterUtilTest, ConstantsHaveTheProtocolValues) {
    // The separators are in escape-digit order: space is \1, '#' is \2, ':' is \3 and ',' is \4.
    EXPECT_EQ(INParameterUtil::COMMAND_SEPARATOR(), u" #:,");
    EXPECT_EQ(INParameterUtil::getEmptyStringParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyNumberParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyDateParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyDepositParameter(), "0-0-0-0");
    EXPECT_EQ(INParameterUtil::NULL_TRANSFER_CONSTRAINT, -4321761.0);
    EXPECT_EQ(INParameterUtil::PAYMENT_PARAMETER_COUNT, 5);
    const int32_t ids[] = {INParameterUtil::NORMAL_TRANSFER_TO_OWN_SERVICE_ID,
                           INParameterUtil::NORMAL_TRANSFER_SERVICE_ID,
                           INParameterUtil::ACH_SERVICE_ID,
                           INParameterUtil::RTGS_SERVICE_ID,
                           INParameterUtil::NORMAL_AUTO_TRANSFER_TO_OWN_SERVICE_ID,
                           INParameterUtil::NORMAL_AUTO_TRANSFER_SERVICE_ID};
    const int32_t expected[] = {484848, 48, 134, 112, 525252, 52};
    // Each of the six ids is checked against its value at the same index.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ids[i], expected[i]) << i;
}

TEST(ParameterUtilTest, SingleWordRejectsEverySeparator) {
    EXPECT_TRUE(INParameterUtil::isSingleWord("IR880990102680020817909002"));
    // Backslash and '!' are not separators, so this still counts as one word.
    EXPECT_TRUE(INParameterUtil::isSingleWord("\u0631\u0645\u0632\\!"));
    for (const char* text : {"a b", "a#b", "a:b", "a,b", " "})
        EXPECT_FALSE(INParameterUtil::isSingleWord(text)) << text;
}

TEST(ParameterUtilTest, SendableUnescapedRefusesSeparatorsControlsAndDirectionMarks) {
    // Letters of both scripts, digits, a zero-width non-joiner (Persian words need it) and a dash pass.
    for (const char* text : {"9997998234567890", "\u0639\u0644\u06cc\u200c\u0631\u0636\u0627", "IR-12", ""})
        EXPECT_TRUE(INParameterUtil::isSendableUnescaped(text)) << text;
    // The rejected inputs are: the four separators, the tab and DEL controls, U+061C, U+200E and
    // U+200F, the embeddings and overrides U+202A to U+202E, the isolates U+2066 to U+2069, and
    // the line and paragraph separators U+2028 and U+2029.
    for (const char* text : {"a b",        "a#b",        "a:b",     "a,b",     "a\tb",     "a\x7f",   "12\u061c34",
                             "12\u200e34", "12\u200f34", "\u202a1", "\u202b1", "\u202c1",  "1\u202d", "1\u202e2",
                             "\u20661",    "\u20671",    "\u20681", "\u20691", "1\u20282", "1\u20292"})
        EXPECT_FALSE(INParameterUtil::isSendableUnescaped(text)) << text;
}

TEST(ParameterUtilTest, DirectionControlsAreFoundWhereverTheyStand) {
    // A control must be found at the start, the middle and the end of the text.
    for (const char* text : {"\u061c", "a\u200e", "\u200fa", "\u202a", "\u202b", "\u202c", "\u202d", "x\u202ey",
                             "\u2066", "\u2067", "\u2068", "\u2069"})
        EXPECT_TRUE(INParameterUtil::holdsDirectionControl(text)) << text;
    // Neighbours of the controls, and what Persian text needs (the joiners,
    // Arabic letters around U+061C), are text.
    for (const char* text : {"", "abc", "\u061b\u061f", "\u200c\u200d", "\u2029", "\u202f", "\u2065", "\u206a",
                             "\u0639\u0644\u06cc", "\xe2\x80", "\xd8"})
        EXPECT_FALSE(INParameterUtil::holdsDirectionControl(text)) << text;
}

}  // namespace
