#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/Wapp/WAErrorMessageBuilder.h"

namespace {

kv::ExceptionPtr failure(const std::string& reason) { return std::make_shared<kv::Exception>("ServerError", reason); }

std::shared_ptr<WAErrorMessageBuilder> table() {
    return WAErrorMessageBuilder::withEntries({
        {"common|unhandledException", "Unhandled"},
        {"Common|TimeOut", "Timed out"},
        {"card|pin", "Card PIN"},
        {"common|pin_wrong", "Common PIN"},
        {"transfernft|limit", "Over a limit"},
        {"transfernft|limit_day", "Over the daily limit"},
        {"transfernft|slow", "@common|timeout"},
        {"transfernft|slower", "@transfernft|slow"},
        {"transfernft|later", "@transfernft|latest"},
        {"transfernft|latest", "@common|timeout"},
        {"transfernft|nowhere", "@common|missing"},
    });
}

TEST(ErrorMessageBuilder, LooksUpExactThenByContainment) {
    struct Case {
        std::string context, tag;
        std::optional<std::string> reason;
    };
    auto builder = table();
    for (const auto& c : std::vector<Case>{
             {"COMMON", "timeout", "Timed out"},                    // mixed case in the table and the question
             {"transfernft", "limit_day", "Over the daily limit"},  // exact before containment
             {"transfernft", "limit_month", "Over a limit"},        // containment
             {"transfernft", "slow", "Timed out"},                  // alias
             {"transfernft", "slower", "Timed out"},                // alias of an earlier alias
             {"transfernft", "later", "@common|timeout"},           // forward alias stays unresolved
             {"transfernft", "nowhere", std::nullopt},              // alias to nothing
             {"card", "", std::nullopt},                            // no tag matches nothing
             {"signin", "timeout", std::nullopt},                   // other context
         }) {
        auto found = builder->errorMessageWithContext(c.context, c.tag);
        if (!c.reason && c.tag != "nowhere") {
            EXPECT_FALSE(found) << c.context << "|" << c.tag;
            continue;
        }
        ASSERT_TRUE(found) << c.context << "|" << c.tag;
        EXPECT_EQ(found->Reason(), c.reason) << c.context << "|" << c.tag;
    }
}

TEST(ErrorMessageBuilder, BuildsWithFallbacksAndLeadingText) {
    auto builder = table();
    // A containment match in the first context wins over an exact one in the second.
    EXPECT_EQ(builder->buildAny({"card", "common"}, std::nullopt, failure("pin_wrong"), std::nullopt), "Card PIN");
    EXPECT_EQ(builder->buildAny({"signin", "common"}, std::nullopt, failure("pin_wrong"), std::nullopt), "Common PIN");
    // A context without the code's text takes the common context's.
    EXPECT_EQ(builder->build("signin", std::nullopt, failure("timeout"), std::nullopt), "Timed out");
    EXPECT_EQ(builder->buildAny({"card", "signin"}, std::nullopt, failure("timeout"), std::nullopt), "Timed out");
    // Unmatched: the unhandled text alone, in both forms; the code is for the log.
    EXPECT_EQ(builder->build("common", std::nullopt, failure("odd_code"), std::nullopt), "Unhandled");
    EXPECT_EQ(builder->buildAny({"common", "signin"}, std::nullopt, failure("odd_code"), std::nullopt), "Unhandled");
    EXPECT_EQ(builder->build("card", std::nullopt, failure("odd_code"), std::string("Lead")), "Lead\nUnhandled");
    EXPECT_EQ(builder->build("common", std::string("timeout"), failure("odd_code"), std::string("Lead")),
              "Lead\nTimed out");
    EXPECT_EQ(builder->buildAny({"common"}, std::nullopt, failure("timeout"), std::string("Lead")), "Lead\nTimed out");
    // No tag and no failure: the fallback, never a crash.
    EXPECT_EQ(builder->buildAny({"common"}, std::nullopt, nullptr, std::nullopt), "Unhandled");
}

}  // namespace
