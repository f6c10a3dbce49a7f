#include <set>

#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// Acts as the deposit and card item pages do: first removes itself from the
// entity it shows, while that entity is still delivering the notice, then
// takes only the events of the verbs it asked for.
class ItemPage : public DTChangeEventHandler, public std::enable_shared_from_this<ItemPage> {
public:
    ItemPage(std::shared_ptr<OMEntity> shown, std::set<std::string> verbs) : shown_(shown), verbs_(std::move(verbs)) {}
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) override {
        heard(args->Verb(), "completed");
    }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) override {
        heard(args->Verb(), "failed");
    }
    std::vector<std::string> taken;
    int told = 0;

private:
    void heard(const std::string& verb, const std::string& outcome) {
        ++told;
        if (auto shown = shown_.lock()) shown->excludeChangeEventHandler(shared_from_this());
        if (verbs_.count(verb)) taken.push_back(verb + " " + outcome);
    }
    std::weak_ptr<OMEntity> shown_;
    std::set<std::string> verbs_;
};

// Acts as the add-a-deposit form: registered by verify, it reads the outcome.
class AddDepositForm : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) override {
        const auto items = args->ChangedItems();
        if (!items.empty()) {
            shown.push_back("new " + std::static_pointer_cast<OMDeposit>(items[0])->Number());
        } else {
            shown.push_back(args->Tag().asText() == "FoundButNotNew" ? "FoundButNotNew" : "NovaDpos.NotFound");
        }
    }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override {
        shown.push_back("failure");
    }
    std::vector<std::string> shown;
};

class PageHandlersTest : public ObjectModelFixture {};

TEST_F(PageHandlersTest, ItemPagesLeaveWhileToldAndTakeOnlyTheirOwnVerbs) {
    auto deposit = OMDepositRepository::Current()->add(
        OMDeposit::newWithNumberAndOwnership("0201-4455667-1", AccountOwnershipOwn));
    auto information = std::make_shared<ItemPage>(deposit, std::set<std::string>{"balance", "iban"});
    auto statement = std::make_shared<ItemPage>(deposit, std::set<std::string>{"statement"});
    deposit->includeChangeEventHandler(statement);

    deposit->changeWithVerb("balance", {}, information);
    ASSERT_TRUE(runUntil([&] { return information->told == 1; }));
    ASSERT_TRUE(settle());
    // Both were told that one notice, though the first removed itself during it.
    EXPECT_EQ(statement->told, 1);
    EXPECT_TRUE(statement->taken.empty());
    EXPECT_EQ(information->taken, (std::vector<std::string>{"balance completed"}));

    // Both left: the next notice reaches only the page that registers again.
    deposit->changeWithVerb("iban", {}, information);
    ASSERT_TRUE(runUntil([&] { return information->told == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(statement->told, 1);
    EXPECT_EQ(information->taken, (std::vector<std::string>{"balance completed", "iban completed"}));

    // The card information page: a rejected PIN comes back as its "balance" failure.
    auto card = OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership("9997998234567890", 0));
    card->setPIN("0000");
    auto cardPage = std::make_shared<ItemPage>(card, std::set<std::string>{"balance"});
    card->changeWithVerb("balance", {}, cardPage);
    ASSERT_TRUE(runUntil([&] { return cardPage->told == 1; }));
    EXPECT_EQ(cardPage->taken, (std::vector<std::string>{"balance failed"}));
    EXPECT_FALSE(card->IsAccessible());
}

TEST_F(PageHandlersTest, AddDepositFormReadsTheThreeOutcomesOfVerify) {
    auto repository = OMDepositRepository::Current();
    repository->add(OMDeposit::newWithNumberAndOwnership("0201-4455667-2", AccountOwnershipOwn));
    auto form = std::make_shared<AddDepositForm>();
    for (const char* number : {"0301-1122334-2", "0201-4455667-2", "0000-0000000-0"}) {
        const size_t before = form->shown.size();
        repository->verify(OMDeposit::newWithNumberAndName(number, "n", AccountOwnershipOtherAdded), form);
        ASSERT_TRUE(runUntil([&] { return form->shown.size() > before; }));
        ASSERT_TRUE(settle());
    }
    // Registered once, told once per answer.
    EXPECT_EQ(form->shown, (std::vector<std::string>{"new 0301-1122334-2", "FoundButNotNew", "NovaDpos.NotFound"}));
    EXPECT_EQ(repository->changeEventHandlerCount(), 1u);
}

TEST_F(PageHandlersTest, IbanPageAsksForAnUnstoredDepositWithoutStoringIt) {
    auto typed = OMDeposit::newWithNumberAndOwnership("0201-9999000-1", AccountOwnershipTarget);
    auto handler = std::make_shared<RecordingChangeHandler>();
    typed->changeWithVerb("iban", {}, handler);
    ASSERT_TRUE(waitFor(handler));
    ASSERT_TRUE(handler->last().completed);
    EXPECT_EQ(typed->IBAN(), "IR160990000002019999000001");
    EXPECT_FALSE(typed->isPersisted());
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "0");
}

}  // namespace
}  // namespace kvtest
