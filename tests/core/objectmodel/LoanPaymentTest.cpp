/*
 * Exercises the two-phase loan payment: execute() sends the LP command and, once it is answered,
 * confirm() sends the tar confirmation. Each phase reports started, then completed or exception,
 * to a LoanScreen. The fixture loads accounts and loans and looks up one demo loan, and heard(n)
 * runs the loop until the screen holds n events. The tests check the command words, the
 * confirmation code slots, the deposit balance at the bank and the transaction record written on
 * success. A confirm before an answered execute is refused, one sent while the command runs or
 * from inside its callback is dropped, and no sentinel may reach the log.
 */
#include "j2c/DataObjects/DOPayLoan.h"
#include "sim/bank/AnswerKit.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMLoanPaymentRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/TwoPhaseFixture.h"

namespace kvtest {
namespace {

using LoanPaymentListener = RecordingTwoPhaseHandler<OMLoanPayment, OMLoanPaymentEventHandler>;

// The loan screen: asks for approval on the command's answer (the customer
// approves later, never inside the callback) and shows failures that are not
// ignorable. The payment records itself.
class LoanScreen : public LoanPaymentListener {
public:
    // The base records the event first; each answered command counts one approval request.
    void onCommandCompleted(const OMLoanPaymentPtr& payment) override {
        LoanPaymentListener::onCommandCompleted(payment);
        ++approvalsAsked;
    }
    // Ignorable errors are still recorded by the base but are not added to messages.
    void onCommandException(const OMLoanPaymentPtr& payment, const kv::ExceptionPtr& error) override {
        LoanPaymentListener::onCommandException(payment, error);
        if (!error->Ignorable()) messages.push_back(error->reason());
    }
    void onConfirmException(const OMLoanPaymentPtr& payment, const kv::ExceptionPtr& error) override {
        LoanPaymentListener::onConfirmException(payment, error);
        if (!error->Ignorable()) messages.push_back(error->reason());
    }
    // approvalsAsked counts answered commands; messages holds the reasons of non-ignorable errors
    // from either phase.
    int approvalsAsked = 0;
    std::vector<std::string> messages;
};

class LoanPaymentTest : public TwoPhaseFixture {
protected:
    // SetUp looks this number up after loadLoans, so it must be a loan the demo bank lists.
    static constexpr const char* kLoan = "1402.775.1007.1";
    static constexpr const char* kDeposit = "0201-4455667-1";

    void SetUp() override {
        TwoPhaseFixture::SetUp();
        loadAccounts();
        loadLoans();
        loan = OMLoanRepository::Current()->getBySign(kLoan);
        ASSERT_TRUE(loan);
    }
    OMLoanPaymentPtr payment(const OMDepositPtr& source, const char* amount = "27500000") {
        // The parse result is dereferenced, so amount must be a valid decimal; the default,
        // 27500000, is what the success test expects to leave the deposit.
        return OMLoanPayment::initWithLoan(loan, *kv::Decimal::parse(amount), source, screen);
    }
    bool heard(size_t n) {
        // True only if n events arrive and settle() then succeeds.
        return runUntil([&] { return screen->events.size() >= n; }) && settle();
    }

    OMLoanPtr loan;
    // Created with the fixture, so payment() hands the same screen to each payment.
    std::shared_ptr<LoanScreen> screen = std::make_shared<LoanScreen>();
};

TEST_F(LoanPaymentTest, TwoPhasesPayTheInstalmentAndTheScreenRecordsIt) {
    // Cleared so the sentinel check at the end sees only this test's output.
    log_.clear();
    const double before = bankDepositBalance(kDeposit);
    auto p = payment(deposit(kDeposit));
    // A confirm from inside the command's callback is dropped.
    screen->onEvent = [&](const std::string& event) {
        // p is captured by reference; this confirm fires inside commandCompleted and must not
        // reach the bank.
        if (event == "commandCompleted") p->confirm();
    };
    p->execute();
    // A second execute while the first is still running sends no second LP command.
    p->execute();
    ASSERT_TRUE(heard(2));
    screen->onEvent = nullptr;
    EXPECT_EQ(screen->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    EXPECT_EQ(screen->approvalsAsked, 1);
    ASSERT_EQ(commandsWith("LP").size(), 1u);
    const auto command = commandsWith("LP")[0].words;
    // Words 3 to 5 of LP are the amount, the loan number and the paying deposit number.
    EXPECT_EQ(std::vector<std::string>(command.begin() + 3, command.begin() + 6),
              (std::vector<std::string>{"27500000", kLoan, kDeposit}));
    EXPECT_TRUE(commandsWith("tar").empty());
    // The request tag is the request id from the bank's answer.
    EXPECT_EQ(p->RequestTag(), std::to_string(kFirstRequestId));
    ASSERT_TRUE(p->ConfirmationArgs());
    // The bank demands no code for a loan instalment.
    EXPECT_FALSE(p->ConfirmationArgs()->isPinRequired());
    // The confirmation arguments carry the answer's code demands, all false here.
    EXPECT_FALSE(p->ConfirmationArgs()->isOtpRequired());
    EXPECT_FALSE(p->ConfirmationArgs()->isTicketRequired());
    EXPECT_FALSE(p->isExchangeInProgress());

    // The customer approves; the screen asks for no code.
    const double sent = DateExtender::now().timeIntervalSince1970();
    p->confirm();
    ASSERT_TRUE(heard(4));
    EXPECT_EQ(screen->events,
              (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmStarted", "confirmCompleted"}));
    EXPECT_EQ(p->ReferralNumber(), std::to_string(kFirstReference));
    // CommittedAt is set during the confirm, no earlier than a second before it was sent.
    EXPECT_GE(p->CommittedAt().timeIntervalSince1970(), sent - 1);
    ASSERT_EQ(commandsWith("tar").size(), 1u);
    const auto confirmation = commandsWith("tar")[0].words;
    // Between word 4 and the last word, the three code slots travel as the literal null when no
    // code is set.
    EXPECT_EQ(std::vector<std::string>(confirmation.begin() + 4, confirmation.end() - 1),
              (std::vector<std::string>{"null", "null", "null"}));
    // Exactly the amount left the deposit at the bank.
    EXPECT_EQ(bankDepositBalance(kDeposit), before - 27500000);
    // The payment itself is not stored; its record is.
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM loanpayments"), "0");
    // The record names the deposit the instalment left, by link and by number.
    const auto sourceId = std::to_string(deposit(kDeposit)->Id());
    EXPECT_EQ(peek().rows("SELECT type, sourceid, sourcetag, targetid, targettag, amount, referralnumber FROM "
                          "transactions"),
              (std::vector<std::vector<std::string>>{
                  {"7", sourceId, kDeposit, "0", kLoan, "27500000.0", std::to_string(kFirstReference)}}));
    // Once the repositories are freed, the record is read back from its row with its source link
    // resolved to the deposit.
    OMRepository::freeCurrentRepositories();
    auto record = OMTransactionRepository::Current()->getByType(TransactionType::PaymentLoan, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->TargetTag(), kLoan);
    ASSERT_TRUE(record->SourceAccount());
    EXPECT_EQ(record->SourceAccount()->Number(), kDeposit);
    EXPECT_EQ(record->SourceTag(), kDeposit);
    // Every sentinel is checked against the log of the whole exchange.
    for (const auto& secret : Sentinels::all()) EXPECT_FALSE(log_.contains(secret)) << secret;
}

TEST_F(LoanPaymentTest, WithoutAPayingDepositTheFieldTravelsEmpty) {
    // With a null source, word 5 of LP is sent empty and the command is still answered.
    auto p = payment(nullptr, "1000");
    p->execute();
    ASSERT_TRUE(heard(2));
    ASSERT_EQ(commandsWith("LP").size(), 1u);
    const auto words = commandsWith("LP")[0].words;
    ASSERT_GE(words.size(), 6u);
    EXPECT_EQ(words[5], "");
    EXPECT_EQ(screen->events.back(), "commandCompleted");
}

TEST_F(LoanPaymentTest, ARefusalOfEitherPhaseReachesItsExceptionCallback) {
    // The command: a loan the bank does not know.
    auto unknown = OMLoan::initWithNameAndNumber("", "0000-000-0000");
    // The loan is built from a name and number rather than looked up, so the bank does not know
    // it.
    auto first = OMLoanPayment::initWithLoan(unknown, kv::Decimal(10), deposit(kDeposit), screen);
    first->execute();
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"commandStarted", "commandException"}));
    EXPECT_EQ(screen->errors.back()->reason(), "loan_notFound");
    EXPECT_FALSE(first->isExchangeInProgress());
    // A refused command leaves no request tag and no exchange in progress.
    EXPECT_EQ(first->RequestTag(), "");

    // The confirmation, refused by the bank; a code a caller did set travels
    // in it, and is wiped after its one confirmation.
    auto p = payment(deposit(kDeposit));
    p->execute();
    // Four events: the two of the refused command plus this command's two.
    ASSERT_TRUE(heard(4));
    log_.clear();
    // Only the tar confirmation fails, with the insufficient-funds reason.
    dispatcher_.scriptFault(sim::Fault::serverError(sim::bank::errors::kInsufficientFunds, "tar"));
    p->ConfirmationArgs()->setPIN(Sentinels::SecondPassword);
    p->confirm();
    ASSERT_TRUE(heard(6));
    EXPECT_EQ(std::vector<std::string>(screen->events.begin() + 2, screen->events.end()),
              (std::vector<std::string>{"commandStarted", "commandCompleted", "confirmStarted", "confirmException"}));
    ASSERT_EQ(commandsWith("tar").size(), 1u);
    const auto codes = commandsWith("tar")[0].words;
    EXPECT_EQ(std::vector<std::string>(codes.begin() + 4, codes.end() - 1),
              (std::vector<std::string>{Sentinels::SecondPassword, "null", "null"}));
    // The bank's reason reaches confirmException unchanged.
    EXPECT_EQ(screen->errors.back()->reason(), sim::bank::errors::kInsufficientFunds);
    EXPECT_EQ(p->ConfirmationArgs()->PIN(), "");
    EXPECT_FALSE(log_.contains(Sentinels::SecondPassword));
    // Two messages: the refused command and the refused confirmation, neither of them ignorable.
    EXPECT_EQ(screen->messages.size(), 2u);
    EXPECT_FALSE(p->isExchangeInProgress());
    EXPECT_EQ(p->ReferralNumber(), "");
    // A refused confirmation writes no record and sets no referral number.
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM transactions"), "0");
}

TEST_F(LoanPaymentTest, AConfirmBeforeAnAnsweredCommandIsRefused) {
    log_.clear();
    auto p = payment(deposit(kDeposit));
    // With no execute yet, the confirm only logs an InvalidOperationException and starts nothing.
    p->confirm();
    EXPECT_FALSE(p->isExchangeInProgress());
    EXPECT_TRUE(log_.contains("ERROR: InvalidOperationException confirm before an answered execute"));
    // While the command runs, a confirm is dropped.
    p->execute();
    p->confirm();
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(screen->events, (std::vector<std::string>{"commandStarted", "commandCompleted"}));
    EXPECT_TRUE(commandsWith("tar").empty());
}

TEST_F(LoanPaymentTest, ACommandAnswerWithoutARequestIdGivesZero) {
    // An LP answer with no request id and an OTP demand, registered for arity 2 to 3.
    dispatcher_.setAnswer("LP", sim::Arity::between(2, 3), [](sim::CommandContext&) {
        DOPayLoan answer;
        answer.setSuccess(true);
        answer.setOtpConstraint(true);
        return sim::Dispatcher::answerWith(answer);
    });
    auto p = payment(deposit(kDeposit));
    p->execute();
    ASSERT_TRUE(heard(2));
    EXPECT_EQ(p->RequestTag(), "0");
    // The answer's OTP constraint alone decides which code the confirmation requires.
    EXPECT_TRUE(p->ConfirmationArgs()->isOtpRequired());
    EXPECT_FALSE(p->ConfirmationArgs()->isPinRequired());
}

TEST_F(LoanPaymentTest, TheRepositoryFindsAStoredPaymentByItsReferralNumber) {
    auto p = payment(deposit(kDeposit));
    // The referral number is the sign the repository finds a stored payment by.
    p->setReferralNumber("R-1");
    p->setCommittedAt(DateExtender::now());
    // add stores the payment directly, with no execute or confirm.
    ASSERT_TRUE(OMLoanPaymentRepository::Current()->add(p));
    OMRepository::freeCurrentRepositories();
    auto stored = OMLoanPaymentRepository::Current()->getBySign("R-1");
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->Loan());
    EXPECT_EQ(stored->Loan()->Number(), kLoan);
    EXPECT_EQ(stored->Amount(), kv::Decimal(27500000));
    // After the reload, the source deposit is empty and so is the request tag.
    EXPECT_FALSE(stored->SourceDeposit());
    EXPECT_EQ(stored->RequestTag(), "");
    EXPECT_FALSE(OMLoanPaymentRepository::Current()->getBySign("R-2"));
    EXPECT_EQ(OMLoanPaymentRepository::Current()->lastItem(), stored);
}

}  // namespace
}  // namespace kvtest
