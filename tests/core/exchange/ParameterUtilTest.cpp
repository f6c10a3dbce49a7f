#include <gtest/gtest.h>

#include "j2c/INParameterUtil.h"

namespace {

TEST(ParameterUtilTest, QuoteEscapesBackslashAndSeparators) {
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
    EXPECT_EQ(INParameterUtil::COMMAND_SEPARATOR(), u" #:,");
    EXPECT_EQ(INParameterUtil::getEmptyStringParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyNumberParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyDateParameter(), "null");
    EXPECT_EQ(INParameterUtil::getEmptyDepositParameter(), "0-0-0-0");
    EXPECT_EQ(INParameterUtil::NULL_TRANSFER_CONSTRAINT, -4321761.0);
    EXPECT_EQ(INParameterUtil::PAYMENT_PARAMETER_COUNT, 5);
    const int32_t ids[] = {INParameterUtil::NORMAL_TRANSFER_TO_OWN_SERVICE_ID, INParameterUtil::NORMAL_TRANSFER_SERVICE_ID,
                           INParameterUtil::ACH_SERVICE_ID, INParameterUtil::RTGS_SERVICE_ID,
                           INParameterUtil::NORMAL_AUTO_TRANSFER_TO_OWN_SERVICE_ID,
                           INParameterUtil::NORMAL_AUTO_TRANSFER_SERVICE_ID};
    const int32_t expected[] = {484848, 48, 134, 112, 525252, 52};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(ids[i], expected[i]) << i;
}

TEST(ParameterUtilTest, SingleWordRejectsEverySeparator) {
    EXPECT_TRUE(INParameterUtil::isSingleWord("IR820540102680020817909002"));
    EXPECT_TRUE(INParameterUtil::isSingleWord("\u0631\u0645\u0632\\!"));
    for (const char* text : {"a b", "a#b", "a:b", "a,b", " "}) EXPECT_FALSE(INParameterUtil::isSingleWord(text)) << text;
}

}  // namespace
