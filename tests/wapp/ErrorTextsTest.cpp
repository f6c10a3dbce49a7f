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
#include "src/Core/Utilitys/CELocalizedText.h"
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

// What no entry of the table knows never reaches the customer: a code the
// bank has newly taken up, a key of our own tables, an HTTP status line or a
// decoder's words read as the general failure in the interface language on
// every screen, and the words go to the log. Only a failure to reach the
// bank adds its own sentence, which is in the interface language.
TEST_P(ErrorTextsTest, WordsNoEntryKnowsReadAsTheGeneralFailureAndGoToTheLog) {
    auto builder = WAErrorMessageBuilder::Current();
    const auto unhandled = builder->buildAny({}, std::string("unhandledException"), nullptr, std::nullopt);
    ASSERT_FALSE(unhandled.empty());
    const struct Case {
        const char* name;
        const char* reason;
    } cases[] = {
        {"SessionExpiredOnRequest", "Sys.Busy"},
        {"SessionExpiredOnRequest", "card_somethingNew"},
        {"SessionExpiredOnRequest", "ListView.NoRecordFound"},
        {"SessionExpiredOnRequest", "Transaction.OutcomeUnknown"},
        {"ExchangeClientHttpStatus", "HTTP/1.1 503 Service Unavailable"},
        {"J2CIOException", "unexpected end of data at byte 17"},
    };
    const std::string lead = CELocalizedText::textForKey("MsgBox.Periodic.Failure");
    for (const auto& c : cases) {
        auto failure = std::make_shared<kv::Exception>(c.name, c.reason);
        for (const auto& screen : screens()) {
            SCOPED_TRACE(screen.name + " / " + c.reason);
            log_.clear();
            const auto text = screen.anyOf
                                  ? WAErrorMessageBuilder::buildWithAnyContextIn(screen.contexts, std::nullopt, failure)
                                  : WAErrorMessageBuilder::buildWithContext(screen.contexts[0], std::nullopt, failure);
            EXPECT_EQ(text, unhandled);
            EXPECT_TRUE(log_.contains(std::string("WARNING: ")));
            EXPECT_TRUE(log_.contains(c.reason));
            // Behind a leading line too.
            const auto led = WAErrorMessageBuilder::buildWithContext(screen.contexts[0], std::nullopt, failure, lead);
            EXPECT_EQ(led, lead + "\n" + unhandled);
        }
    }
    // The bank could not be reached: the connection's own sentence follows.
    const auto cannot = kv::localizedString("URLError.CannotConnect");
    ASSERT_NE(cannot, "URLError.CannotConnect");
    auto unreached = std::make_shared<kv::Exception>("ExchangeClientConnectionFail", cannot);
    EXPECT_EQ(WAErrorMessageBuilder::buildWithContext(WAErrorContextCommon, std::nullopt, unreached),
              unhandled + "\n" + cannot);
}

INSTANTIATE_TEST_SUITE_P(Languages, ErrorTextsTest, ::testing::Values("fa", "en"));

}  // namespace
