/*
 * Checks the loan repository and the loan entity in three flows. A refresh through the li command
 * lists and stores the demo bank's three loans and merges known ones by number. verify() sends the
 * T command for a typed number and stores the loan with the typed name and an ownership set by the
 * answer's isMine. A loan's own change with an empty verb fetches its details through T and fills
 * counts, amounts and the next instalment date. Each helper wraps its start in a fresh
 * RecordingChangeHandler and waits for it, while answerDetailsWith() makes T answer one DOLoan
 * from loanAnswer() whatever number is asked.
 */
#include <cmath>

#include "j2c/DataObjects/DOLoan.h"
#include "j2c/DataObjects/DOLoans.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/Core/Utilitys/NumberExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// The order the demo bank lists the loans in, which is also the order they are stored in.
const std::vector<std::string> kDemoLoans = {"1401.775.1001.1", "1402.775.1007.1", "1398.775.1033.1"};

// Builds a successful T answer in which only number, mine and delay vary; its amount does not
// replace a stored loan's amount, as the details test checks.
std::shared_ptr<DOLoan> loanAnswer(const std::string& number, bool mine, int32_t delay) {
    auto o = std::make_shared<DOLoan>();
    o->setSuccess(true);
    o->setLoanNumber(kv::Value(number));
    o->setAmount(5000000);
    o->setStatus(kv::Value("ACTIVE"));
    o->setCountOfPaid(3);
    o->setCountOfMaturedUnpaid(1);
    o->setCountOfImmatureUnpaid(8);
    // The next instalment date is counted this many days back from today.
    o->setDelayForFirstUnpaid(delay);
    o->setPenalty(1500.5);
    o->setTotalMaturedUnpaidAmount(420000);
    // A verified loan links to a stored deposit by this number.
    o->setAutomaticPaymentAccountNumber(kv::Value("0201-4455667-2"));
    o->setIsMine(mine);
    return o;
}

// The loan details page: leaves its loan's handlers while the loan is still
// telling it, takes every event of its loan, and shows the loan's properties
// by name as its row file names them.
class LoanDetailsPage : public RecordingChangeHandler, public std::enable_shared_from_this<LoanDetailsPage> {
public:
    // Holds the loan so it can leave that loan's handlers from inside the callback.
    explicit LoanDetailsPage(OMLoanPtr loan) : loan(std::move(loan)) {}
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override {
        // Leaves while the loan is still notifying it, so a later details run must not reach this
        // page.
        loan->excludeChangeEventHandler(shared_from_this());
        RecordingChangeHandler::onChangeCompleted(sender, args);
        // These are row-file property names; each value is recorded as text.
        for (const char* key : {"Number", "ImmatureCount", "OverduedAmount", "AutomaticPaymentDepositNumber"}) {
            shown.push_back(loan->valueForKey(key).toString());
        }
        // Read through a key path so the value comes back as a date.
        nextAt = loan->valueForKeyPath("NextInstallmentAt").asDate();
    }
    OMLoanPtr loan;
    std::vector<std::string> shown;
    kv::Date nextAt;
};

class LoanTest : public ObjectModelFixture {
protected:
    std::shared_ptr<RecordingChangeHandler> refresh() {
        // A fresh handler per call, so completions counts only this refresh.
        auto handler = std::make_shared<RecordingChangeHandler>();
        // The verb and its argument make no difference: the completed event carries an empty verb.
        OMLoanRepository::Current()->changeWithVerb("anything", {{"ignored", 1}}, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    std::shared_ptr<RecordingChangeHandler> verify(const std::string& name, const std::string& number) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        // The typed number is what T sends, whatever number the answer then gives.
        OMLoanRepository::Current()->verify(OMLoan::initWithNameAndNumber(name, number), handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    std::shared_ptr<RecordingChangeHandler> details(const OMLoanPtr& loan) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        // A loan's own change with an empty verb fetches its details.
        loan->changeWithVerb("", {}, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    // The T command answers this loan whatever number is asked for.
    void answerDetailsWith(std::shared_ptr<DOLoan> answer) {
        // Every T command gets this same answer until it is replaced.
        dispatcher_.setAnswer("T", 1, [answer](sim::CommandContext&) { return sim::Dispatcher::answerWith(*answer); });
    }
    static std::vector<std::string> numbersOf(const std::vector<kv::ObjectPtr>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(std::static_pointer_cast<OMLoan>(i)->Number());
        return out;
    }
    std::vector<std::string> storedNumbers() const {
        std::vector<std::string> out;
        // Ordered by _id, so the list shows insertion order.
        for (const auto& row : peek().rows("SELECT number FROM loans ORDER BY _id")) out.push_back(row[0]);
        return out;
    }
};

TEST_F(LoanTest, ARefreshStoresTheListedLoansAndMergesKnownOnesByNumber) {
    auto handler = refresh();
    ASSERT_EQ(handler->completions(), 1u);
    const auto& event = *handler->last().completed;
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event.Verb(), "");
    EXPECT_EQ(numbersOf(event.ChangedItems()), kDemoLoans);
    EXPECT_EQ(storedNumbers(), kDemoLoans);
    auto loans = OMLoanRepository::Current();
    auto first = loans->getBySign(kDemoLoans[0]);
    ASSERT_TRUE(first);
    // Listed loans carry no name, ownership 0, and unknown counts and dates until their details
    // arrive.
    EXPECT_EQ(first->Ownership(), 0);
    EXPECT_EQ(first->Name(), "");
    EXPECT_EQ(first->Status(), "ACTIVE");
    EXPECT_EQ(first->Amount(), kv::Decimal(1500000000));
    EXPECT_TRUE(first->isDetailAvailable());
    EXPECT_EQ(first->ImmatureCount(), NumberExtender::nullIntegerValue());
    EXPECT_TRUE(DateExtender::isNull(first->NextInstallmentAt()));
    // Loans of the list have no name, and "" is looked up: the first loan.
    EXPECT_EQ(loans->getBySign(""), first);

    // A known loan, renamed, removed and with an old status, takes only the
    // status back, and is listed again.
    first->setName("Home");
    // These fields are changed locally and saved without notifying observers.
    first->setStatus("OLD");
    first->setRemoved(true);
    first->setDetailAvailable(false);
    first->setAmount(kv::Decimal(7));
    first->saveChangesAvecNotifyEntityObservers(false, false);
    // The removed loan drops out of toTypedArray, leaving two.
    EXPECT_EQ(loans->toTypedArray().size(), 2u);
    handler = refresh();
    ASSERT_EQ(handler->completions(), 1u);
    // The known loan is merged, not reported as added.
    EXPECT_TRUE(handler->last().completed->ChangedItems().empty());
    EXPECT_EQ(storedNumbers(), kDemoLoans);
    // Only the loan repository is dropped, so the merged row is read back.
    OMLoanRepository::freeCurrent();
    // getBySign matches the stored name as well, so "Home" finds the renamed loan.
    auto again = OMLoanRepository::Current()->getBySign("Home");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Number(), kDemoLoans[0]);
    EXPECT_FALSE(again->IsRemoved());
    EXPECT_TRUE(again->isDetailAvailable());
    // The refresh restored the removed and detail flags and the status, but kept the name and the
    // local amount 7.
    EXPECT_EQ(again->Status(), "ACTIVE");
    EXPECT_EQ(again->Amount(), kv::Decimal(7));
    EXPECT_EQ(OMLoanRepository::Current()->toTypedArray().size(), 3u);
}

TEST_F(LoanTest, AListNamingOneNewLoanTwiceStoresItOnce) {
    // li answers two entries, both numbered 77, with ACTIVE first and OVERDUE second.
    dispatcher_.setAnswer("li", [](sim::CommandContext&) {
        DOLoans answer;
        answer.setSuccess(true);
        std::vector<std::shared_ptr<DOBaseLoan>> list;
        for (const char* status : {"ACTIVE", "OVERDUE"}) {
            auto o = std::make_shared<DOBaseLoan>();
            o->setLoanNumber(kv::Value("77"));
            o->setStatus(kv::Value(status));
            list.push_back(o);
        }
        answer.setLoans(list);
        return sim::Dispatcher::answerWith(answer);
    });
    auto handler = refresh();
    ASSERT_EQ(handler->completions(), 1u);
    // Listed and stored once, and the later entry's status wins.
    EXPECT_EQ(numbersOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"77"}));
    EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"77"}));
    EXPECT_EQ(OMLoanRepository::Current()->leadItem()->Status(), "OVERDUE");
}

TEST_F(LoanTest, AVerifiedLoanIsStoredWithTheTypedNameAndItsOwnership) {
    struct Case {
        bool mine;
        int32_t ownership;
    };
    // Deposits are loaded first so the answer's automatic payment account can link to the lead
    // deposit.
    auto deposits = std::make_shared<RecordingChangeHandler>();
    OMDepositRepository::Current()->changeWithVerb("update", {}, deposits);
    ASSERT_TRUE(waitFor(deposits));
    ASSERT_TRUE(OMDepositRepository::Current()->leadItem());
    // mine true stores ownership 2 and false stores 3.
    for (const Case c : {Case{true, 2}, Case{false, 3}}) {
        SCOPED_TRACE(c.mine);
        // Cleared so a case cannot find the loan stored by the one before it.
        OMLoanRepository::Current()->clear();
        answerDetailsWith(loanAnswer("1401.775.1001.1", c.mine, 4));
        auto handler = verify("Car", "typed-number");
        ASSERT_EQ(handler->completions(), 1u);
        const auto& event = *handler->last().completed;
        // verify reports Changed rather than Added, with no verb and no tag.
        EXPECT_EQ(event.ChangeType(), DTChangeTypeChanged);
        EXPECT_EQ(event.Verb(), "");
        EXPECT_TRUE(event.Tag().isNone());
        ASSERT_EQ(event.ChangedItems().size(), 1u);
        auto loan = std::static_pointer_cast<OMLoan>(event.ChangedItems()[0]);
        EXPECT_EQ(loan->Number(), "1401.775.1001.1");
        EXPECT_EQ(loan->Name(), "Car");
        EXPECT_EQ(loan->Ownership(), c.ownership);
        EXPECT_EQ(loan->PayedOffCount(), 3);
        EXPECT_EQ(loan->AutomaticPaymentDepositNumber(), "0201-4455667-2");
        EXPECT_EQ(loan->LinkedDeposit(), OMDepositRepository::Current()->leadItem());
        EXPECT_EQ(storedNumbers(), (std::vector<std::string>{"1401.775.1001.1"}));
        EXPECT_EQ(peek().scalar("SELECT ownership FROM loans"), std::to_string(c.ownership));
    }
    // Word 3 of T is the number as typed.
    EXPECT_EQ(commandsWith("T").back().words[3], "typed-number");
}

TEST_F(LoanTest, VerifyingAStoredLoanRevivesItWithoutItemsOrTag) {
    refresh();
    auto loan = OMLoanRepository::Current()->getBySign(kDemoLoans[1]);
    loan->setRemoved(true);
    loan->saveChangesAvecNotifyEntityObservers(false, false);
    // A stored, removed number verified under another name is revived without being renamed, and
    // no item is reported.
    auto handler = verify("Other", kDemoLoans[1]);
    ASSERT_EQ(handler->completions(), 1u);
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
    EXPECT_TRUE(handler->last().completed->ChangedItems().empty());
    EXPECT_TRUE(handler->last().completed->Tag().isNone());
    EXPECT_FALSE(loan->IsRemoved());
    EXPECT_EQ(peek().scalar("SELECT isremoved FROM loans WHERE number='" + kDemoLoans[1] + "'"), "0");
    EXPECT_EQ(loan->Name(), "");
    EXPECT_EQ(storedNumbers(), kDemoLoans);
}

TEST_F(LoanTest, AnUnknownLoanNumberFailsTheVerificationAndStoresNothing) {
    // The demo bank refuses this number with loan_notFound.
    auto handler = verify("X", "0000");
    ASSERT_EQ(handler->failures(), 1u);
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(handler->last().failed->Exception()->reason(), "loan_notFound");
    EXPECT_TRUE(storedNumbers().empty());
    EXPECT_FALSE(OMLoanRepository::Current()->isChangeInProgress());
}

TEST_F(LoanTest, DetailsFillTheLoanAndCountTheDelayBackFromToday) {
    refresh();
    auto loan = OMLoanRepository::Current()->getBySign(kDemoLoans[0]);
    // With delays 0, 5 and -3, a positive delay counts back from today and a negative one forward.
    for (const int32_t delay : {0, 5, -3}) {
        SCOPED_TRACE(delay);
        // The answer names another loan: it is still this loan's details.
        answerDetailsWith(loanAnswer("9999", true, delay));
        // before and after bracket the call: with delay 5, next must lie 432000 seconds before
        // that window, with a second of slack each way and before floored.
        const double before = DateExtender::now().timeIntervalSince1970();
        auto handler = details(loan);
        const double after = DateExtender::now().timeIntervalSince1970();
        ASSERT_EQ(handler->completions(), 1u);
        EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
        EXPECT_EQ(handler->last().completed->Verb(), "");
        EXPECT_TRUE(handler->last().completed->ChangedItems().empty());
        const double next = loan->NextInstallmentAt().timeIntervalSince1970();
        EXPECT_GE(next, std::floor(before) - 86400.0 * delay - 1);
        EXPECT_LE(next, after - 86400.0 * delay + 1);
        EXPECT_TRUE(loan->NextInstallmentAt().isOnlyDate());
    }
    EXPECT_EQ(loan->Number(), kDemoLoans[0]);
    EXPECT_EQ(loan->Amount(), kv::Decimal(1500000000));
    EXPECT_EQ(loan->Status(), "ACTIVE");
    EXPECT_EQ(loan->Ownership(), 0);
    EXPECT_EQ(loan->ImmatureCount(), 8);
    EXPECT_EQ(loan->OverduedCount(), 1);
    EXPECT_EQ(loan->PayedOffCount(), 3);
    EXPECT_EQ(loan->OverduedAmount(), kv::Decimal(420000));
    EXPECT_EQ(loan->PenaltysAmount(), *kv::Decimal::parse("1500.5"));
    EXPECT_EQ(loan->AutomaticPaymentDepositNumber(), "0201-4455667-2");
    const double next = loan->NextInstallmentAt().timeIntervalSince1970();
    // The loan carries no verb: its details go out as the bare command.
    EXPECT_EQ(commandsWith("T").size(), 3u);
    EXPECT_EQ(commandsWith("T")[0].words[3], kDemoLoans[0]);

    // Stored fields come back from the row; memory-only ones are reset.
    loan->setUpdatedInThisSession(true);
    OMRepository::freeCurrentRepositories();
    auto again = OMLoanRepository::Current()->getBySign(kDemoLoans[0]);
    ASSERT_TRUE(again);
    EXPECT_NE(again, loan);
    EXPECT_EQ(again->ImmatureCount(), 8);
    EXPECT_EQ(again->PayedOffCount(), 3);
    EXPECT_EQ(again->NextInstallmentAt().timeIntervalSince1970(), next);
    EXPECT_TRUE(again->NextInstallmentAt().isOnlyDate());
    EXPECT_EQ(again->PenaltysAmount(), *kv::Decimal::parse("1500.5"));
    EXPECT_EQ(again->AutomaticPaymentDepositNumber(), "0201-4455667-2");
    EXPECT_FALSE(again->IsUpdatedInThisSession());
    // The linked deposit, the delay days and the derived amounts are not stored, so they read back
    // as null or default values.
    EXPECT_FALSE(again->LinkedDeposit());
    EXPECT_EQ(again->OverduedDelayDays(), NumberExtender::nullIntegerValue());
    for (const char* key : {"PayedOffAmount", "ImmatureAmount", "CompleteAmount", "ClearingAmount", "DiscountAmount"}) {
        EXPECT_EQ(again->valueForKey(key).asDecimal(), DecimalExtender::defaulValue()) << key;
    }
}

TEST_F(LoanTest, TheDetailsPageLeavesWhileToldAndShowsTheLoanByName) {
    refresh();
    auto loan = OMLoanRepository::Current()->getBySign(kDemoLoans[1]);
    auto page = std::make_shared<LoanDetailsPage>(loan);
    loan->setUpdatedInThisSession(true);
    loan->changeWithVerb("", {}, page);
    ASSERT_TRUE(waitFor(page));
    // The page shows, by property name, the second demo loan's number, immature count 8, overdue
    // amount 27500000 and automatic payment deposit.
    EXPECT_EQ(page->shown, (std::vector<std::string>{kDemoLoans[1], "8", "27500000", "0201-4455667-1"}));
    EXPECT_TRUE(page->nextAt.isOnlyDate());
    EXPECT_EQ(page->nextAt.timeIntervalSince1970(), loan->NextInstallmentAt().timeIntervalSince1970());
    // It has left: the next details reach nobody.
    auto other = std::make_shared<RecordingChangeHandler>();
    loan->changeWithVerb("", {}, other);
    ASSERT_TRUE(waitFor(other));
    // Only the first details run reached the page.
    EXPECT_EQ(page->heard.size(), 1u);
}

TEST_F(LoanTest, ASecondStartWhileTheRepositoryIsBusyIsDropped) {
    auto first = std::make_shared<RecordingChangeHandler>();
    auto second = std::make_shared<RecordingChangeHandler>();
    auto loans = OMLoanRepository::Current();
    // This refresh marks the repository busy; the verify and the second refresh started before it
    // ends send neither li nor T, and second hears nothing.
    loans->changeWithVerb("", {}, first);
    loans->verify(OMLoan::initWithNameAndNumber("A", kDemoLoans[0]), second);
    loans->changeWithVerb("", {}, second);
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(settle());
    EXPECT_EQ(commandsWith("li").size(), 1u);
    EXPECT_TRUE(commandsWith("T").empty());
    EXPECT_TRUE(second->heard.empty());
    // Only one handler remains registered on the repository, since second was never added.
    EXPECT_EQ(loans->changeEventHandlerCount(), 1u);
    // A loan's details run on the loan's own flag.
    auto loan = loans->leadItem();
    // The repository is busy again, yet the loan's details still complete because they use the
    // loan's own flag.
    loans->changeWithVerb("", {}, first);
    EXPECT_EQ(details(loan)->completions(), 1u);
    ASSERT_TRUE(settle());
    // The second refresh did send li once it ran.
    EXPECT_EQ(commandsWith("li").size(), 2u);
}

}  // namespace
}  // namespace kvtest
