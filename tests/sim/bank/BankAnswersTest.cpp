/*
 * Exercises a simulated bank by calling its dispatcher directly and, in one fixture, through an
 * encrypted loopback HTTP endpoint. BankTest builds each request the way the endpoint would after
 * decrypting it. signIn returns the session id the reply binds. run adds a sequence number, a CIF
 * and a language word, then decodes the payload. ask and errorOf wrap run to check for success or
 * to read an error code. Money moves in two steps in these tests: an execute command hands out a
 * request id, and only a later "tar" or "ar" carrying that id moves the money. gtest builds a new
 * fixture for each test, so each BankTest starts from a freshly loaded bank.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "j2c/DOGeneral.h"
#include "j2c/DOLogin.h"
#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "j2c/DataObjects/DOAutoTransfers.h"
#include "j2c/DataObjects/DOCardBalance.h"
#include "j2c/DataObjects/DOCardStatements.h"
#include "j2c/DataObjects/DOCards.h"
#include "j2c/DataObjects/DOCheques.h"
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DODepositStatements.h"
#include "j2c/DataObjects/DODepositTransfer.h"
#include "j2c/DataObjects/DODeposits.h"
#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "j2c/DataObjects/DOHotCard.h"
#include "j2c/DataObjects/DOIban.h"
#include "j2c/DataObjects/DOIbanTransfer.h"
#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOPayLoan.h"
#include "j2c/DataObjects/DOPaymentParameters.h"
#include "j2c/DataObjects/DOPaymentPreview.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "j2c/INSerializer.h"
#include "sim/bank/AnswerKit.h"
#include "sim/bank/DemoBank.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "tests/core/exchange/KnownKeys.h"

namespace {

// Deposit numbers from the default bank data: two belong to the "demo" user and one to the "ali"
// user, which is why a demo transfer out of kAliCurrent is refused as kNotYours.
constexpr const char* kCurrent = "0201-4455667-1";
constexpr const char* kSavings = "0201-4455667-2";
constexpr const char* kAliCurrent = "0301-1122334-1";
// The four card words in the order the card commands take them (PIN, card number, CVV2, expiry);
// its number is the second card in CardAnswersNameTheCardToItsLastDigit.
constexpr const char* kCardSecrets = "1234 9997998234567890 567 0512";

// Splits on single spaces and keeps empty words: "a  b" gives "a", "", "b", and "" gives one empty
// word. The loop runs up to size() inclusive so that the last word is pushed; the loan payment's
// trailing space relies on this to produce an empty deposit word.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
            words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

// Talks to the bank desk directly, as the endpoint would after decrypting.
class BankTest : public ::testing::Test {
protected:
    // Sends "0 0 login user password US" flagged as a decrypted sign-in. Returns "" when the reply
    // binds no session, which is how the reset test shows that a changed password no longer works.
    std::string signIn(const std::string& user, const std::string& password) {
        sim::ExchangeRequest r;
        r.isSignIn = true;
        r.decrypted = true;
        r.command = "0 0 login " + user + " " + password + " US";
        r.words = split(r.command);
        auto reply = dispatcher_.handle(r);
        return reply.bindSessionId.value_or("");
    }
    // Gives every command sequence "5" and CIF "0" and appends " L=Language" after the caller's
    // words. Returns null when the reply has no payload; otherwise it decodes the payload into its
    // answer class.
    std::shared_ptr<DOBase> run(const std::string& session, const std::string& command) {
        sim::ExchangeRequest r;
        r.decrypted = true;
        r.sessionId = session;
        r.command = "5 0 " + command + " L=Language";
        r.words = split(r.command);
        auto reply = dispatcher_.handle(r);
        if (!reply.payload) return nullptr;
        return INSerializer::decodeAnswer(*reply.payload);
    }
    // Records a non-fatal failure, labelled with the command, when the answer is missing, is not a
    // T, or carries an error. It still returns the answer, which may be null, so callers must
    // ASSERT on it before use.
    template <class T>
    std::shared_ptr<T> ask(const std::string& session, const std::string& command) {
        auto answer = DOBase::cast<T>(run(session, command));
        EXPECT_TRUE(answer) << command;
        if (answer) {
            EXPECT_TRUE(answer->succeeded()) << command << ": " << answer->getErrorCode().value_or("");
        }
        return answer;
    }
    // Yields "no answer" when the reply is not a DOGeneral, "success" when it succeeded, and
    // otherwise its error code, or "" when there is none. Tables elsewhere compare directly
    // against these strings.
    std::string errorOf(const std::string& session, const std::string& command) {
        auto answer = DOBase::cast<DOGeneral>(run(session, command));
        if (!answer) return "no answer";
        if (answer->succeeded()) return "success";
        return answer->getErrorCode().value_or("");
    }
    // Asks "bo <deposit>" and reads the first balance entry. It yields -1 when the answer, that
    // entry or its balance is missing, so a caller's comparison fails instead of matching by
    // accident.
    double balanceOf(const std::string& session, const std::string& deposit) {
        auto b = ask<DODepositBalances>(session, "bo " + deposit);
        return b && b->getDepositBalances()[0] ? b->getDepositBalances()[0]->getBalance().value_or(-1) : -1;
    }

    // Built from the default data file when each fixture is constructed, so balances, sessions and
    // request ids do not leak between tests.
    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
};

TEST_F(BankTest, AConfirmedTransferMovesTheMoneyBothWays) {
    const std::string demo = signIn("demo", "demo1234");
    const std::string ali = signIn("ali", "ali12345");
    const double before = balanceOf(demo, kCurrent);
    const double aliBefore = balanceOf(ali, kAliCurrent);
    ASSERT_GT(before, 0);

    // The word order is "at <amount> <destination> <source>": this moves 2,500,000 from demo's
    // current deposit to ali's.
    auto execute = ask<DODepositTransfer>(demo, std::string("at 2500000 ") + kAliCurrent + " " + kCurrent);
    ASSERT_TRUE(execute);
    EXPECT_EQ(execute->getDestinationDepositOwner(), "علی محمدی");
    EXPECT_TRUE(execute->isSecondPasswordConstraint());
    ASSERT_TRUE(execute->getRequestId());
    // Nothing moves before the confirmation.
    EXPECT_EQ(balanceOf(demo, kCurrent), before);

    // The id is kept as text because each confirmation is a command string, and this id is reused
    // to check replay.
    const std::string id = std::to_string(*execute->getRequestId());
    // The other customer cannot confirm it, and "ar" is not its confirmation.
    EXPECT_EQ(errorOf(ali, "tar " + id + " 1357 null null"), sim::bank::errors::kBadRequestId);
    EXPECT_EQ(errorOf(demo, "ar " + id), sim::bank::errors::kBadRequestId);
    // "tar <id>" followed by three code words; "2468" is demo's second password, and the other two
    // are sent as "null".
    auto done = ask<DODepositTransfer>(demo, "tar " + id + " 2468 null null");
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->getReferralNumber());
    // For example, with a starting balance of 10,000,000 the current deposit must now read
    // 7,500,000, and ali's deposit rises by the same amount.
    EXPECT_EQ(balanceOf(demo, kCurrent), before - 2500000);
    EXPECT_EQ(balanceOf(ali, kAliCurrent), aliBefore + 2500000);
    // The statement shows the withdrawal first.
    auto statement = ask<DODepositStatements>(demo, std::string("no 100 ") + kCurrent);
    ASSERT_TRUE(statement && statement->getStatements()[0]);
    // The first line's balance field holds the signed movement (-2,500,000), while its available
    // balance holds the deposit's balance after it.
    EXPECT_EQ(statement->getStatements()[0]->getBalance(), -2500000);
    EXPECT_EQ(statement->getStatements()[0]->getAvailableBalance(), before - 2500000);
    // A request id is confirmed once.
    EXPECT_EQ(errorOf(demo, "tar " + id + " 2468 null null"), sim::bank::errors::kBadRequestId);
}

// An order the bank registers runs by its clock: what is due by now is
// carried out once, each execution carrying the target and the amount, and
// the order a note a person can read.
TEST_F(BankTest, AStandingOrderRunsByTheBanksClockAndCarriesItsTargetAndAmount) {
    const std::string demo = signIn("demo", "demo1234");
    const std::string ali = signIn("ali", "ali12345");
    const double before = balanceOf(demo, kCurrent);
    const double aliBefore = balanceOf(ali, kAliCurrent);
    // One standing order to register. The expected note and the expected number of executions are
    // compared against what the bank lists afterwards.
    struct Order {
        const char* what;
        std::string command;  // after the word
        const char* note;
        size_t due;  // executions by now
    };
    // Command words are: amount, interval, repeat count, start date, period letter, source,
    // destination. The interval and repeat count are the numbers that appear in the expected note.
    const Order orders[] = {
        // 1403/01/15, long past: every run of the count is due.
        {"weekly, started long ago", std::string("2000000 1 3 14030115 W ") + kCurrent + " " + kAliCurrent,
         "هر ۱ هفته، ۳ بار", 3},
        // 1499/12/01: none is due yet.
        {"monthly, starting later", std::string("1500000 2 6 14991201 M ") + kCurrent + " " + kAliCurrent,
         "هر ۲ ماه، ۶ بار", 0},
    };
    // Serials that exist before any order is made. An order's serial is found later as the one not
    // in this set.
    std::set<std::string> known;
    for (const auto& o :
         ask<DOAutoTransfers>(demo, "AUTOTRANSFERLIST null null null 0-0-0-0")->getAutoTransferDetails())
        known.insert(o->getSerial().value_or(""));
    double moved = 0;
    for (const Order& order : orders) {
        SCOPED_TRACE(order.what);
        auto execute = ask<DODepositTransfer>(demo, "AUTOTRANSFER " + order.command);
        ASSERT_TRUE(execute && execute->getRequestId());
        ASSERT_TRUE(
            ask<DODepositTransfer>(demo, "tar " + std::to_string(*execute->getRequestId()) + " 2468 null null"));
        // stod reads only the leading number: "2000000 1 3 ..." gives 2,000,000.
        const double amount = std::stod(order.command);

        for (int look = 0; look < 2; ++look) {  // a second look runs nothing again
            std::shared_ptr<DOAutoTransfer> made;
            for (const auto& o :
                 ask<DOAutoTransfers>(demo, "AUTOTRANSFERLIST null null null 0-0-0-0")->getAutoTransferDetails()) {
                // The last listed serial not yet known is taken as the order just registered.
                if (!known.count(o->getSerial().value_or(""))) made = o;
            }
            ASSERT_TRUE(made);
            EXPECT_EQ(made->getNote(), order.note);
            EXPECT_EQ(made->getSuccessTransactionCount(), static_cast<int64_t>(order.due));
            // The weekly order ends "DONE" once all three of its due runs have happened. The
            // monthly one, with none due, stays "ACTIVE".
            EXPECT_EQ(made->getStatus(), order.due == 3 ? "DONE" : "ACTIVE");
            auto detail = ask<DOAutoTransferDetails>(
                demo, std::string("AUTOTRANSFERDETAIL ") + kCurrent + " " + made->getSerial().value_or("") + " null");
            ASSERT_TRUE(detail);
            // ASSERT, because the loop below indexes these details and the count must match before
            // their contents are checked.
            ASSERT_EQ(detail->getDetails().size(), order.due);
            std::optional<kv::Date> previous;
            for (const auto& x : detail->getDetails()) {
                EXPECT_EQ(x->getDestinationDepositNumber(), kAliCurrent);
                EXPECT_EQ(x->getRequestedAmount(), amount);
                EXPECT_EQ(x->getTransferredAmount(), amount);
                EXPECT_EQ(x->getSuccessful(), true);
                EXPECT_EQ(x->getStatus(), "DONE");
                ASSERT_TRUE(x->getTransactionDate());
                // Only from the second execution on is there a previous date, so the weekly
                // spacing (7 × 86,400 seconds, within an hour) is checked only for the weekly
                // order.
                if (previous)
                    EXPECT_NEAR(x->getTransactionDate()->timeIntervalSince1970() - previous->timeIntervalSince1970(),
                                7 * 86400, 3600);
                previous = x->getTransactionDate();
            }
        }
        // Keeps a running total across orders: 3 × 2,000,000 = 6,000,000 after the weekly order,
        // and nothing more is added by the monthly one.
        moved += amount * static_cast<double>(order.due);
        EXPECT_EQ(balanceOf(demo, kCurrent), before - moved);
        EXPECT_EQ(balanceOf(ali, kAliCurrent), aliBefore + moved);
        // Marks this order's serial as known, so the next order's search finds only its own.
        for (const auto& o :
             ask<DOAutoTransfers>(demo, "AUTOTRANSFERLIST null null null 0-0-0-0")->getAutoTransferDetails())
            known.insert(o->getSerial().value_or(""));
    }
}

// The fuzzer's reset: one bank built once, put back as it started before
// each input, so that an input replays alone.
TEST_F(BankTest, AResetPutsTheBankBackAsItStarted) {
    // Not const, because the session id is replaced after the reset below.
    std::string demo = signIn("demo", "demo1234");
    ASSERT_FALSE(demo.empty());
    const double before = balanceOf(demo, kCurrent);
    // The newest line of the statement: the transfer's below writes a newer one.
    auto newest = [&] {
        auto statement = ask<DODepositStatements>(demo, std::string("no 100 ") + kCurrent);
        return statement && statement->getStatements()[0] ? statement->getStatements()[0]->getBalance()
                                                          : decltype(statement->getStatements()[0]->getBalance()){};
    };
    const auto newestBefore = newest();
    // Moves 2,500,000 from the current deposit to savings and confirms it, so both the balance and
    // the statement differ from the starting state.
    auto execute = ask<DODepositTransfer>(demo, std::string("at 2500000 ") + kSavings + " " + kCurrent);
    ASSERT_TRUE(execute && execute->getRequestId());
    const std::string id = std::to_string(*execute->getRequestId());
    ASSERT_TRUE(ask<DODepositTransfer>(demo, "tar " + id + " 2468 null null"));
    ASSERT_NE(balanceOf(demo, kCurrent), before);
    ASSERT_NE(newest(), newestBefore);
    // Left unconfirmed on purpose: after the reset its request id must no longer be accepted.
    auto pending = ask<DODepositTransfer>(demo, std::string("at 1500000 ") + kSavings + " " + kCurrent);
    ASSERT_TRUE(pending && pending->getRequestId());
    // Changing the password gives the reset a credential change to undo.
    ASSERT_TRUE(DOBase::cast<DOGeneral>(run(demo, "cp demo1234 changed1"))->succeeded());

    // After the reset there must be no sessions and no recorded requests.
    dispatcher_.reset();
    EXPECT_TRUE(dispatcher_.sessions().empty());
    EXPECT_TRUE(dispatcher_.received().empty());
    // The changed password is refused and the original one works again, showing that credentials
    // were restored along with the balances.
    EXPECT_EQ(signIn("demo", "changed1"), "");
    demo = signIn("demo", "demo1234");
    ASSERT_FALSE(demo.empty());
    EXPECT_EQ(balanceOf(demo, kCurrent), before);
    EXPECT_EQ(newest(), newestBefore);
    EXPECT_EQ(errorOf(demo, "tar " + std::to_string(*pending->getRequestId()) + " 2468 null null"),
              sim::bank::errors::kBadRequestId);
}

TEST_F(BankTest, RefusalsCarryTheirErrorCodes) {
    const std::string demo = signIn("demo", "demo1234");
    // Each command paired with the exact code its refusal must carry; "bo" with no deposit fails
    // in the dispatcher itself with kBadCommand.
    struct Case {
        std::string command;
        const char* code;
    } cases[] = {
        {std::string("at 2500000 ") + kAliCurrent + " " + kAliCurrent, sim::bank::errors::kNotYours},
        {std::string("at 0 ") + kAliCurrent + " " + kCurrent, sim::bank::errors::kBadAmount},
        {std::string("at 99999999999 ") + kSavings + " " + kCurrent, sim::bank::errors::kInsufficientFunds},
        {std::string("at 160000000 ") + kAliCurrent + " " + kSavings, sim::bank::errors::kOutOfLimits},
        {std::string("at 1000 9999-1-1 ") + kCurrent, sim::bank::errors::kDestinationNotFound},
        {std::string("at 1000 0201-8800112-1 ") + kCurrent, sim::bank::errors::kCurrencyMismatch},
        {std::string("bo ") + kAliCurrent, sim::bank::errors::kNotYours},
        {"bo 1-2-3", sim::bank::errors::kDepositNotFound},
        {"cb 1111 9997998234567890 567 0512", sim::bank::errors::kCardSecurity},
        {"cb 9876 9999867033445566 321 0611", sim::bank::errors::kCardNotFound},
        {"T 0000", sim::bank::errors::kLoanNotFound},
        {"TransferConstraint -4321761", sim::bank::errors::kUnknownService},
        {std::string("cbp ") + kCardSecrets + " 6677889900117 64000161", sim::bank::errors::kBillPaid},
        {std::string("PAYMENTPREVIEW 1112 MobileNo 09121234567 Amount abcd null null null null null null"),
         sim::bank::errors::kPaymentAmount},
        {std::string("PAYMENTPREVIEW 1112 MobileNo 0912 Amount 50000 null null null null null null"),
         "payment_invalidParameters"},
        {"tar 123 2468 null null", sim::bank::errors::kBadRequestId},
        {"bo", sim::Dispatcher::kBadCommand},
    };
    // Streaming the command into the message identifies which row failed, because every row runs
    // even after a mismatch.
    for (const Case& c : cases) EXPECT_EQ(errorOf(demo, c.command), c.code) << c.command;

    // Wrong codes end the request; a right one confirms a new one.
    auto execute = ask<DODepositTransfer>(demo, std::string("at 1000000 ") + kSavings + " " + kCurrent);
    ASSERT_TRUE(execute && execute->getRequestId());
    // "1111" is not demo's second password, so the confirmation is refused with
    // kBadSecondPassword.
    EXPECT_EQ(errorOf(demo, "tar " + std::to_string(*execute->getRequestId()) + " 1111 null null"),
              sim::bank::errors::kBadSecondPassword);
}

// Card numbers of sixteen digits lie above what a double holds exactly
// (2^53, about 9.007e15): an odd one read through a double comes back as its
// even neighbour. Every card answer names the card asked about, to the last digit.
TEST_F(BankTest, CardAnswersNameTheCardToItsLastDigit) {
    // The second case's card words are the same as kCardSecrets.
    const std::string demo = signIn("demo", "demo1234");
    struct Case {
        std::string pan, secrets;  // secrets: PIN, then CVV2 and expiry after the number
    } cases[] = {
        {"9992107122334455", "4321 9992107122334455 890 0409"},  // odd: no double holds it
        {"9997998234567890", "1234 9997998234567890 567 0512"},
    };
    auto cards = ask<DOCards>(demo, "lc");
    ASSERT_TRUE(cards);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        // Guards the premise of the test: each number must be above 2^53, or the exactness it
        // checks would hold trivially.
        ASSERT_GT(std::stoll(c.pan), int64_t{1} << 53);
        bool listed = false;
        // The listing compares card numbers as text, so a card read back through a double would
        // fail to match here.
        for (const auto& card : cards->getCards()) listed = listed || card->getCardNumber() == c.pan;
        EXPECT_TRUE(listed);
        auto balance = ask<DOCardBalance>(demo, "cb " + c.secrets);
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->getPan(), c.pan);
        auto statement = ask<DOCardStatements>(demo, "cs " + c.secrets);
        ASSERT_TRUE(statement);
        EXPECT_EQ(statement->getPan(), c.pan);
        // The hot-card answer gives the number as an int64, so it is compared with stoll's exact
        // value, not with text.
        auto hot = ask<DOHotCard>(demo, "ht " + c.secrets);  // last: it blocks the card
        ASSERT_TRUE(hot);
        EXPECT_EQ(hot->getCardNumber(), std::optional<int64_t>(std::stoll(c.pan)));
    }
}

// integerOf accepts only an optional leading minus followed by digits within int64. The table
// shows it rejects a plus sign, a fraction, a trailing space, "null", "" and INT64_MAX + 1.
TEST(BankNumbers, WholeNumbersAreReadExactly) {
    const struct Case {
        std::string text;
        std::optional<int64_t> value;
    } cases[] = {
        {"9992107122334455", 9992107122334455},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},  // beyond 64 bits
        {"-42", -42},
        {"", std::nullopt},
        {"null", std::nullopt},
        {"12.5", std::nullopt},
        {"12 ", std::nullopt},
        {"+7", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(sim::bank::integerOf(c.text), c.value) << c.text;
}

TEST_F(BankTest, CardBillLoanAndServicePaymentsChargeTheirPayer) {
    const std::string demo = signIn("demo", "demo1234");
    // Reads the card's balance, or -1 when the answer carries none.
    auto card = [&] { return ask<DOCardBalance>(demo, std::string("cb ") + kCardSecrets)->getBalance().value_or(-1); };
    const double start = card();

    // Read through the generic run/className/valueForKey route rather than a typed class. The bill
    // payment is confirmed with "ar", which takes no codes, instead of "tar".
    auto bill = run(demo, std::string("cbp ") + kCardSecrets + " 1234567890113 185000127");
    ASSERT_EQ(bill->className(), "DOCardBillPayment");
    auto paid = run(demo, "ar " + std::to_string(bill->valueForKey("requestId").asInteger()));
    ASSERT_EQ(paid->className(), "DOCardBillPayment");
    EXPECT_TRUE(paid->valueForKey("referenceNumber").isText());
    // The bill charges 185,000 to the card.
    EXPECT_EQ(card(), start - 185000);
    // Paying the same bill again is refused as already paid.
    EXPECT_EQ(errorOf(demo, std::string("cbp ") + kCardSecrets + " 1234567890113 185000127"),
              sim::bank::errors::kBillPaid);

    auto preview = ask<DOPaymentPreview>(
        demo, "PAYMENTPREVIEW 1112 MobileNo 09121234567 Amount 50000 null null null null null null");
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->getAmount(), 50000);
    // A fixed-price top-up, sent as the app's form sends it, with nothing
    // typed: it tops up the number the bank holds for the customer.
    auto receipt = ask<DOPaymentParameters>(
        demo, std::string("PAYMENT ") + kCardSecrets + " 1111 null null null null null null null null null null");
    ASSERT_TRUE(receipt);
    // The amount is returned as text, and here it is the service's fixed 100,000, not anything
    // typed.
    EXPECT_EQ(receipt->getAmount(), "100000");  // the fixed amount
    ASSERT_EQ(receipt->getPaymentParameters().size(), 1u);
    EXPECT_EQ(receipt->getPaymentParameters()[0]->getForeignTitle(), "Mobile number");
    EXPECT_EQ(receipt->getPaymentParameters()[0]->getValue(), "09127654321");
    // Both charges together: the start balance minus 185,000 minus 100,000.
    EXPECT_EQ(card(), start - 185000 - 100000);

    // The loan below is paid from this deposit, so its balance is read first.
    const double deposit = balanceOf(demo, kCurrent);
    auto before = ask<DOLoan>(demo, "T 1401.775.1001.1");
    ASSERT_TRUE(before);
    EXPECT_TRUE(before->isMine());
    // Without a deposit the loan's own paying deposit pays (two spaces in a row).
    auto pay = ask<DOPayLoan>(demo, "LP 32000000 1401.775.1001.1 ");
    ASSERT_TRUE(pay);
    // The loan screen asks for no codes: none is demanded, and the
    // confirmation goes through with "null" for each.
    EXPECT_FALSE(pay->isSecondPasswordConstraint());
    EXPECT_FALSE(pay->isOtpConstraint());
    EXPECT_FALSE(pay->isTicketConstraint());
    // value_or(0) keeps the string building defined; if the id were missing, the request would
    // fail and ask would report it.
    auto confirmed = ask<DOPayLoan>(demo, "tar " + std::to_string(pay->getRequestId().value_or(0)) + " null null null");
    ASSERT_TRUE(confirmed);
    EXPECT_FALSE(confirmed->getDocumentNumber().value_or("").empty());
    auto after = ask<DOLoan>(demo, "T 1401.775.1001.1");
    // One installment moves from matured-unpaid to paid.
    EXPECT_EQ(after->getCountOfPaid(), before->getCountOfPaid() + 1);
    EXPECT_EQ(after->getCountOfMaturedUnpaid(), before->getCountOfMaturedUnpaid() - 1);
    EXPECT_EQ(balanceOf(demo, kCurrent), deposit - 32000000);
}

TEST_F(BankTest, StatementsByDateRangeAndTheLongAccount) {
    const std::string demo = signIn("demo", "demo1234");
    // Every line of the long account: an open range.
    auto all = ask<DODepositStatements>(demo, "md 100 null null 0201-9999000-1");
    ASSERT_TRUE(all);
    // With both dates "null" the range is open, so every one of the deposit's 10,000 generated
    // lines comes back.
    EXPECT_EQ(all->getStatements().size(), 10000u);
    EXPECT_EQ(all->getStatements()[0]->getAvailableBalance(), 2750000000.0);
    // "no" returns the newest lines up to the given count, 100 here.
    auto last100 = ask<DODepositStatements>(demo, "no 100 0201-9999000-1");
    EXPECT_EQ(last100->getStatements().size(), 100u);
    // The generated lines run hourly from 2023-01-01 00:00 UTC: the Solar
    // Hijri day 1401/10/11 and the Gregorian 2023-01-01 are the same day.
    for (const char* range : {"14011011 14011011", "20230101 20230101", "1401/10/11 1401/10/11"}) {
        auto day = ask<DODepositStatements>(demo, std::string("md 100 ") + range + " 0201-9999000-1");
        ASSERT_TRUE(day) << range;
        EXPECT_EQ(day->getStatements().size(), 24u) << range;
    }
}

// The standard check: the first four characters moved to the end, letters as
// 10 to 35, and the whole as a number leaves 1 when divided by 97.
bool ibanCheckDigitsHold(const std::string& iban) {
    // Folds the rearranged text one decimal digit at a time, reducing modulo 97 at each step, so
    // rest stays below 97 and fits in an int however long the IBAN is. Each letter contributes two
    // digits, for example 'G' becomes 16.
    int rest = 0;
    for (char c : iban.substr(4) + iban.substr(0, 4)) {
        const std::string digits =
            std::isdigit(static_cast<unsigned char>(c)) ? std::string(1, c) : std::to_string(c - 'A' + 10);
        for (char d : digits) rest = (rest * 10 + (d - '0')) % 97;
    }
    return rest == 1;
}

TEST(BankIbans, EveryIbanIsIRAndTwentyFourDigitsWithValidCheckDigits) {
    EXPECT_TRUE(ibanCheckDigitsHold("GB82WEST12345698765432"));  // the check itself, on a published example
    EXPECT_FALSE(ibanCheckDigitsHold("GB83WEST12345698765432"));
    // Builds the bank directly from the same data file, with no dispatcher, to scan every
    // deposit's IBAN.
    sim::bank::DemoBank bank(sim::BankData::loadFile(sim::BankData::defaultFile()));
    ASSERT_FALSE(bank.deposits.empty());
    for (const auto& d : bank.deposits) {
        EXPECT_TRUE(std::regex_match(d.iban, std::regex("IR[0-9]{24}"))) << d.number << " " << d.iban;
        EXPECT_TRUE(ibanCheckDigitsHold(d.iban)) << d.number << " " << d.iban;
    }
}

TEST_F(BankTest, AnIbanTheBankGaveIsTypedAndTransferredTo) {
    const std::string demo = signIn("demo", "demo1234");
    const std::string ali = signIn("ali", "ali12345");
    // "gi" returns the IBAN the bank assigned to ali's deposit. Demo then transfers to it by that
    // IBAN.
    auto iban = ask<DOIban>(ali, std::string("gi ") + kAliCurrent);
    ASSERT_TRUE(iban && iban->getIbanNumber());
    const double aliBefore = balanceOf(ali, kAliCurrent);
    auto execute =
        ask<DOIbanTransfer>(demo, "achTransfer 5000000 " + *iban->getIbanNumber() + " Ali\\1Mohammadi " + kCurrent);
    ASSERT_TRUE(execute && execute->getRequestId());
    // This confirmation fills the third code word with "135790" instead of "null".
    ASSERT_TRUE(ask<DOIbanTransfer>(demo, "tar " + std::to_string(*execute->getRequestId()) + " 2468 null 135790"));
    EXPECT_EQ(balanceOf(ali, kAliCurrent), aliBefore + 5000000);
}

// The bank takes an IBAN of another bank only when it is "IR" and 24 digits
// whose check digits hold; anything else is refused before a request id is
// handed out, with a code of its own.
TEST_F(BankTest, AnIbanWhoseCheckFailsIsRefusedOnBothTransfers) {
    const std::string demo = signIn("demo", "demo1234");
    const struct {
        const char* what;
        std::string iban;
        std::string error;  // "success" when taken
    } cases[] = {
        {"another bank's, check holds", "IR470990000000001234567890", "success"},
        {"wrong check digits", "IR930990000000001234567890", sim::bank::errors::kInvalidIban},
        {"two digits swapped", "IR920990000000002134567890", sim::bank::errors::kInvalidIban},
        {"23 digits", "IR92099000000000123456789", sim::bank::errors::kInvalidIban},
        {"25 digits", "IR9209900000000012345678901", sim::bank::errors::kInvalidIban},
        {"lower-case country", "ir470990000000001234567890", sim::bank::errors::kInvalidIban},
        {"Persian digits (the app sends ASCII)", "IR۴۷0990000000001234567890", sim::bank::errors::kInvalidIban},
    };
    // Each IBAN is sent through both achTransfer and RT, and the two must give the same result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(demo, "achTransfer 150000 " + c.iban + " Ali " + kCurrent), c.error);
        // RT's words are amount, IBAN, two name words, a number word and the source deposit, here
        // the long account.
        EXPECT_EQ(errorOf(demo, "RT 1500000000 " + c.iban + " Ali Mohammadi 00000000000 0201-9999000-1"), c.error);
    }
}

TEST(BankDates, SolarHijriAndGregorianDays) {
    struct Case {
        const char* text;
        // dayOf returns milliseconds; the test compares whole days since the epoch.
        std::optional<int64_t> day;  // days since 1970
    } cases[] = {
        {"14030101", 19802},  // 2024-03-20
        {"13800101", 11402},  // 2001-03-21
        {"13950101", 16880},  // 2016-03-20
        {"14021229", 19801},  // 2024-03-19
        {"2024-03-20", 19802},      {"19700101", 0},       {"null", std::nullopt}, {"1403011", std::nullopt},
        {"14031301", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        auto millis = sim::bank::dayOf(c.text);
        // Integer division by kDayMillis turns milliseconds into days. A missing result must stay
        // nullopt, which covers the seven-digit text, month 13 and "abc".
        EXPECT_EQ(millis ? std::optional<int64_t>(*millis / sim::bank::kDayMillis) : std::nullopt, c.day) << c.text;
    }
}

// Over loopback with encryption, as the client talks to bank-sim: every
// command word answers its own class, and the confirmations answer the class
// of the execute that issued their request id.
class BankOverHttpTest : public ::testing::Test {
protected:
    // The dispatcher is attached before the endpoint starts, so the first request already has a
    // handler. start() must return a positive port, which post() then connects to.
    void SetUp() override {
        dispatcher_.attach(endpoint_);
        ASSERT_GT(endpoint_.start(), 0);
    }
    void TearDown() override { endpoint_.stop(); }

    // Opens a new client for each request with a five-second read timeout. It returns null on a
    // transport failure or any status other than 200. Otherwise it decrypts the body with the
    // client's keys and decodes it into its answer class.
    std::shared_ptr<DOBase> post(const std::string& body) {
        httplib::Client client("127.0.0.1", endpoint_.port());
        client.set_read_timeout(5, 0);
        auto result = client.Post("/", body, "application/x-www-form-urlencoded");
        if (!result || result->status != 200) return nullptr;
        return INSerializer::decodeAnswer(crypto_->asDataDecryptString(result->body));
    }

    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    // The server scalar and the client cryptographer come from the same known key set, so the two
    // sides can decrypt each other's messages.
    sim::HttpEndpoint endpoint_{knownkeys::serverScalar()};
    std::shared_ptr<IOCryptographer> crypto_ = knownkeys::clientCryptographer();
};

TEST_F(BankOverHttpTest, EveryCommandWordAnswersItsClass) {
    // A sign-in body is "LogOn", then the client's public key, then a space and the encrypted
    // login command. Later bodies start with the session id instead.
    auto login = DOBase::cast<DOLogin>(post("LogOn" + crypto_->ClientPublicKey() + " " +
                                            crypto_->asStringEncryptString("0 0 login demo demo1234 US")));
    ASSERT_TRUE(login && login->getSessionId());
    const std::string session = *login->getSessionId();
    const std::string card = kCardSecrets;
    const std::string iban = "IR920990000003011122334001";
    // Ten "null" words, the empty form the app sends for payment parameters.
    const std::string pairs = " null null null null null null null null null null";
    struct Case {
        std::string command;  // after "SequenceId CIF"
        std::string className;
        std::string confirm;  // "tar" or "ar" with the answer's request id, or ""
    } cases[] = {
        {"acc L=Language", "DODeposits", ""},
        {std::string("acc ") + kAliCurrent + " L=Language", "DODeposits", ""},
        {std::string("bo ") + kCurrent + " L=Language", "DODepositBalances", ""},
        {std::string("no 100 ") + kCurrent + " L=Language", "DODepositStatements", ""},
        {std::string("md 100 14021201 14021229 ") + kCurrent + " L=Language", "DODepositStatements", ""},
        {std::string("gi ") + kCurrent + " L=Language", "DOIban", ""},
        {"lc L=Language", "DOCards", ""},
        {"cb " + card + " L=Language", "DOCardBalance", ""},
        {"cs " + card + " L=Language", "DOCardStatements", ""},
        {"li L=Language", "DOLoans", ""},
        {"T 1402.775.1007.1 L=Language", "DOLoan", ""},
        {"lo LOAN L=Language", "DOLoansInfo", ""},
        {"R 0 L=Language", "DODepositInterests", ""},
        {"U USD EUR L=Language", "DOCurrencyRates", ""},
        {"A all L=Language", "DOBranches", ""},
        {"A \\1 L=Language", "DOBranches", ""},
        {std::string("LASTCHEQUESSTATUS T ") + kCurrent + " L=Language", "DOCheques", ""},
        {std::string("LASTCHEQUESSTATUS M ") + kCurrent + " L=Language", "DOCheques", ""},
        {"TransferConstraint 48 L=Language", "DOTransferConstraint", ""},
        {std::string("at 1000000 ") + kAliCurrent + " " + kCurrent + " L=Language", "DODepositTransfer", "tar"},
        {"RT 1600000000 " + iban + " Ali Mohammadi 09121112233 0201-9999000-1 L=Language", "DOIbanTransfer", "tar"},
        {"achTransfer 5000000 " + iban + " Ali\\1Mohammadi " + kCurrent + " L=Language", "DOIbanTransfer", "tar"},
        {std::string("AUTOTRANSFER 2000000 1 12 14030115 MONTHLY ") + kCurrent + " " + kSavings + " L=Language",
         "DODepositTransfer", "tar"},
        {"tr 1234 500000 9997998234567890 567 0512 9999867033445566 L=Language", "DOCardTransaction", "ar"},
        {std::string("tr 1234 300000 9997998234567890 567 0512 ") + kSavings + " L=Language", "DOCardTransaction",
         "ar"},
        {std::string("LP 27500000 1402.775.1007.1 ") + kCurrent + " L=Language", "DOPayLoan", "tar"},
        {"cbp " + card + " 2233445566223 720000235 L=Language", "DOCardBillPayment", "ar"},
        {"AUTOTRANSFERLIST null null null 0-0-0-0 L=Language", "DOAutoTransfers", ""},
        {std::string("AUTOTRANSFERDETAIL ") + kCurrent + " 5001 null L=Language", "DOAutoTransferDetails", ""},
        {"DESTINATIONAUTOTRANSFERLIST 13800101 13950101 null null null null 0-0-0-0 0-0-0-0 L=Language",
         "DODestinationAutoTransferDetails", ""},
        {"CANCELAUTOTRANSFER 5003 L=Language", "DOGeneral", ""},
        {std::string("pl ") + kCurrent + " all all L=Language", "DOPeriodicRequests", ""},
        {std::string("bp 30 ") + kSavings + " L=Language", "DOGeneral", ""},
        {std::string("sp 1 ") + kSavings + " L=Language", "DOGeneral", ""},
        {std::string("PBCA 30 ") + kSavings + " L=Language", "DOGeneral", ""},
        {std::string("PSCA 1 ") + kSavings + " L=Language", "DOGeneral", ""},
        {"PAYMENTSERVICES", "DOPaymentServices", ""},
        {"PAYMENTPREVIEW 1111" + pairs, "DOPaymentPreview", ""},
        {"PAYMENT " + card + " 1111" + pairs, "DOPaymentParameters", ""},
        {"ht 4321 9992107122334455 890 0409 L=Language", "DOHotCard", ""},
        {"cc " + card + " 1234 L=Language", "DOGeneral", ""},
        {"CHANGESECONDPASSWORD 2468 2468 L=Language", "DOGeneral", ""},
        {"cp demo1234 demo1234 L=Language", "DOGeneral", ""},
        {"CHANGEUSERNAME demo sara L=Language", "DOGeneral", ""},
    };
    // "login" is covered by the sign-in above, which is not in the table.
    std::set<std::string> covered = {"login"};
    int sequence = 1;
    for (const Case& c : cases) {
        // Sequence numbers rise with every request, including the refused variants and the
        // confirmations.
        const std::string command = std::to_string(sequence++) + " 0 " + c.command;
        // The command word is the third word, after the sequence number and CIF.
        covered.insert(split(command)[2]);
        auto answer = post(session + " " + crypto_->asStringEncryptString(command));
        ASSERT_TRUE(answer) << command;
        EXPECT_EQ(answer->className(), c.className) << command;
        auto general = DOBase::cast<DOGeneral>(answer);
        ASSERT_TRUE(general) << command;
        EXPECT_TRUE(general->succeeded()) << command << ": " << general->getErrorCode().value_or("");
        // One argument more than the client sends is refused before the word's
        // builder runs ("U" takes any number of currency codes, "acc" none or one).
        if (c.command.rfind("U ", 0) != 0 && c.command != "acc L=Language") {
            std::string longer = c.command;
            const size_t language = longer.rfind(" L=Language");
            // Places " x" before the language word when there is one, and at the end otherwise:
            // "lc L=Language" becomes "lc x L=Language", and "PAYMENTSERVICES" becomes
            // "PAYMENTSERVICES x".
            longer.insert(language == std::string::npos ? longer.size() : language, " x");
            auto refused = DOBase::cast<DOGeneral>(
                post(session + " " + crypto_->asStringEncryptString(std::to_string(sequence++) + " 0 " + longer)));
            ASSERT_TRUE(refused) << longer;
            EXPECT_EQ(refused->getErrorCode().value_or(""), sim::Dispatcher::kBadCommand) << longer;
        }
        if (c.confirm.empty()) continue;
        covered.insert(c.confirm);
        // The confirmation carries the execute answer's request id. "tar" also sends the second
        // password, a null and "135790", and its answer must have the execute's class.
        std::string confirm = std::to_string(sequence++) + " 0 " + c.confirm + " " +
                              std::to_string(answer->valueForKey("requestId").asInteger());
        confirm += c.confirm == "tar" ? " 2468 null 135790 L=Language" : " L=Language";
        auto done = post(session + " " + crypto_->asStringEncryptString(confirm));
        ASSERT_TRUE(done) << confirm;
        EXPECT_EQ(done->className(), c.className) << confirm;
        auto doneGeneral = DOBase::cast<DOGeneral>(done);
        ASSERT_TRUE(doneGeneral);
        EXPECT_TRUE(doneGeneral->succeeded()) << confirm << ": " << doneGeneral->getErrorCode().value_or("");
    }
    // Every word the dispatcher registers must have been sent above, either as a table command, as
    // a confirmation or as "login".
    for (const std::string& word : dispatcher_.words()) EXPECT_TRUE(covered.contains(word)) << word;
    // The catalogue is at least three levels deep.
    auto catalogue =
        DOBase::cast<DOPaymentServices>(post(session + " " + crypto_->asStringEncryptString("99 0 PAYMENTSERVICES")));
    ASSERT_TRUE(catalogue && catalogue->getPaymentServices()[0]);
    // Takes the first child group of the first top-level group. The third level it holds must list
    // at least one payment.
    auto level2 = catalogue->getPaymentServices()[0]->getChildGroups()[0];
    ASSERT_TRUE(level2 && level2->getChildGroups()[0]);
    EXPECT_FALSE(level2->getChildGroups()[0]->getPayments().empty());
}

}  // namespace
