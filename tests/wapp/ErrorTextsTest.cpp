// The bundle's error texts against every code the bank simulator answers
// with: in both languages, in the error contexts of each two-phase and
// payment screen, a failure reads as a sentence of its own, never as the
// code and never as the bare "something went wrong".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Localization.h"
#include "platform/foundation/UserDefaults.h"
#include "sim/bank/AnswerKit.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "tests/support/TestSupport.h"

namespace {

class ErrorTextsTest : public kvtest::AppTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        auto& defaults = kv::UserDefaults::Current();
        defaults.setObject(kv::Localization::kApplicationLanguageKey, kv::Value(GetParam()));
        defaults.setObject(kv::Localization::kPreferredLanguagesKey, kv::Array{kv::Value(GetParam())});
        kv::Localization::Current().reload();
    }
};

// How each screen builds its failure text: one context alone, or a list.
struct Screen {
    std::string name;
    std::vector<std::string> contexts;
    bool anyOf;  // buildWithAnyContextIn; otherwise buildWithContext of the one context
};

const std::vector<Screen>& screens() {
    static const std::vector<Screen> all{
        {"deposit transfer", {WAErrorContextTransferNFT}, false},
        {"RTGS transfer", {WAErrorContextTransferRTG}, false},
        {"ACH transfer", {WAErrorContextTransferACH}, false},
        {"IBAN lookup", {WAErrorContextCommon}, false},
        {"standing-order transfer", {WAErrorContextTransferSOT, WAErrorContextCommon}, true},
        {"card transfer", {WAErrorContextCard, WAErrorContextCommon}, true},
        {"hot card", {WAErrorContextCard, WAErrorContextCommon}, true},
        {"loan payment", {WAErrorContextLoanPayment}, false},
        {"loan details", {WAErrorContextLoanDetail}, false},
        {"bill payment", {WAErrorContextBillPayment}, false},
        {"service payment", {WAErrorContextPayment}, false},
        {"periodic report", {WAErrorContextPeriodicAdd}, true},
        {"periodic reports of a deposit", {WAErrorContextPeriodicAdd, WAErrorContextPeriodicCancel}, true},
        {"user name change", {WAErrorContextChangeUsername, WAErrorContextCommon}, true},
        {"password change", {WAErrorContextChangePassword, WAErrorContextCommon}, true},
        {"second password change", {WAErrorContextChangeDepositPin, WAErrorContextCommon}, true},
        {"lists and item pages", {WAErrorContextCommon}, false},
    };
    return all;
}

TEST_P(ErrorTextsTest, EveryCodeTheBankAnswersReadsAsASentenceOnEveryScreen) {
    auto builder = WAErrorMessageBuilder::Current();
    const auto unhandled = builder->buildAny({}, std::string("unhandledException"), nullptr, std::nullopt);
    ASSERT_FALSE(unhandled.empty());
    for (const auto& screen : screens()) {
        for (const char* code : sim::bank::errors::kAll) {
            SCOPED_TRACE(screen.name + " / " + code);
            auto failure = std::make_shared<kv::Exception>("SessionExpiredOnRequest", code);
            const auto text = screen.anyOf
                                  ? WAErrorMessageBuilder::buildWithAnyContextIn(screen.contexts, std::nullopt, failure)
                                  : WAErrorMessageBuilder::buildWithContext(screen.contexts[0], std::nullopt, failure);
            EXPECT_EQ(text.find(code), std::string::npos) << text;
            EXPECT_EQ(text.find('_'), std::string::npos) << text;
            EXPECT_EQ(text.find('@'), std::string::npos) << text;
            EXPECT_NE(text, unhandled);
            EXPECT_FALSE(text.empty());
        }
    }
}

TEST_P(ErrorTextsTest, TextsAreInTheInterfaceLanguage) {
    auto failure = std::make_shared<kv::Exception>("SessionExpiredOnRequest", "transfer_insufficientFunds");
    const auto text = WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferRTG, std::nullopt, failure);
    const bool latin = text.find("balance") != std::string::npos;
    EXPECT_EQ(latin, GetParam() == "en") << text;
    // An empty answer's failure (the transport's own English words) reads in the interface language.
    auto empty = std::make_shared<kv::Exception>("ExchangeClientNullResponse", "Response data string is null");
    const auto emptyText = WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferNFT, std::nullopt, empty);
    EXPECT_EQ(emptyText.find("Response data"), std::string::npos) << emptyText;
    EXPECT_EQ(emptyText.find("answer was empty") != std::string::npos, GetParam() == "en") << emptyText;
    // So does an HTTP error status, whose reason is the transport's English words.
    auto status = std::make_shared<kv::Exception>("", "The server answered with HTTP status 502.");
    const auto statusText = WAErrorMessageBuilder::buildWithContext(WAErrorContextCommon, std::nullopt, status);
    EXPECT_EQ(statusText.find("HTTP"), std::string::npos) << statusText;
    EXPECT_NE(statusText.find(GetParam() == "en" ? "server" : "سرور"), std::string::npos) << statusText;
    // A code only a more specific context knows still reads on a screen of another context.
    auto card = std::make_shared<kv::Exception>("SessionExpiredOnRequest", "card_invalidSecurityData");
    EXPECT_EQ(WAErrorMessageBuilder::buildWithContext(WAErrorContextCommon, std::nullopt, card),
              WAErrorMessageBuilder::buildWithContext(WAErrorContextCard, std::nullopt, card));
}

INSTANTIATE_TEST_SUITE_P(Languages, ErrorTextsTest, ::testing::Values("fa", "en"));

}  // namespace
