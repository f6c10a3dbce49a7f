/*
 * Runs one typed test suite over interest plans and loan plans, which share the refresh flow of
 * the plan repositories. Each kind struct supplies its repository type, its command word, its
 * table, the demo bank's codes, the currency expected for each code, and a builder that turns
 * `Plan` rows into a scripted answer. `PlansTest<Kind>` starts a refresh with `changeWithVerb` and
 * compares the codes seen in three places: the change notice, the repository in memory and the
 * table. A refresh either replaces every stored plan or, when the answer cannot be read, keeps
 * them all. An overlapping refresh is dropped. `InterestPlanCurrency` checks which currency an
 * interest plan keeps.
 */
#include <cmath>
#include <map>

#include "j2c/DataObjects/DODepositInterests.h"
#include "j2c/DataObjects/DOLoansInfo.h"
#include "src/Core/ObjectModel/OMInterestPlanRepository.h"
#include "src/Core/ObjectModel/OMLoanPlanRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// One plan of a scripted answer; an interest plan's code is a number on the wire.
struct Plan {
    // Interest plans pass this through `std::stoi`, so their codes must be numeric.
    std::string code;
    kv::Value title;
    std::optional<double> rate;
    // `LoanPlans` never reads this field.
    kv::Value currency = kv::Value("USD");  // interest plans only
};

struct InterestPlans {
    using Repository = OMInterestPlanRepository;
    static constexpr const char* kWord = "R";
    static constexpr const char* kTable = "interestplans";
    // Five interest-plan codes, in the order the demo bank's answer lists them.
    static std::vector<std::string> demoCodes() { return {"10", "20", "21", "30", "40"}; }
    // The demo bank's plan 40 is in dollars.
    static std::string currencyOf(const std::string& code) { return code == "40" ? "USD" : "IRR"; }
    static sim::ExchangeReply answerWith(const std::vector<Plan>& plans) {
        DODepositInterests answer;
        answer.setSuccess(true);
        std::vector<std::shared_ptr<DODepositInterest>> list;
        for (const auto& p : plans) {
            auto o = std::make_shared<DODepositInterest>();
            // The code is sent as an integer, so "42" becomes 42 on the wire and is checked back
            // as the text "42".
            o->setCode(std::stoi(p.code));
            o->setTitle(p.title);
            o->setRate(p.rate);
            // The description is derived from the code, so a test can check it, for example "note
            // 7".
            o->setDescription(kv::Value("note " + p.code));
            o->setCurrency(p.currency);
            list.push_back(o);
        }
        answer.setDepositInterests(list);
        return sim::Dispatcher::answerWith(answer);
    }
};

struct LoanPlans {
    using Repository = OMLoanPlanRepository;
    static constexpr const char* kWord = "lo";
    static constexpr const char* kTable = "loanplans";
    static std::vector<std::string> demoCodes() { return {"H1", "C1", "M1", "P1"}; }
    // A loan plan's answer names no currency.
    static std::string currencyOf(const std::string&) { return "IRR"; }
    static sim::ExchangeReply answerWith(const std::vector<Plan>& plans) {
        DOLoansInfo answer;
        answer.setSuccess(true);
        std::vector<std::shared_ptr<DOLoanInfo>> list;
        for (const auto& p : plans) {
            auto o = std::make_shared<DOLoanInfo>();
            // Loan codes stay text, such as "H1".
            o->setCode(kv::Value(p.code));
            o->setTitle(p.title);
            o->setRate(p.rate);
            o->setDescription(kv::Value("note " + p.code));
            list.push_back(o);
        }
        answer.setLoans(list);
        return sim::Dispatcher::answerWith(answer);
    }
};

template <class Kind>
class PlansTest : public ObjectModelFixture {
protected:
    using Repository = typename Kind::Repository;

    // The verb and arguments are arbitrary: the completed notice's verb is checked to be "".
    std::shared_ptr<RecordingChangeHandler> refresh() {
        auto handler = std::make_shared<RecordingChangeHandler>();
        Repository::Current()->changeWithVerb("whatever", {{"ignored", 1}}, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    void answerWith(std::vector<Plan> plans) {
        // Replaces the kind's scripted answer. The plans are captured by value for later
        // exchanges.
        dispatcher_.setAnswer(Kind::kWord, 1, [plans](sim::CommandContext&) { return Kind::answerWith(plans); });
    }
    static std::vector<std::string> codesOf(const std::vector<kv::ObjectPtr>& items) {
        std::vector<std::string> out;
        // Assumes each changed item is an `OMPlan`.
        for (const auto& i : items) out.push_back(std::static_pointer_cast<OMPlan>(i)->Code());
        return out;
    }
    static std::vector<std::string> listedCodes() {
        std::vector<std::string> out;
        for (const auto& p : Repository::Current()->items()) out.push_back(p->Code());
        return out;
    }
    std::vector<std::string> storedCodes() const {
        std::vector<std::string> out;
        // Ordering by `_id` gives the order in which rows were inserted.
        for (const auto& row : peek().rows(std::string("SELECT code FROM ") + Kind::kTable + " ORDER BY _id")) {
            out.push_back(row[0]);
        }
        return out;
    }
};

using Kinds = ::testing::Types<InterestPlans, LoanPlans>;
TYPED_TEST_SUITE(PlansTest, Kinds);

TYPED_TEST(PlansTest, ARefreshStoresTheBanksPlansInTheirCurrencies) {
    // Taken before the refresh. Comparing with its floor lets an update time kept at whole seconds
    // still pass.
    const double before = DateExtender::now().timeIntervalSince1970();
    auto handler = this->refresh();
    ASSERT_EQ(handler->completions(), 1u);
    const auto& event = *handler->last().completed;
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event.Verb(), "");
    // The notice lists the plans in the same order as the answer.
    EXPECT_EQ(this->codesOf(event.ChangedItems()), TypeParam::demoCodes());
    EXPECT_EQ(this->storedCodes(), TypeParam::demoCodes());
    for (const auto& plan : TypeParam::Repository::Current()->items()) {
        ASSERT_TRUE(plan->Currency());
        EXPECT_EQ(plan->Currency()->Code(), TypeParam::currencyOf(plan->Code())) << plan->Code();
        EXPECT_GE(plan->UpdatedAt().timeIntervalSince1970(), std::floor(before));
        EXPECT_FALSE(plan->Name().empty());
    }
    // The request carries no verb of its own, so the command travels as sent.
    EXPECT_EQ(this->commandsWith(TypeParam::kWord).size(), 1u);

    // They read back from the table.
    TypeParam::Repository::freeCurrent();
    // Only this kind's repository is dropped, so its items read back from the table.
    EXPECT_EQ(this->listedCodes(), TypeParam::demoCodes());
    for (const auto& plan : TypeParam::Repository::Current()->items()) {
        EXPECT_EQ(plan->Currency()->Code(), TypeParam::currencyOf(plan->Code())) << plan->Code();
    }
    // The last item is the answer's last plan.
    EXPECT_EQ(TypeParam::Repository::Current()->lastItem()->Code(), TypeParam::demoCodes().back());
}

TYPED_TEST(PlansTest, ARefreshReplacesEveryStoredPlan) {
    this->refresh();
    // Plan "7" has an empty title and rate 12.5. Plan "42" has a null title and no rate at all.
    this->answerWith({{"7", kv::Value(""), 12.5}, {"42", kv::Value(), std::nullopt}});
    auto handler = this->refresh();
    ASSERT_EQ(handler->completions(), 1u);
    EXPECT_EQ(this->codesOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"7", "42"}));
    EXPECT_EQ(this->storedCodes(), (std::vector<std::string>{"7", "42"}));
    EXPECT_EQ(this->listedCodes(), (std::vector<std::string>{"7", "42"}));

    auto plans = TypeParam::Repository::Current();
    auto seven = plans->getBySign("7");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->Name(), "");
    // The double 12.5 is stored as the same decimal that parsing "12.5" gives.
    EXPECT_EQ(seven->Rate(), *kv::Decimal::parse("12.5"));
    EXPECT_EQ(seven->Description(), "note 7");
    // A missing title and rate give "" and 0.
    EXPECT_EQ(plans->getBySign("42")->Name(), "");
    EXPECT_EQ(plans->getBySign("42")->Rate(), kv::Decimal(0));
    // The demo plans are gone: a refresh replaces every stored plan and does not merge.
    EXPECT_FALSE(plans->getBySign(TypeParam::demoCodes().front()));
}

TYPED_TEST(PlansTest, AnAnswerThatCannotBeReadKeepsTheStoredPlans) {
    this->refresh();
    // The answer comes back as a different class, which is reported as AnswerLacksElement, and
    // every stored plan is kept.
    this->dispatcher_.scriptFault(sim::Fault::wrongClass("DOBranches", TypeParam::kWord));
    auto handler = this->refresh();
    ASSERT_EQ(handler->failures(), 1u);
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(handler->last().failed->Exception()->name(), "AnswerLacksElement");
    EXPECT_EQ(this->storedCodes(), TypeParam::demoCodes());
    EXPECT_EQ(this->listedCodes(), TypeParam::demoCodes());
    EXPECT_FALSE(TypeParam::Repository::Current()->isChangeInProgress());

    // The next refresh is accepted.
    this->answerWith({{"5", kv::Value("five"), 1.0}});
    EXPECT_EQ(this->refresh()->completions(), 1u);
    EXPECT_EQ(this->storedCodes(), (std::vector<std::string>{"5"}));
}

TYPED_TEST(PlansTest, AnEmptyAnswerEmptiesTheTable) {
    this->refresh();
    this->answerWith({});
    auto handler = this->refresh();
    ASSERT_EQ(handler->completions(), 1u);
    // An empty answer still completes as Added, with no items, and leaves the table empty.
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeAdded);
    EXPECT_TRUE(handler->last().completed->ChangedItems().empty());
    EXPECT_TRUE(this->storedCodes().empty());
    EXPECT_EQ(TypeParam::Repository::Current()->count(), 0u);
}

TYPED_TEST(PlansTest, ASecondRefreshWhileOneRunsIsDropped) {
    auto first = std::make_shared<RecordingChangeHandler>();
    auto second = std::make_shared<RecordingChangeHandler>();
    auto plans = TypeParam::Repository::Current();
    plans->changeWithVerb("", {}, first);
    // This call arrives while the first refresh is still running, so it is dropped: one command,
    // silence for `second`, and a single registered handler.
    plans->changeWithVerb("", {}, second);
    ASSERT_TRUE(this->waitFor(first));
    ASSERT_TRUE(this->settle());
    EXPECT_EQ(this->commandsWith(TypeParam::kWord).size(), 1u);
    EXPECT_TRUE(second->heard.empty());
    EXPECT_EQ(plans->changeEventHandlerCount(), 1u);
}

// An interest plan keeps the currency its answer names, where the currency
// list knows it; otherwise it is a rial plan.
class InterestPlanCurrency : public PlansTest<InterestPlans> {};

TEST_F(InterestPlanCurrency, FollowsTheAnswer) {
    // USD is kept. A null currency, an empty one and the unknown "XYZ" all fall back to IRR, as
    // IRR itself does.
    answerWith({{"1", kv::Value("dollars"), 2.0, kv::Value("USD")},
                {"2", kv::Value("no currency"), 2.0, kv::Value()},
                {"3", kv::Value("empty"), 2.0, kv::Value("")},
                {"4", kv::Value("unknown"), 2.0, kv::Value("XYZ")},
                {"5", kv::Value("rials"), 2.0, kv::Value("IRR")}});
    ASSERT_EQ(refresh()->completions(), 1u);
    const std::map<std::string, std::string> expected = {
        {"1", "USD"}, {"2", "IRR"}, {"3", "IRR"}, {"4", "IRR"}, {"5", "IRR"}};
    auto check = [&] {
        for (const auto& [code, currency] : expected) {
            auto plan = OMInterestPlanRepository::Current()->getBySign(code);
            ASSERT_TRUE(plan && plan->Currency()) << code;
            EXPECT_EQ(plan->Currency()->Code(), currency) << code;
        }
    };
    check();
    // And reads back from the table so.
    OMInterestPlanRepository::freeCurrent();
    check();
}

}  // namespace
}  // namespace kvtest
