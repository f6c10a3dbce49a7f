/*
 * Checks three things about the request builders of EXRequestFactory, using a simulated bank: each
 * builder produces the exact command text the bank receives, bad field values are refused before
 * anything is sent, and secret values never reach a log line. goldenTable pairs a builder closure
 * with its expected command and secret flag. Each test logs in through the SessionFixture's
 * open(), hands requests to session()->runAsyncExchangeTask with a RecordingSubscriber, and spins
 * runUntil until every request has an outcome. Only then does it inspect the dispatcher's received
 * commands and log_.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/session/SessionFixture.h"

namespace {

using kvtest::RecordingSubscriber;

// Fields in the order the refusal test names them: PIN, PAN, CVV, ExpiresAt. The golden commands
// print them in that same order, for example "cb 1234 9997998234567890 321 0312".
const EXCardArgs kCard{"1234", "9997998234567890", "321", "0312"};
// Only the PAN is set, because the card-to-card command takes nothing else from the target card;
// its expected text ends in just this number.
const EXCardArgs kTargetCard{"", "9992296111222233", "", ""};
const char* const kIban = "IR880990102680020817909002";

// Formats today's Persian date as yyyymmdd with month and day zero-padded, so year 1403, month 1,
// day 5 gives "14030105". The incoming-events rows need this because their default upper date is
// today.
std::string todayPersian() {
    auto today = DateExtender::persianDateComponent(DateExtender::now());
    char text[32];
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", today.year, today.month, today.day);
    return text;
}

// One golden row: a readable name for failure messages, a builder, the exact command, and whether
// the request must report CarriesSecret.
struct Golden {
    const char* name;
    // A closure rather than a built request, so each request is created inside the test loop and
    // requests are built and sent in table order, which the sequence-number check relies on.
    std::function<EXRequestPtr()> build;
    std::string command;  // as the bank receives it, after "SequenceId CIF"
    // True for the rows that carry card fields, PINs, an OTP, passwords or payment data; every
    // other row must report false.
    bool secret;
};

std::vector<Golden> goldenTable() {
    using F = EXRequestFactory;
    // Dereferenced without a check because the literal is known to parse. The rows expect this to
    // print as "1500000.5", while kv::Decimal(250000) prints with no fraction. A missing deposit
    // in the loan payment leaves an empty slot, hence the double space before "L=Language".
    const kv::Decimal amount = *kv::Decimal::parse("1500000.5");
    return {
        {"deposit list", [] { return F::buildDepositListRequest(); }, "acc L=Language", false},
        {"deposit info", [] { return F::buildInfoRequestForDeposit("100-200-1"); }, "acc 100-200-1 L=Language", false},
        {"deposit balance", [] { return F::buildBalanceRequestForDeposit("100-200-1"); }, "bo 100-200-1 L=Language",
         false},
        {"deposit statement", [] { return F::buildStatementRequestForDeposit("100-200-1"); },
         "no 100 100-200-1 L=Language", false},
        {"deposit statement with dates",
         [] { return F::buildStatementRequestForDepositAndMinDateAndMaxDate("100-200-1", "14020101", "14021230"); },
         "md 100 14020101 14021230 100-200-1 L=Language", false},
        {"iban", [] { return F::buildIbanRequestForDeposit("100-200-1"); }, "gi 100-200-1 L=Language", false},
        {"card list", [] { return F::buildCardListRequest(); }, "lc L=Language", false},
        {"card balance", [] { return F::buildBalanceRequestForCard(kCard); },
         "cb 1234 9997998234567890 321 0312 L=Language", true},
        {"card statement", [] { return F::buildStatementRequestForCard(kCard); },
         "cs 1234 9997998234567890 321 0312 L=Language", true},
        {"card statement with dates",
         [] { return F::buildStatementRequestForCardAndMinDateAndMaxDate(kCard, "14020101", "14021230"); },
         "cs 1234 9997998234567890 321 0312 L=Language", true},
        {"hot card", [] { return F::buildHotCardRequestForCard(kCard); },
         "ht 1234 9997998234567890 321 0312 L=Language", true},
        {"loan list", [] { return F::buildLoanListRequest(); }, "li L=Language", false},
        {"loan info", [] { return F::buildInfoRequestForLoan("L-77"); }, "T L-77 L=Language", false},
        {"loan payment", [amount] { return F::buildPaymentRequestForLoan("L-77", amount, "100-200-1"); },
         "LP 1500000.5 L-77 100-200-1 L=Language", false},
        {"loan payment without a deposit",
         [] { return F::buildPaymentRequestForLoan("L-77", kv::Decimal(250000), std::nullopt); },
         "LP 250000 L-77  L=Language", false},
        {"loan plans", [] { return F::buildLoanPlanRequest(); }, "lo LOAN L=Language", false},
        {"interest plans", [] { return F::buildInterestPlanRequest(); }, "R 0 L=Language", false},
        {"currency rates",
         [] {
             // Codes are joined by single spaces after "U"; the next row shows that an empty list
             // gives "U L=Language" with no stray space.
             return F::buildCurrencyRateRequestForCurrencyList({"USD", "EUR"});
         },
         "U USD EUR L=Language", false},
        {"currency rates of none", [] { return F::buildCurrencyRateRequestForCurrencyList({}); }, "U L=Language",
         false},
        {"branch list", [] { return F::buildBranchListRequest(); }, "A all L=Language", false},
        {"branch search", [] { return F::buildBranchInfoRequestForKeyword("a b"); }, "A a\\1b L=Language", false},
        {"outgoing cheques", [] { return F::buildLastStatusRequestForChequeType(2, "100-200-1"); },
         "LASTCHEQUESSTATUS M 100-200-1 L=Language", false},
        {"incoming cheques", [] { return F::buildLastStatusRequestForChequeType(1, "100-200-1"); },
         "LASTCHEQUESSTATUS T 100-200-1 L=Language", false},
        {"bill payment", [] { return F::buildPaymentRequestForBillWithBillingId("1234567890", "98765", kCard); },
         "cbp 1234 9997998234567890 321 0312 1234567890 98765 L=Language", true},
        {"limits of type 1", [] { return F::buildTransferConstraintsRequestForTransferType(1); },
         "TransferConstraint 484848 L=Language", false},
        {"limits of type 4", [] { return F::buildTransferConstraintsRequestForTransferType(4); },
         "TransferConstraint 112 L=Language", false},
        {"limits of type 6", [] { return F::buildTransferConstraintsRequestForTransferType(6); },
         "TransferConstraint 52 L=Language", false},
        {"limits of type 7", [] { return F::buildTransferConstraintsRequestForTransferType(7); },
         "TransferConstraint -4321761 L=Language", false},
        {"deposit transfer",
         [] { return F::buildTransferNFTRequestWithSourceNumber("100-200-1", "300-400-2", kv::Decimal(100000)); },
         "at 100000 300-400-2 100-200-1 L=Language", false},
        {"rtgs transfer",
         [] {
             // Free-text names are escaped, not refused: in this row a space becomes \1 and a
             // colon \3. The ACH row below also expects a comma to become \4, "#" to become \2 and
             // a backslash to become \0, and the branch search expects "a b" to become "a\1b".
             return F::buildTransferRTGRequestWithDeposit("100-200-1", kIban, "Ali Reza", "Karimi:Zand", "09121234567",
                                                          kv::Decimal(5000000));
         },
         std::string("RT 5000000 ") + kIban + " Ali\\1Reza Karimi\\3Zand 09121234567 100-200-1 L=Language", false},
        {"ach transfer",
         [] { return F::buildTransferACHRequestWithDeposit("100-200-1", kIban, "Sara, Co#1\\", kv::Decimal(700000)); },
         std::string("achTransfer 700000 ") + kIban + " Sara\\4\\1Co\\21\\0 100-200-1 L=Language", false},
        {"standing order",
         [] {
             // The command order differs from the argument order: amount, then the second and
             // third strings, then the date, then the fourth string, and the two deposits last
             // with the source first.
             return F::buildTransferSOTRequestWithSourceDeposit("100-200-1", "300-400-2", kv::Decimal(20000), "1", "12",
                                                                "2", "14030105");
         },
         "AUTOTRANSFER 20000 1 12 14030105 2 100-200-1 300-400-2 L=Language", false},
        {"confirmation with codes",
         [] {
             // The ticket is written before the OTP even though the builder takes the OTP first.
             return F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("REQ-55", "2468", "777111",
                                                                                             "TK-9");
         },
         "tar REQ-55 2468 TK-9 777111 L=Language", true},
        {"confirmation with an empty OTP and no ticket",
         [] {
             // An empty OTP and an absent ticket both come out as the word "null", which keeps
             // every later field in its place.
             return F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("REQ-55", "2468", "",
                                                                                             std::nullopt);
         },
         "tar REQ-55 2468 null null L=Language", true},
        {"card to card", [] { return F::buildTransferCTCRequestForSourceCard(kCard, kTargetCard, kv::Decimal(50000)); },
         "tr 1234 50000 9997998234567890 321 0312 9992296111222233 L=Language", true},
        {"card to deposit",
         [] { return F::buildTransferCTDRequestForSourceCard(kCard, "300-400-2", kv::Decimal(50000)); },
         "tr 1234 50000 9997998234567890 321 0312 300-400-2 L=Language", true},
        {"plain confirmation", [] { return F::buildConfirmationRequestForTransferWithRequestId("REQ-55"); },
         "ar REQ-55 L=Language", false},
        {"standing orders", [] { return F::buildStandingOrderListRequest(); },
         "AUTOTRANSFERLIST null null null 0-0-0-0 L=Language", false},
        {"standing orders filtered",
         [] {
             // An absent amount is written as "null", while an absent deposit becomes "0-0-0-0",
             // as the unfiltered standing-order row also shows.
             return F::buildStandingOrderListRequestFilteredWithDeposit("100-200-1", kv::Decimal(1000), std::nullopt,
                                                                        "14030101");
         },
         "AUTOTRANSFERLIST 1000 null 14030101 100-200-1 L=Language", false},
        {"standing orders filtered by nothing",
         [] {
             // The third argument fills the second amount slot; with no deposit the deposit slot
             // falls back to "0-0-0-0".
             return F::buildStandingOrderListRequestFilteredWithDeposit(std::nullopt, std::nullopt,
                                                                        *kv::Decimal::parse("99.25"), std::nullopt);
         },
         "AUTOTRANSFERLIST null 99.25 null 0-0-0-0 L=Language", false},
        {"standing order executions", [] { return F::buildStandingEventListRequestForDeposit("100-200-1", "S-9"); },
         "AUTOTRANSFERDETAIL 100-200-1 S-9 null L=Language", false},
        {"incoming events", [] { return F::buildIncomingEventListRequest(); },
         "DESTINATIONAUTOTRANSFERLIST 13800101 " + todayPersian() + " null null null null 0-0-0-0 0-0-0-0 L=Language",
         false},
        {"incoming events filtered",
         [] {
             // Filters are matched by key name, and keys that are left out take defaults. The
             // start date falls back to 13800101 and the end date to today. An unset amount is 0
             // here, where the unfiltered builder writes "null", and an unset source is "0-0-0-0".
             return F::buildIncomingEventListRequestFilteredWithArgs({{"MinDate", kv::Value("14020101")},
                                                                      {"MaxAmount", kv::Value(kv::Decimal(900))},
                                                                      {"Target", kv::Value("300-400-2")}});
         },
         "DESTINATIONAUTOTRANSFERLIST 14020101 " + todayPersian() + " 0 900 null null 0-0-0-0 300-400-2 L=Language",
         false},
        {"incoming events filtered by amount only",
         [] {
             // With only a minimum amount, both dates take their defaults and the maximum amount
             // becomes 0.
             return F::buildIncomingEventListRequestFilteredWithArgs({{"MinAmount", kv::Value(kv::Decimal(5))}});
         },
         "DESTINATIONAUTOTRANSFERLIST 13800101 " + todayPersian() + " 5 0 null null 0-0-0-0 0-0-0-0 L=Language", false},
        {"incoming events filtered by both dates",
         [] {
             // With both dates supplied, today's date does not appear, so this row does not depend
             // on todayPersian.
             return F::buildIncomingEventListRequestFilteredWithArgs(
                 {{"MinDate", kv::Value("14020101")}, {"MaxDate", kv::Value("14020230")}});
         },
         "DESTINATIONAUTOTRANSFERLIST 14020101 14020230 0 0 null null 0-0-0-0 0-0-0-0 L=Language", false},
        {"stop a standing order", [] { return F::buildStandingOrderStopRequestForSerial("S-9"); },
         "CANCELAUTOTRANSFER S-9 L=Language", false},
        {"periodic reports", [] { return F::buildPeriodicsListRequestForDeposit("100-200-1"); },
         "pl 100-200-1 all all L=Language", false},
        {"add a daily balance report",
         [] {
             // As the table expects, a first field of 1 gives the verb "bp" and a second field of
             // 0 gives the number 1.
             return F::buildAddPeriodicRequestForPeroidic({1, 0, "100-200-1"});
         },
         "bp 1 100-200-1 L=Language", false},
        {"add a statement report of type 5",
         [] {
             // A first field of 2 with a second field of 5 gives "sp 30".
             return F::buildAddPeriodicRequestForPeroidic({2, 5, "100-200-1"});
         },
         "sp 30 100-200-1 L=Language", false},
        {"cancel a weekly balance report",
         [] {
             // For cancels, a first field of 1 gives "PBCA", and a second field of 1 gives 7.
             return F::buildCancelPeriodicRequestForPeroidic({1, 1, "100-200-1"});
         },
         "PBCA 7 100-200-1 L=Language", false},
        {"cancel a statement report",
         [] {
             // A first field of 3 gives "PSCA", and a second field of 0 gives 1, the same number
             // the add path gives for 0.
             return F::buildCancelPeriodicRequestForPeroidic({3, 0, "100-200-1"});
         },
         "PSCA 1 100-200-1 L=Language", false},
        {"change the user name", [] { return F::buildChangeUsernameRequestForOldValue("CIFuser", "sequenceid"); },
         "CHANGEUSERNAME CIFuser sequenceid L=Language", true},
        {"change the password", [] { return F::buildChangePasswordRequestForOldValue("oldpass", "newpass"); },
         "cp oldpass newpass L=Language", true},
        {"change the second password", [] { return F::buildChangeDepositPinRequestForOldValue("1111", "2222"); },
         "CHANGESECONDPASSWORD 1111 2222 L=Language", true},
        {"change the card PIN", [] { return F::buildChangeCardPinRequestForCard(kCard, "9999"); },
         "cc 1234 9997998234567890 321 0312 9999 L=Language", true},
        {"payment catalogue", [] { return F::buildPaymentServiceListRequest(); }, "PAYMENTSERVICES", false},
        {"payment preview",
         [] {
             // Payment commands carry no "L=Language", and neither does the catalogue above. The
             // elements fill ten name/value slots: two pairs take four slots and the remaining six
             // are "null". The secret flag is true even with an empty card.
             return F::buildPaymentPreviewRequestForPayment({"P-1", {{"E1", "100"}, {"E2", "abc"}}, {}});
         },
         "PAYMENTPREVIEW P-1 E1 100 E2 abc null null null null null null", true},
        {"payment",
         [] {
             // With no elements, all ten slots after the payment id are "null".
             return F::buildPaymentConfirmRequestForPayment({"P-1", {}, kCard});
         },
         "PAYMENT 1234 9997998234567890 321 0312 P-1 null null null null null null null null null null", true},
    };
}

// Fixture that lets the dispatcher answer every command except login with a plain success, so the
// made-up numbers in these tests are never judged by the simulated bank.
class CommandTemplatesTest : public kvtest::SessionFixture {
protected:
    // These tests check what the client sends; the bank's own answers would
    // refuse the made-up accounts, so every word answers a bare success.
    void answerEveryWordWithSuccess() {
        // "login" keeps its own handler, so authentication still goes through the simulator's
        // credential check.
        for (const std::string& word : dispatcher_.words()) {
            if (word == "login") continue;
            dispatcher_.setAnswer(word, [](sim::CommandContext&) { return sim::Dispatcher::successAnswer(); });
        }
    }
};

TEST_F(CommandTemplatesTest, EveryBuilderSendsItsExactCommand) {
    // Logs in first; the success answers are installed only after that.
    open();
    answerEveryWordWithSuccess();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    // Built once, so the table size used for the wait and the count checks matches the requests
    // that were sent.
    const auto table = goldenTable();
    for (auto& golden : table) {
        auto request = golden.build();
        // Stops at the first builder that reports an error, naming its row.
        ASSERT_FALSE(request->Error()) << golden.name;
        EXPECT_EQ(request->CarriesSecret(), golden.secret) << golden.name;
        EXPECT_FALSE(request->hasOwnVerb()) << golden.name;
        // This only queues the exchange; the answers arrive while runUntil below is spinning.
        session()->runAsyncExchangeTask(task(request, subscriber));
    }
    // Waits until every request has either succeeded or failed, with 30 passed as the bound to
    // runUntil. The next line then requires that all of them succeeded.
    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == table.size(); }, 30));
    EXPECT_EQ(subscriber->successes.size(), table.size());

    auto sent = commands();
    ASSERT_EQ(sent.size(), table.size());
    // Takes the sequence id of the first command from its first word. Row i must then carry first
    // + i, which proves the commands reached the bank in send order with no gaps.
    const long first = std::stol(sent[0].words[0]);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(table[i].name);
        const std::string& command = sent[i].command;
        // Finds the second space. For "57 0 acc L=Language" that is index 4, so the prefix is "57
        // 0" (sequence id and CIF) and the rest, "acc L=Language", must equal the golden command.
        const size_t second = command.find(' ', command.find(' ') + 1);
        ASSERT_NE(second, std::string::npos);
        EXPECT_EQ(command.substr(0, second), std::to_string(first + static_cast<long>(i)) + " 0");
        EXPECT_EQ(command.substr(second + 1), table[i].command);
        // The verb is the filled command, as the bank received it.
        EXPECT_EQ(subscriber->successes[i]->Request()->Verb(), command);
    }
}

TEST_F(CommandTemplatesTest, TheIncomingEventsListReachesToday) {
    const std::string today = todayPersian();
    // Exactly eight digits, which makes the string comparison with "14000101" a valid date
    // comparison.
    ASSERT_EQ(today.size(), 8u);
    EXPECT_GT(today, "14000101");
    auto request = EXRequestFactory::buildIncomingEventListRequest();
    // The unfiltered list must span from 13800101 to today, with a space on both sides so that a
    // partial match is not accepted.
    EXPECT_NE(request->Verb().find(" 13800101 " + today + " "), std::string::npos);
}

TEST_F(CommandTemplatesTest, ValuesThatWouldShiftTheFieldsAreRefusedAndNothingIsSent) {
    using F = EXRequestFactory;
    // field is the name the error reason must use; value is the offending text, which must appear
    // neither in the verb nor in any log line.
    struct Refusal {
        std::function<EXRequestPtr()> build;
        std::string field;
        std::string value;
    };
    const std::vector<Refusal> refusals = {
        {[] {
             // The refused characters include space, "#", ":", ",", newline, tab and DEL. Card
             // fields and identifiers like these are refused outright, unlike the free-text names
             // that the golden rows escape.
             return F::buildBalanceRequestForCard({"12 34", "9997", "321", "0312"});
         },
         "PIN", "12 34"},
        {[] {
             return F::buildHotCardRequestForCard({"1234", "60#37", "321", "0312"});
         },
         "PAN", "60#37"},
        {[] {
             return F::buildStatementRequestForCard({"1234", "9997", "32:1", "0312"});
         },
         "CVV", "32:1"},
        {[] {
             return F::buildBalanceRequestForCard({"1234", "9997", "321", "03,12"});
         },
         "ExpiresAt", "03,12"},
        {[] { return F::buildBalanceRequestForDeposit("100\n200"); }, "Deposit", "100\n200"},
        {[] { return F::buildTransferACHRequestWithDeposit("1-2", "IR82\x7f", "Sara", kv::Decimal(1)); }, "IBAN",
         "IR82\x7f"},
        {[] { return F::buildTransferRTGRequestWithDeposit("1-2", "IR82", "A", "B", "0912 123", kv::Decimal(1)); },
         "Telphone", "0912 123"},
        {[] { return F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("R", "1", "12:34", ""); },
         "OTP", "12:34"},
        {[] { return F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("R", "1", "", "T#1"); },
         "Ticket", "T#1"},
        {[] {
             return F::buildPaymentPreviewRequestForPayment({"P", {{"E1", "a,b"}}, {}});
         },
         "VAL0", "a,b"},
        {[] {
             return F::buildPaymentConfirmRequestForPayment({"P 1", {}, kCard});
         },
         "PaymentId", "P 1"},
        {[] {
             // The second element's name is refused and reported as PRM1, while a bad value in the
             // first element is reported as VAL0 above, so the index counts from zero.
             return F::buildPaymentPreviewRequestForPayment({"P", {{"E1", "1"}, {"E:2", "2"}}, {}});
         },
         "PRM1", "E:2"},
        {[] { return F::buildChangePasswordRequestForOldValue("pass word", "new"); }, "OldValue", "pass word"},
        {[] { return F::buildChangeDepositPinRequestForOldValue("1111", "22\t22"); }, "NewValue", "22\t22"},
        {[] { return F::buildChangeCardPinRequestForCard(kCard, "99 99"); }, "NewPIN", "99 99"},
        {[] { return F::buildPaymentRequestForBillWithBillingId("123#4", "98765", kCard); }, "BillingId", "123#4"},
        {[] {
             return F::buildCurrencyRateRequestForCurrencyList({"USD", "E R"});
         },
         "Code", "E R"},
        {[] {
             // The reason names the field "target" in lower case, even though the filter key is
             // "Target".
             return F::buildIncomingEventListRequestFilteredWithArgs({{"Target", kv::Value("300 400")}});
         },
         "target", "300 400"},
        {[] {
             return F::buildStandingOrderListRequestFilteredWithDeposit(std::nullopt, std::nullopt, std::nullopt,
                                                                        "1403 01");
         },
         "startAt", "1403 01"},
        {[] { return F::buildChangeUsernameRequestForOldValue("a:b", "c"); }, "OldValue", "a:b"},
    };
    open();
    auto subscriber = std::make_shared<RecordingSubscriber>();
    // Building a valid request takes a sequence number, and its verb starts with that number, so
    // std::stol reads the number. This request is built only to read that number and is never
    // sent.
    const std::string good1 = EXRequestFactory::buildDepositListRequest()->Verb();
    for (auto& refusal : refusals) {
        auto request = refusal.build();
        SCOPED_TRACE(refusal.field);
        ASSERT_TRUE(request->Error());
        EXPECT_EQ(request->Error()->name(), "InvalidRequestParameter");
        EXPECT_EQ(request->Error()->reason(), refusal.field + " holds a separator or control character");
        // A refused request carries no payload.
        EXPECT_TRUE(request->Data().empty());
        EXPECT_EQ(request->Verb().find(refusal.value), std::string::npos);
        // Refused requests are still handed to the session so that each one reaches the subscriber
        // as a failure.
        session()->runAsyncExchangeTask(task(request, subscriber));
    }
    // Refused requests do not use up sequence numbers.
    const std::string good2 = EXRequestFactory::buildDepositListRequest()->Verb();
    // Every refusal was built between good1 and good2, yet good2 is exactly good1 + 1, so refusals
    // took no numbers.
    EXPECT_EQ(std::stol(good2), std::stol(good1) + 1);

    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == refusals.size(); }, 30));
    ASSERT_EQ(subscriber->failures.size(), refusals.size());
    for (auto& failure : subscriber->failures) EXPECT_EQ(failure->Error()->name(), "InvalidRequestParameter");
    // Nothing reached the bank: the refusals were stopped, and good1 and good2 were only built.
    EXPECT_TRUE(commands().empty());
    for (auto& line : log_.lines()) {
        for (auto& refusal : refusals) EXPECT_EQ(line.find(refusal.value), std::string::npos) << line;
    }
}

TEST_F(CommandTemplatesTest, NoSecretReachesALogLine) {
    // Distinctive values, so that any hit in a log line can only come from a secret. The list
    // includes the login password as well as the PINs, CVV, OTP, ticket, passwords and payment
    // value used below.
    const std::vector<std::string> sentinels = {"Pw86420Sentinel", "97531",    "8642",     "OldPw55501",
                                                "NewPw55502",      "73915",    "73916",    "46802",
                                                "591357",          "TK880022", "PAYV31415"};
    // Adds a customer whose password is itself a sentinel, so the login exchange is covered too.
    dispatcher_.withBank([](sim::BankData& bank) {
        sim::Customer customer;
        customer.username = "sentinel";
        customer.password = "Pw86420Sentinel";
        bank.customers().push_back(customer);
        return 0;
    });
    open("sentinel", "Pw86420Sentinel");
    // Login must produce exactly one "success" event before the other commands are answered.
    ASSERT_EQ(handler_->events, (std::vector<std::string>{"success"}));
    answerEveryWordWithSuccess();

    using F = EXRequestFactory;
    // The PIN and CVV are sentinels; the PAN is not in the sentinel list.
    const EXCardArgs card{"97531", "9997998234567890", "8642", "0312"};
    const std::vector<EXRequestPtr> requests = {
        F::buildBalanceRequestForCard(card),
        F::buildStatementRequestForCard(card),
        F::buildStatementRequestForCardAndMinDateAndMaxDate(card, "14020101", "14020201"),
        F::buildHotCardRequestForCard(card),
        F::buildPaymentRequestForBillWithBillingId("1234567890", "98765", card),
        F::buildConfirmationRequestForTransferWithRequestIdAndPinAndOtpAndTicket("REQ-1", "73915", "591357",
                                                                                 "TK880022"),
        F::buildTransferCTCRequestForSourceCard(card, kTargetCard, kv::Decimal(10)),
        F::buildTransferCTDRequestForSourceCard(card, "300-400-2", kv::Decimal(10)),
        F::buildChangePasswordRequestForOldValue("OldPw55501", "NewPw55502"),
        F::buildChangeDepositPinRequestForOldValue("73915", "73916"),
        F::buildChangeCardPinRequestForCard(card, "46802"),
        F::buildPaymentPreviewRequestForPayment({"P-1", {{"E1", "PAYV31415"}}, card}),
        F::buildPaymentConfirmRequestForPayment({"P-1", {{"E1", "PAYV31415"}}, card}),
    };
    auto subscriber = std::make_shared<RecordingSubscriber>();
    for (auto& request : requests) {
        EXPECT_TRUE(request->CarriesSecret());
        session()->runAsyncExchangeTask(task(request, subscriber));
    }
    // Failures travel the same roads: a server error, an undecodable answer, a drop.
    dispatcher_.scriptFault(sim::Fault::serverError("card_invalidPin", "cb"));
    dispatcher_.scriptFault(sim::Fault::malformed("%%%", "cs"));
    dispatcher_.scriptFault(sim::Fault::dropConnection("ht"));
    ASSERT_TRUE(runUntil([&] { return subscriber->outcomes() == requests.size(); }, 30));
    EXPECT_EQ(subscriber->failures.size(), 3u);

    // The secrets did travel, and the bank recorded them...
    std::string everything;
    // Shows that the sentinels really were sent, so an empty log search below cannot pass merely
    // because the secrets never travelled.
    for (auto& c : dispatcher_.received()) everything += c.command + "\n";
    for (auto& sentinel : sentinels) EXPECT_NE(everything.find(sentinel), std::string::npos) << sentinel;
    // ...but no log line carries one.
    ASSERT_FALSE(log_.lines().empty());
    for (auto& line : log_.lines()) {
        for (auto& sentinel : sentinels) EXPECT_EQ(line.find(sentinel), std::string::npos) << line;
    }
}

}  // namespace
