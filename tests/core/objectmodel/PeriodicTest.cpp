/*
 * Checks periodic requests, the scheduled balance or statement reports of a deposit, through the
 * periodic repository and the deposit's change verbs. `OMPeriodic` maps server texts to integer
 * kinds and periods, and from those builds choice texts and the add and cancel command verbs. The
 * "periodic-select" verb replaces the asking deposit's requests with the bank's list.
 * "periodic-delete" removes a request only after the bank accepts the cancel command.
 * `AddPeriodicForm` acts as a screen: it sends the add request itself and stores the request only
 * from the success callback. `PeriodicTest` relies on `HistoryFixture` for stored deposits and for
 * running verbs, and `PeriodicStoreTest` covers the mappings and storage without the exchange.
 */
#include "j2c/DataObjects/DOPeriodicRequests.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMPeriodicRepository.h"
#include "tests/core/objectmodel/HistoryFixture.h"

namespace kvtest {
namespace {

// Kind and period of each request of a list, as "kind/period".
std::vector<std::string> kindsOf(const std::vector<OMPeriodicPtr>& list) {
    std::vector<std::string> out;
    for (const auto& p : list)
        out.push_back(std::to_string(p->PeriodicType()) + "/" + std::to_string(p->DurationType()));
    return out;
}

std::vector<OMPeriodicPtr> periodicsIn(const std::vector<kv::ObjectPtr>& items) {
    std::vector<OMPeriodicPtr> out;
    // Assumes every changed item is an `OMPeriodic`.
    for (const auto& i : items) out.push_back(std::static_pointer_cast<OMPeriodic>(i));
    return out;
}

// Acts as the add-periodic-report controller: sends the add request itself
// and stores the request only when the server accepts it.
class AddPeriodicForm : public EXExchangeSubscriber, public std::enable_shared_from_this<AddPeriodicForm> {
public:
    // The request is kept in `periodic_` so the success callback can store it later.
    // `shared_from_this` needs the form to be owned by a `shared_ptr`, as it is in the test.
    void proceedWithPeriodic(const OMPeriodicPtr& periodic) {
        periodic_ = periodic;
        auto request = EXRequestFactory::buildAddPeriodicRequestForPeroidic(periodic->periodicArgs());
        EXSession::Current()->runAsyncExchangeTask(EXExchangeTask::initWithRequest(request, shared_from_this()));
    }
    void exchangeAvecSuccess(const std::shared_ptr<EXExchangeTaskAvecSuccess>&) override {
        // The success message appears only if the repository's `add` also succeeds.
        shown.push_back(OMPeriodicRepository::Current()->add(periodic_) ? "MsgBox.Periodic.Success" : "not stored");
    }
    // On a refusal nothing is stored.
    void exchangeAvecFailure(const std::shared_ptr<EXExchangeTaskAvecFailure>&) override {
        shown.push_back("MsgBox.Periodic.Failure");
    }
    std::vector<std::string> shown;

private:
    OMPeriodicPtr periodic_;
};

class PeriodicTest : public HistoryFixture {
protected:
    // `scalar` returns the count as text, so callers compare it with strings such as "3".
    std::string rows() const { return peek().scalar("SELECT count(*) FROM periodics"); }
};

class PeriodicStoreTest : public ObjectModelStoreTest {};

TEST_F(PeriodicStoreTest, ServerTextsBecomeKindsAndPeriods) {
    struct Case {
        kv::Value requestType;
        kv::Value durationType;
        int32_t kind;
        int32_t period;
    };
    // Request types match case-insensitively: "bill_service" gives kind 2 and every other value,
    // including empty and null, gives 1. "DAILY" and "weekly" give 0 and 1, and anything
    // unrecognised, such as "YEARLY", gives 2, the same as "Monthly".
    for (const Case& c : {Case{"BILL_SERVICE", "DAILY", 2, 0}, Case{"bill_service", "weekly", 2, 1},
                          Case{"BALANCE_SERVICE", "Monthly", 1, 2}, Case{"", "", 1, 2},
                          Case{kv::Value(), kv::Value(), 1, 2}, Case{"BILL", "YEARLY", 1, 2}}) {
        DOPeriodicRequest element;
        element.setRequestType(c.requestType);
        element.setDurationType(c.durationType);
        // The duration length comes through unchanged as `DurationSize`.
        element.setDurationLength(3);
        element.setDepositNumber("0201-4455667-1");
        element.setId(3101);
        auto periodic = OMPeriodic::initWithDataObject(element);
        EXPECT_EQ(periodic->PeriodicType(), c.kind) << c.requestType.toString();
        EXPECT_EQ(periodic->DurationType(), c.period) << c.durationType.toString();
        EXPECT_EQ(periodic->DurationSize(), 3u);
        EXPECT_EQ(periodic->Deposit(), nullptr);  // no such deposit is stored
    }
}

TEST_F(PeriodicStoreTest, ChoiceTextsAndTheCommandsOfKindsAndPeriods) {
    // Only kinds 1 and 2 and periods 0 to 2 have texts. Values outside those ranges give "".
    EXPECT_EQ(OMPeriodic::asStringOfPeriodicType(2), "PeriodicalStatement");
    EXPECT_EQ(OMPeriodic::asStringOfPeriodicType(1), "PeriodicalBalance");
    EXPECT_EQ(OMPeriodic::asStringOfPeriodicType(0), "");
    EXPECT_EQ(OMPeriodic::asStringOfDurationType(0), "Daily");
    EXPECT_EQ(OMPeriodic::asStringOfDurationType(2), "Monthly");
    EXPECT_EQ(OMPeriodic::asStringOfDurationType(3), "");
    // Only the exact text "PeriodicalStatement" gives kind 2. Even the lowercase spelling falls
    // back to 1.
    for (const char* text : {"PeriodicalBalance", "periodicalstatement", "", "x"}) {
        EXPECT_EQ(OMPeriodic::periodicTypeFromString(text), 1) << text;
    }
    EXPECT_EQ(OMPeriodic::periodicTypeFromString("PeriodicalStatement"), 2);
    EXPECT_EQ(OMPeriodic::durationTypeFromString("Daily"), 0);
    EXPECT_EQ(OMPeriodic::durationTypeFromString("Weekly"), 1);
    // Period texts are also matched exactly, and an unmatched text such as "daily" gives 2.
    EXPECT_EQ(OMPeriodic::durationTypeFromString("daily"), 2);

    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("100-200-1", 0));
    struct Case {
        int32_t kind;
        int32_t period;
        const char* add;
        const char* cancel;
        const char* text;
    };
    // Kind 1 builds "bp" and "PBCA" commands, and any other kind, even 3, builds "sp" and "PSCA".
    // Period 0 puts 1 in the command and period 1 puts 7. Period 3 puts 30, the same value period
    // 2 gives in the delete test. For example, kind 2 with period 1 gives "sp 7 100-200-1".
    for (const Case& c : {Case{1, 0, "bp 1", "PBCA 1", "Balance"}, Case{2, 1, "sp 7", "PSCA 7", "Statement"},
                          Case{3, 3, "sp 30", "PSCA 30", "Statement"}}) {
        auto periodic = std::make_shared<OMPeriodic>();
        periodic->setDeposit(deposit);
        periodic->setPeriodicType(c.kind);
        periodic->setDurationType(c.period);
        EXPECT_EQ(periodic->toString(), c.text);
        auto add = EXRequestFactory::buildAddPeriodicRequestForPeroidic(periodic->periodicArgs());
        auto cancel = EXRequestFactory::buildCancelPeriodicRequestForPeroidic(periodic->periodicArgs());
        // `find` is used because the verb may carry text before or after the command and deposit
        // number.
        EXPECT_NE(add->Verb().find(std::string(c.add) + " 100-200-1"), std::string::npos) << add->Verb();
        EXPECT_NE(cancel->Verb().find(std::string(c.cancel) + " 100-200-1"), std::string::npos) << cancel->Verb();
    }

    // Stored and read back by column, the deposit by its Id.
    auto periodic = std::make_shared<OMPeriodic>();
    periodic->setDeposit(deposit);
    periodic->setPeriodicType(2);
    periodic->setDurationType(1);
    // 4000000000 is above the `int32` range. It must round-trip as an unsigned value.
    periodic->setDurationSize(4000000000u);
    ASSERT_TRUE(OMPeriodicRepository::Current()->add(periodic));
    OMRepository::freeCurrentRepositories();
    auto loaded = OMPeriodicRepository::Current()->getById(periodic->Id());
    EXPECT_EQ(loaded->Deposit()->Number(), "100-200-1");
    EXPECT_EQ(kindsOf({loaded}), std::vector<std::string>{"2/1"});
    EXPECT_EQ(loaded->DurationSize(), 4000000000u);
    EXPECT_EQ(loaded->stringOfDurationType(), "Weekly");
    // The `toString` text "Statement" is not a lookup sign, so nothing is found.
    EXPECT_EQ(OMPeriodicRepository::Current()->getBySign("Statement"), nullptr);
}

TEST_F(PeriodicTest, SelectReplacesTheRequestsOfTheDepositThatAsked) {
    auto deposit = storedDeposit();
    auto other = storedDeposit("0201-4455667-2");
    auto repository = OMPeriodicRepository::Current();
    auto stale = std::make_shared<OMPeriodic>();
    stale->setDeposit(deposit);
    auto kept = std::make_shared<OMPeriodic>();
    kept->setDeposit(other);
    repository->add(stale);
    repository->add(kept);

    // The scripted bank answer lists two requests for this deposit.
    auto page = run(deposit, "periodic-select");
    ASSERT_EQ(page->completed.size(), 1u);
    EXPECT_EQ(page->completed[0]->ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(page->completed[0]->Verb(), "periodic-select");
    // The bank's statement report, monthly, and its weekly balance report.
    EXPECT_EQ(kindsOf(periodicsIn(page->completed[0]->ChangedItems())), (std::vector<std::string>{"2/2", "1/1"}));
    EXPECT_EQ(idsOf(page->completed[0]->ChangedItems()), idsOf(deposit->Periodics()));
    // The asking deposit's old request is gone, while the request of the other deposit stays. The
    // row count is 2 new rows plus 1 kept row, giving 3.
    EXPECT_EQ(repository->getById(stale->Id()), nullptr);
    EXPECT_EQ(idsOf(other->Periodics()), std::vector<int32_t>{kept->Id()});
    EXPECT_EQ(rows(), "3");

    // Repeating the select replaces the rows rather than adding more, so the count stays at 3.
    run(deposit, "periodic-select");
    EXPECT_EQ(rows(), "3");
    const auto ids = idsOf(deposit->Periodics());
    OMRepository::freeCurrentRepositories();
    auto reloaded = OMDepositRepository::Current()->getBySign(kHistoryDeposit);
    EXPECT_EQ(idsOf(reloaded->Periodics()), ids);
    // The "Periodics" key exposes the same two requests as an array.
    EXPECT_EQ(reloaded->valueForKey("Periodics").array().size(), 2u);
}

TEST_F(PeriodicTest, ARequestForAnUnknownDepositNumberBelongsToTheDepositThatAsked) {
    auto deposit = storedDeposit();
    // The answer names a deposit number that is not stored. The request is attached to the deposit
    // that asked, with its Id in the `depositid` column.
    dispatcher_.setAnswer("pl", [](sim::CommandContext&) {
        DOPeriodicRequests answer;
        answer.setSuccess(true);
        auto element = std::make_shared<DOPeriodicRequest>();
        element->setDepositNumber("0999-0000000-9");
        element->setRequestType("BILL_SERVICE");
        element->setDurationType("DAILY");
        answer.setPeriodicRequestsDto({element});
        return sim::Dispatcher::answerWith(answer);
    });
    run(deposit, "periodic-select");
    EXPECT_EQ(kindsOf(deposit->Periodics()), std::vector<std::string>{"2/0"});
    EXPECT_EQ(peek().scalar("SELECT depositid FROM periodics"), std::to_string(deposit->Id()));
    // So the next answer clears it.
    run(deposit, "periodic-select");
    // Because the request belongs to this deposit, the second select replaces it, leaving one row.
    EXPECT_EQ(rows(), "1");
}

TEST_F(PeriodicTest, DeleteRemovesTheRequestAfterYesAndKeepsItOnARefusal) {
    auto deposit = storedDeposit();
    run(deposit, "periodic-select");
    auto listed = deposit->Periodics();
    ASSERT_EQ(listed.size(), 2u);
    auto watcher = std::make_shared<RecordingChangeHandler>();
    OMPeriodicRepository::Current()->includeChangeEventHandler(watcher);

    // The first PSCA command is refused by the server. The failure carries the verb, both requests
    // remain, and the repository's watcher hears nothing.
    dispatcher_.scriptFault(sim::Fault::serverError("periodic_notFound", "PSCA"));
    auto refused = run(deposit, "periodic-delete", {{"Periodic", kv::Value(listed[0])}});
    ASSERT_EQ(refused->failed.size(), 1u);
    EXPECT_EQ(refused->failed[0]->Verb(), "periodic-delete");
    EXPECT_EQ(deposit->Periodics().size(), 2u);
    EXPECT_TRUE(watcher->heard.empty());

    // Here the cancel is accepted. The Removed notice carries no items.
    auto page = run(deposit, "periodic-delete", {{"Periodic", kv::Value(listed[0])}});
    ASSERT_EQ(page->completed.size(), 1u);
    EXPECT_EQ(page->completed[0]->ChangeType(), DTChangeTypeRemoved);
    EXPECT_TRUE(page->completed[0]->ChangedItems().empty());
    ASSERT_EQ(commandsWith("PSCA").size(), 2u);
    // `listed[0]` is the monthly statement report (2/2), so the second PSCA command carries 30 and
    // the deposit number.
    EXPECT_NE(commandsWith("PSCA")[1].command.find("PSCA 30 0201-4455667-1"), std::string::npos);
    EXPECT_EQ(idsOf(deposit->Periodics()), std::vector<int32_t>{listed[1]->Id()});
    EXPECT_EQ(rows(), "1");
    // The repository-level watcher hears exactly one completed removal.
    ASSERT_EQ(watcher->completions(), 1u);
    EXPECT_EQ(watcher->last().completed->ChangeType(), DTChangeTypeRemoved);

    // The bank no longer lists it either.
    run(deposit, "periodic-select");
    EXPECT_EQ(kindsOf(deposit->Periodics()), std::vector<std::string>{"1/1"});
}

TEST_F(PeriodicTest, DeleteWithoutItsRequestRaisesBeforeAnythingChanges) {
    auto deposit = storedDeposit();
    auto handler = std::make_shared<RecordingChangeHandler>();
    // The cases are: no argument, a string in place of a request, and a deposit object in place of
    // a request. Each is refused by throwing from `changeWithVerb` itself, before any command is
    // sent.
    for (const kv::Dictionary& args : {kv::Dictionary{}, kv::Dictionary{{"Periodic", "Balance"}},
                                       kv::Dictionary{{"Periodic", kv::Value(deposit)}}}) {
        try {
            deposit->changeWithVerb("periodic-delete", args, handler);
            ADD_FAILURE() << "no error";
        } catch (const kv::Exception& e) {
            EXPECT_EQ(e.name(), "ArgumentException");
        }
        // The throw leaves no change marked as in progress.
        EXPECT_FALSE(deposit->isChangeInProgress());
    }
    ASSERT_TRUE(settle());
    EXPECT_TRUE(commands().empty());
    // Not registered: the deposit's next work reaches only its own handler.
    auto page = run(deposit, "balance");
    EXPECT_EQ(page->completed.size(), 1u);
    EXPECT_TRUE(handler->heard.empty());
}

TEST_F(PeriodicTest, TheAddFormStoresOnlyWhatTheBankAccepts) {
    auto deposit = storedDeposit("0201-4455667-2");
    auto form = std::make_shared<AddPeriodicForm>();
    auto periodic = std::make_shared<OMPeriodic>();
    // A weekly balance report: kind 1 and period 1.
    periodic->setPeriodicType(OMPeriodic::periodicTypeFromString("PeriodicalBalance"));
    periodic->setDurationType(OMPeriodic::durationTypeFromString("Weekly"));
    periodic->setDeposit(deposit);
    periodic->setDurationSize(1);
    form->proceedWithPeriodic(periodic);
    ASSERT_TRUE(runUntil([&] { return form->shown.size() == 1; }));
    EXPECT_EQ(form->shown[0], "MsgBox.Periodic.Success");
    // The form stored the request only after the bank's success answer.
    EXPECT_TRUE(periodic->isPersisted());

    // The fault refuses the next "sp" command, which is the statement report sent below.
    dispatcher_.scriptFault(sim::Fault::serverError("periodic_refused", "sp"));
    auto refused = std::make_shared<OMPeriodic>();
    refused->setPeriodicType(OMPeriodic::periodicTypeFromString("PeriodicalStatement"));
    refused->setDeposit(deposit);
    form->proceedWithPeriodic(refused);
    ASSERT_TRUE(runUntil([&] { return form->shown.size() == 2; }));
    EXPECT_EQ(form->shown[1], "MsgBox.Periodic.Failure");
    EXPECT_FALSE(refused->isPersisted());
    // The refused request was never stored, so the table still holds one row.
    EXPECT_EQ(rows(), "1");

    // The bank lists the accepted request after its daily balance report, as
    // it was ordered: a weekly balance report.
    run(deposit, "periodic-select");
    // The bank lists its own daily balance report (1/0) before the one just added (1/1).
    EXPECT_EQ(kindsOf(deposit->Periodics()), (std::vector<std::string>{"1/0", "1/1"}));
}

}  // namespace
}  // namespace kvtest
