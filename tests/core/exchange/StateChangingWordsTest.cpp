// Every command the request factory builds goes at most once exactly when it
// changes what the bank holds. The words that do are listed here on their
// own, not read from the code's table: a word dropped from that table, or a
// new command that changes the bank's state, fails this test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/foundation/Decimal.h"
#include "platform/foundation/Files.h"
#include "src/Core/Exchange/Core/EXRequestFactory.h"
#include "src/Core/Exchange/EXStateChangingRequest.h"
#include "src/Core/Exchange/InterOp/Cryptography/IOCryptographer.h"
#include "tests/core/exchange/KnownKeys.h"
#include "tests/support/TestSupport.h"

namespace {

// The confirmations that move money or commit an order, the service payment,
// the hot card, the credential and PIN changes, the periodic reports' two
// kinds made and cancelled, and a standing order's stop.
const std::set<std::string> kStateChangingWords = {
    "tar",
    "ar",
    "PAYMENT",
    "ht",
    "cc",
    "cp",
    "CHANGESECONDPASSWORD",
    "CHANGEUSERNAME",
    "bp",
    "sp",
    "PBCA",
    "PSCA",
    "CANCELAUTOTRANSFER",
};

class StateChangingWordsTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        IOCryptographer::setCurrent(knownkeys::clientCryptographer());
        EXRequestFactory::setSessionIdProvider([] { return std::optional<std::string>("S42"); });
    }
    void TearDown() override {
        IOCryptographer::setCurrent(nullptr);
        EXRequestFactory::setSessionIdProvider(nullptr);
        AppTest::TearDown();
    }
};

// The third word of a built request's command.
std::string commandWordOf(const EXRequest& request) {
    // The verb begins with the sequence number and CIF, so the third word is the command word: "7
    // 0 tar 700001" gives "tar".
    std::istringstream words(request.Verb());
    std::string word;
    for (int i = 0; i < 3 && words >> word; ++i) {
    }
    return word;
}

// The command words of the factory's templates, as its source writes them.
std::set<std::string> wordsInTheTemplates() {
    // Reads the factory's command templates from the source tree, relative to the tests directory,
    // so the list of words is independent of the compiled table.
    const auto source =
        kv::files::read(kvtest::testsDirectory() + "/../src/Core/Exchange/Core/EXRequestFactoryCommands.cpp");
    // A missing source fails here and yields an empty set, so the final comparison fails too.
    EXPECT_TRUE(source);
    std::set<std::string> words;
    if (!source) return words;
    // Captures the letters after "SequenceId CIF " inside a string literal, which is how each
    // template opens.
    static const std::regex templateWord("\"SequenceId CIF ([A-Za-z]+)");
    for (auto it = std::sregex_iterator(source->begin(), source->end(), templateWord); it != std::sregex_iterator();
         ++it)
        words.insert((*it)[1].str());
    return words;
}

}  // namespace

TEST_F(StateChangingWordsTest, EveryBuiltCommandGoesOnceExactlyWhenItChangesTheBanksState) {
    using F = EXRequestFactory;
    const EXCardArgs card{"1234", "9997998234567890", "567", "0512"};
    // A target card needs only its number, so its secrets are left empty.
    const EXCardArgs target{"", "9992296111222233", "", ""};
    const EXPaymentArgs payment{"77", {{"1", "09121234567"}}, card};
    const kv::Decimal amount(150000);
    const std::string deposit = "0201-4455667-1";
    // Each builder is called once. The periodic add and cancel are each built for both kinds, so
    // the command word of each kind is reached.
    const std::vector<std::function<EXRequestPtr()>> builders = {
        [] { return F::buildDepositListRequest(); },
        [&] { return F::buildInfoRequestForDeposit(deposit); },
        [&] { return F::buildBalanceRequestForDeposit(deposit); },
        [&] { return F::buildStatementRequestForDeposit(deposit); },
        [&] { return F::buildStatementRequestForDepositAndMinDateAndMaxDate(deposit, "14020101", "14020230"); },
        [&] { return F::buildIbanRequestForDeposit(deposit); },
        [] { return F::buildCardListRequest(); },
        [&] { return F::buildBalanceRequestForCard(card); },
        [&] { return F::buildStatementRequestForCard(card); },
        [&] { return F::buildStatementRequestForCardAndMinDateAndMaxDate(card, "14020101", "14020230"); },
        [&] { return F::buildHotCardRequestForCard(card); },
        [] { return F::buildLoanListRequest(); },
        [] { return F::buildInfoRequestForLoan("L-1"); },
        [&] { return F::buildPaymentRequestForLoan("L-1", amount, deposit); },
        [&] { return F::buildPaymentRequestForLoan("L-1", amount, std::nullopt); },
        [] { return F::buildLoanPlanRequest(); },
        [] { return F::buildInterestPlanRequest(); },
        [] {
            return F::buildCurrencyRateRequestForCurrencyList({"USD", "EUR"});
        },
        [] { return F::buildBranchListRequest(); },
        [] { return F::buildBranchInfoRequestForKeyword("Vanak"); },
        [&] { return F::buildLastStatusRequestForChequeType(2, deposit); },
        [&] { return F::buildPaymentRequestForBillWithBillingId("1234567890113", "185000127", card); },
        [] { return F::buildTransferConstraintsRequestForTransferType(1); },
        [&] { return F::buildTransferNFTRequestWithSourceNumber(deposit, "0301-1122334-1", amount); },
        [&] {
            return F::buildTransferRTGRequestWithDeposit(deposit, "IR100990000002014455667001", "Sara", "Ahmadi",
                                                         "null", amount);
        },
        [&] { return F::buildTransferACHRequestWithDeposit(deposit, "IR100990000002014455667001", "Ali", amount); },
        [&] {
            return F::buildTransferSOTRequestWithSourceDeposit(deposit, "0301-1122334-1", amount, "1", "3", "2",
                                                               "14020101");
        },
        [] {
            return F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("700001", "2468", {}, {});
        },
        [&] { return F::buildTransferCTCRequestForSourceCard(card, target, amount); },
        [&] { return F::buildTransferCTDRequestForSourceCard(card, deposit, amount); },
        [] { return F::buildConfirmationRequestForTransferWithRequestId("700002"); },
        [] { return F::buildStandingOrderListRequest(); },
        [&] { return F::buildStandingOrderListRequestFilteredWithDeposit(deposit, amount, {}, "14020101"); },
        [&] { return F::buildStandingEventListRequestForDeposit(deposit, "5001"); },
        [] { return F::buildIncomingEventListRequest(); },
        [] { return F::buildIncomingEventListRequestFilteredWithArgs({}); },
        [] { return F::buildStandingOrderStopRequestForSerial("5001"); },
        [&] { return F::buildPeriodicsListRequestForDeposit(deposit); },
        [&] {
            return F::buildAddPeriodicRequestForPeroidic({1, 0, deposit});
        },
        [&] {
            return F::buildAddPeriodicRequestForPeroidic({2, 1, deposit});
        },
        [&] {
            return F::buildCancelPeriodicRequestForPeroidic({1, 0, deposit});
        },
        [&] {
            return F::buildCancelPeriodicRequestForPeroidic({2, 1, deposit});
        },
        [] { return F::buildChangeUsernameRequestForOldValue("demo", "demo2"); },
        [] { return F::buildChangePasswordRequestForOldValue("a1", "b2"); },
        [] { return F::buildChangeDepositPinRequestForOldValue("1111", "2222"); },
        [&] { return F::buildChangeCardPinRequestForCard(card, "9876"); },
        [] { return F::buildPaymentServiceListRequest(); },
        [&] { return F::buildPaymentPreviewRequestForPayment(payment); },
        [&] { return F::buildPaymentConfirmRequestForPayment(payment); },
    };

    std::set<std::string> walked;
    std::set<std::string> sentOnce;
    for (size_t i = 0; i < builders.size(); ++i) {
        auto request = builders[i]();
        ASSERT_TRUE(request);
        // The index is printed because the command word is not known until the build succeeds.
        ASSERT_FALSE(request->Error()) << "builder " << i << ": " << request->Error()->description();
        const std::string word = commandWordOf(*request);
        SCOPED_TRACE(word);
        walked.insert(word);
        const bool changes = EXStateChangingRequest::changesBankState(*request);
        // A word counts as state-changing only if it is in the hand-kept list, and the marker must
        // agree both ways.
        EXPECT_EQ(changes, kStateChangingWords.count(word) == 1);
        if (changes) sentOnce.insert(word);
    }
    // Equal sets mean every listed word was built and marked. A listed word that no builder
    // produces fails here.
    EXPECT_EQ(sentOnce, kStateChangingWords);
    // Every template of the factory was walked: a new command is listed here too.
    EXPECT_EQ(walked, wordsInTheTemplates());
}
