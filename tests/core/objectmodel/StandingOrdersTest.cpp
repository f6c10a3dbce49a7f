/*
 * Exercises the standing-order repository and its orders against the simulated dispatcher:
 * "update" and "filter" on the repository, "detail" and "cancel" on a single order. A
 * StandingOrderListPage handles every repository call made through ask, which waits until the
 * repository's change ends and checks that a new notice arrived. detailed creates a
 * StandingOrderItemPage, refreshes it and waits for its single notice, and answerDetailWith swaps
 * in a scripted AUTOTRANSFERDETAIL answer. Assertions read both the objects and the stored rows,
 * and freeCurrentRepositories simulates a restart to show what persists.
 */
#include "j2c/DataObjects/DOAutoTransferDetails.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStandingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/core/objectmodel/ScreenStandIns.h"

namespace kvtest {
namespace {

// 2024-01-05 00:00:00 UTC: the due day of the demo bank's failed execution of order 5001.
constexpr int64_t kJan5 = 1704412800;

// One execution of a scripted "detail" answer.
struct Execution {
    // The execution's document number, which is what tells executions apart.
    std::string document;
    // The destination deposit number named in the answer.
    std::string target;
    // The due time in whole seconds since the Unix epoch; it is passed to kv::Date as a double.
    int64_t dueSeconds;
    // The try count, sent as a string just as the answer carries it.
    std::string tries;
    std::string status;
    // Sets the success flag and also picks the transferred amount: 100 when true, 0 when false.
    bool successful;
};

std::vector<std::string> serialsOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    // Casts every item to OMStandingOrder, so only lists of standing orders may be passed in.
    for (const auto& i : items) out.push_back(std::static_pointer_cast<OMStandingOrder>(i)->Serial());
    return out;
}

std::vector<std::string> documentsOf(const std::vector<OMStandingEventPtr>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e->DocumentNumber());
    return out;
}

class StandingOrdersTest : public ObjectModelFixture {
protected:
    void SetUp() override {
        ObjectModelFixture::SetUp();
        list_ = std::make_shared<StandingOrderListPage>();
    }
    // Asks the repository and waits for the last notice of the answer.
    void ask(const std::string& verb, kv::Dictionary args = {}) {
        // A fatal assertion inside this void helper only leaves the helper. The test goes on, so
        // later checks then run against whatever state is left.
        const size_t before = list_->heard();
        OMStandingOrderRepository::Current()->changeWithVerb(verb, args, list_);
        ASSERT_TRUE(runUntil([&] { return !OMStandingOrderRepository::Current()->isChangeInProgress(); }));
        ASSERT_GT(list_->heard(), before);
    }
    OMStandingOrderPtr order(const std::string& serial) {
        // A linear search by serial over the loaded orders; it returns nullptr when no order has
        // that serial.
        for (const auto& o : OMStandingOrderRepository::Current()->items()) {
            if (o->Serial() == serial) return o;
        }
        return nullptr;
    }
    std::shared_ptr<StandingOrderItemPage> detailed(const OMStandingOrderPtr& o) {
        auto page = std::make_shared<StandingOrderItemPage>(o);
        page->refresh();
        // A freshly created page has heard nothing yet, so one notice means its detail answer has
        // arrived.
        EXPECT_TRUE(runUntil([&] { return page->heard() == 1; }));
        return page;
    }
    // The bank answers "detail" with these executions of order 5001.
    void answerDetailWith(std::vector<Execution> executions) {
        // The executions are captured by value, so the scripted answer keeps its own copy after
        // this call returns. Every execution is tagged serial 5001 with a requested amount of 100.
        dispatcher_.setAnswer("AUTOTRANSFERDETAIL", 3, [executions](sim::CommandContext&) {
            DOAutoTransferDetails answer;
            answer.setSuccess(true);
            std::vector<std::shared_ptr<DOAutoTransferDetail>> list;
            for (const auto& x : executions) {
                auto e = std::make_shared<DOAutoTransferDetail>();
                e->setSerial(kv::Value("5001"));
                e->setDocumentNumber(kv::Value(x.document));
                e->setDestinationDepositNumber(kv::Value(x.target));
                e->setRequestedAmount(100.0);
                e->setTransferredAmount(x.successful ? 100.0 : 0.0);
                e->setTransactionCount(kv::Value(x.tries));
                e->setTransactionDate(kv::Date(static_cast<double>(x.dueSeconds)));
                e->setStatus(kv::Value(x.status));
                e->setIsSuccessful(x.successful);
                list.push_back(e);
            }
            answer.setDetails(list);
            return sim::Dispatcher::answerWith(answer);
        });
    }
    std::string column(const std::string& sql) const { return peek().scalar(sql); }

    std::shared_ptr<StandingOrderListPage> list_;
};

TEST_F(StandingOrdersTest, UpdateStoresNewOrdersWithTheirSourceDeposits) {
    ask("update");
    ASSERT_EQ(list_->completed.size(), 1u);
    // The first update yields one Added notice with an empty verb, listing all three orders in
    // answer order.
    const auto& event = *list_->completed[0];
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event.Verb(), "");
    EXPECT_EQ(serialsOf(event.ChangedItems()), (std::vector<std::string>{"5001", "5002", "5003"}));
    EXPECT_EQ(serialsOf(list_->shown), (std::vector<std::string>{"5001", "5002", "5003"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM standingorders"), "3");

    auto suspended = order("5003");
    EXPECT_EQ(suspended->Name(), "");
    EXPECT_EQ(suspended->toString(), "");
    EXPECT_EQ(suspended->Status(), "SUSPENDED");
    EXPECT_TRUE(suspended->IsActive());  // the server's disable flag, as it comes
    EXPECT_FALSE(order("5001")->IsActive());
    EXPECT_TRUE(suspended->CreatedAt().isOnlyDate());
    EXPECT_EQ(suspended->StartedAt().timeIntervalSince1970(), 1693526400.0);  // 2023-09-01
    EXPECT_FALSE(suspended->Target());
    // The success, failure and pending counts come straight from the list answer.
    EXPECT_EQ(order("5001")->SuccessCount(), 4u);
    EXPECT_EQ(order("5001")->FailureCount(), 1u);
    EXPECT_EQ(order("5001")->ImatureCount(), 7u);

    // The source numbers were not stored: they come in as the customer's own deposits, stored once.
    auto source = order("5001")->Source();
    ASSERT_TRUE(source);
    EXPECT_EQ(source->Number(), "0201-4455667-1");
    EXPECT_EQ(source->Ownership(), AccountOwnershipOwn);
    EXPECT_TRUE(source->isPersisted());
    EXPECT_EQ(order("5002")->Source(), source);
    // The three orders share two source deposits, and each deposit is stored only once.
    EXPECT_EQ(column("SELECT COUNT(*) FROM deposits"), "2");

    // After a restart the orders come back with their deposits.
    OMRepository::freeCurrentRepositories();
    auto back = order("5001");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Source()->Number(), "0201-4455667-1");
    EXPECT_TRUE(back->StartedAt().isOnlyDate());
    EXPECT_EQ(back->FailureCount(), 1u);
    EXPECT_TRUE(order("5003")->IsActive());
}

TEST_F(StandingOrdersTest, ASourceAlreadyStoredIsUsed) {
    auto deposits = std::make_shared<RecordingChangeHandler>();
    OMDepositRepository::Current()->changeWithVerb("update", {}, deposits);
    ASSERT_TRUE(waitFor(deposits));
    auto stored = OMDepositRepository::Current()->getBySign("0201-4455667-2");
    ask("update");
    // The order reuses the deposit already in the repository instead of storing a second one with
    // the same number.
    EXPECT_EQ(order("5003")->Source(), stored);
    EXPECT_EQ(column("SELECT COUNT(*) FROM deposits WHERE number = '0201-4455667-2'"), "1");
}

TEST_F(StandingOrdersTest, ASecondUpdateSavesTheKnownOrdersAndListsNothingNew) {
    ask("update");
    auto kept = order("5003");
    kept->setStatus("OLD");
    list_->completed.clear();
    ask("update");
    // One change notice per saved order, then the update's own notice without items.
    ASSERT_EQ(list_->completed.size(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(list_->completed[i]->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(serialsOf(list_->completed[2]->ChangedItems()), (std::vector<std::string>{"5003"}));
    EXPECT_EQ(list_->completed[3]->ChangeType(), DTChangeTypeAdded);
    EXPECT_TRUE(list_->completed[3]->ChangedItems().empty());
    EXPECT_EQ(order("5003"), kept);
    // The same object is kept, and the server's status overwrites the one set locally.
    EXPECT_EQ(kept->Status(), "SUSPENDED");
    EXPECT_EQ(column("SELECT COUNT(*) FROM standingorders"), "3");
}

TEST_F(StandingOrdersTest, FilterSendsTheDepositsNumberAndListsEveryOrderOfTheAnswer) {
    ask("update");
    auto source = order("5003")->Source();
    ask("filter", {{"Deposit", kv::Value(source)}, {"MinAmount", kv::Value(kv::Decimal(1000))}});
    const auto words = commandsWith("AUTOTRANSFERLIST").back().words;  // a copy: the list is a temporary
    ASSERT_GE(words.size(), 8u);
    // In the filter command, word 3 holds the minimum amount and word 6 the chosen deposit's
    // number.
    EXPECT_EQ(words[3], "1000");
    EXPECT_EQ(words[6], "0201-4455667-2");
    const auto& event = *list_->completed.back();
    EXPECT_EQ(event.Verb(), "filter");
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(serialsOf(event.ChangedItems()), (std::vector<std::string>{"5003"}));
    // The filtered item is the stored object itself, not a copy.
    EXPECT_EQ(event.ChangedItems()[0], order("5003"));
    EXPECT_EQ(serialsOf(list_->shown), (std::vector<std::string>{"5003"}));
    // Orders the answer leaves out stay stored and listed.
    EXPECT_EQ(OMStandingOrderRepository::Current()->count(), 3u);
}

TEST_F(StandingOrdersTest, DetailStoresTheExecutionsAndSetsTheTargetOnce) {
    ask("update");
    auto o = order("5001");
    auto page = detailed(o);
    ASSERT_EQ(page->completed.size(), 1u);
    EXPECT_EQ(page->completed[0]->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(page->completed[0]->Verb(), "detail");
    // A detail completion is a Changed notice on the order, and it carries no items.
    EXPECT_TRUE(page->completed[0]->ChangedItems().empty());
    const auto words = commandsWith("AUTOTRANSFERDETAIL").back().words;  // a copy: the list is a temporary
    // The detail command sends the source deposit's number followed by the order's serial.
    EXPECT_EQ(words[3], "0201-4455667-1");
    EXPECT_EQ(words[4], "5001");

    // The target is someone else's deposit: a transfer target, stored, and the order's row points to it.
    ASSERT_TRUE(o->Target());
    EXPECT_EQ(o->Target()->Number(), "0301-1122334-1");
    EXPECT_EQ(o->Target()->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(column("SELECT targetid FROM standingorders WHERE serial = '5001'"), std::to_string(o->Target()->Id()));

    EXPECT_EQ(documentsOf(page->executions),
              (std::vector<std::string>{"D-5001-0", "D-5001-1", "D-5001-2", "D-5001-3", "D-5001-4"}));
    // The fourth execution is the failed one: three tries and a FAILED status.
    auto failed = page->executions[3];
    EXPECT_EQ(failed->TryCount(), 3u);
    EXPECT_FALSE(failed->isSuccess());
    EXPECT_EQ(failed->Status(), "FAILED");
    // The due time is kept as a date-only value at the start of that day.
    EXPECT_EQ(failed->TransactionAt().timeIntervalSince1970(), static_cast<double>(kJan5));
    EXPECT_TRUE(failed->TransactionAt().isOnlyDate());
    EXPECT_EQ(failed->toString(), "D-5001-3");
    EXPECT_EQ(column("SELECT COUNT(*) FROM standingevents"), "5");

    // A later answer: another destination, the failed execution tried again and now done (same
    // second), one execution a second later, and one with 300 tries.
    answerDetailWith({{"D-5001-3", "0999-0000000-1", kJan5, "4", "DONE", true},
                      {"D-5001-3b", "0999-0000000-1", kJan5 + 1, "1", "DONE", true},
                      {"D-5001-9", "0999-0000000-1", kJan5 + 86400 * 200, "300", "FAILED", false}});
    auto again = detailed(o);
    // The later answer names another destination, but the target set by the first detail stays.
    EXPECT_EQ(o->Target()->Number(), "0301-1122334-1");
    // Five executions plus two new ones: "D-5001-3" matched the stored execution and was updated
    // in place rather than added.
    EXPECT_EQ(column("SELECT COUNT(*) FROM standingevents"), "7");
    EXPECT_EQ(failed->Status(), "DONE");
    EXPECT_EQ(failed->TryCount(), 4u);
    EXPECT_EQ(again->executions.size(), 7u);

    // The execution found again was saved: its status and tries survive a restart.
    OMRepository::freeCurrentRepositories();
    auto reloaded = order("5001")->StandingEvents();
    ASSERT_EQ(reloaded.size(), 7u);
    EXPECT_EQ(reloaded[3]->DocumentNumber(), "D-5001-3");
    EXPECT_EQ(reloaded[3]->Status(), "DONE");
    EXPECT_EQ(reloaded[3]->TryCount(), 4u);
    EXPECT_TRUE(reloaded[3]->isSuccess());
    EXPECT_EQ(reloaded[6]->TryCount(), 300u);
    // A reloaded execution points back to the same order object that the repository returns.
    EXPECT_EQ(reloaded[6]->StandingOrder(), order("5001"));
    EXPECT_EQ(order("5001")->Target()->Number(), "0301-1122334-1");
    EXPECT_TRUE(order("5002")->StandingEvents().empty());
}

TEST_F(StandingOrdersTest, ADetailWithoutExecutionsChangesNothing) {
    ask("update");
    auto o = order("5003");
    auto page = detailed(o);
    ASSERT_EQ(page->completed.size(), 1u);
    EXPECT_EQ(page->completed[0]->Verb(), "detail");
    // With no executions in the answer, no target is set, targetid stays 0 and no execution rows
    // are stored.
    EXPECT_FALSE(o->Target());
    EXPECT_EQ(column("SELECT targetid FROM standingorders WHERE serial = '5003'"), "0");
    EXPECT_EQ(column("SELECT COUNT(*) FROM standingevents"), "0");
}

TEST_F(StandingOrdersTest, CancelAsksTheServerAndChangesNothingStored) {
    ask("update");
    auto o = order("5001");
    // The arguments passed with "cancel" do not show up in the command, which carries only the
    // serial.
    o->changeWithVerb("cancel", {{"ignored", 1}}, list_);
    ASSERT_TRUE(runUntil([&] { return list_->overlayHidden == 1; }));
    const auto& event = *list_->completed.back();
    EXPECT_EQ(event.ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(event.Verb(), "cancel");
    EXPECT_EQ(list_->senders.back(), o);
    EXPECT_EQ(commandsWith("CANCELAUTOTRANSFER").back().words[3], "5001");
    // The cancel changes neither the object nor its row; the status stays ACTIVE until the next
    // update.
    EXPECT_EQ(o->Status(), "ACTIVE");
    EXPECT_EQ(column("SELECT status FROM standingorders WHERE serial = '5001'"), "ACTIVE");

    // The new status arrives with the next list refresh.
    ask("update");
    EXPECT_EQ(o->Status(), "CANCELLED");
    // After this update IsActive is true, following the flag in the new list answer.
    EXPECT_TRUE(o->IsActive());
}

TEST_F(StandingOrdersTest, FailuresCarryTheOrdersVerbAndUnknownVerbsRaise) {
    ask("update");
    auto o = order("5002");
    dispatcher_.scriptFault(sim::Fault::serverError("autoTransfer_notFound", "AUTOTRANSFERDETAIL"));
    auto page = std::make_shared<StandingOrderItemPage>(o);
    page->refresh();
    ASSERT_TRUE(runUntil([&] { return page->heard() == 1; }));
    ASSERT_EQ(page->failed.size(), 1u);
    EXPECT_EQ(page->failed[0]->Verb(), "detail");
    // The failure notice keeps the order's "detail" verb, with an unspecified change type and the
    // server's reason.
    EXPECT_EQ(page->failed[0]->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(page->failed[0]->Exception()->reason(), "autoTransfer_notFound");
    EXPECT_FALSE(o->isChangeInProgress());

    // Unknown verbs throw right away: "stop" on an order and "detail" on the repository. Nothing
    // is left in progress and nothing is queued in the session.
    EXPECT_THROW(o->changeWithVerb("stop", {}, page), kv::Exception);
    EXPECT_THROW(OMStandingOrderRepository::Current()->changeWithVerb("detail", {}, list_), kv::Exception);
    EXPECT_FALSE(o->isChangeInProgress());
    EXPECT_EQ(session()->queueCount(), 0u);

    // A list failure has no verb.
    dispatcher_.scriptFault(sim::Fault::serverError("general_unavailable", "AUTOTRANSFERLIST"));
    ask("filter", {});
    EXPECT_EQ(list_->failed.back()->Verb(), "");
}

}  // namespace
}  // namespace kvtest
