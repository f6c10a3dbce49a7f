/*
 * Tests the deposit object model against a simulated bank and a SQLite table. The repository
 * fetches the deposit list with the "acc" command, merges new numbers into memory and the
 * `deposits` table, and reports one change event. Single deposits run the "balance" and "iban"
 * verbs through the "bo" and "gi" commands. The tests also cover verifying one number, failure
 * events, busy flags, lookups and key-value access. Every test shares the fixture's dispatcher_,
 * session, database file and log_, so canned answers, scripted faults and refusing triggers must
 * be in place before the request they affect is started.
 */
#include "j2c/DataObjects/DODepositBalances.h"
#include "j2c/DataObjects/DODeposits.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CENullValues.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// The demo customer's deposits, in the bank's order.
const std::vector<std::string> kDemoDeposits = {"0201-4455667-1", "0201-4455667-2", "0201-4455667-3", "0201-8800112-1",
                                                "0201-9999000-1"};

// Uses static_pointer_cast, so every item must really be an OMDeposit. The output keeps the
// event's order, so comparing it with kDemoDeposits checks the order as well as the members.
std::vector<std::string> numbersOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(std::static_pointer_cast<OMDeposit>(i)->Number());
    return out;
}

// Builds the bank-side element that answerListWith and OMDeposit::initWithDataObject consume. In
// DataObjectMapping, group 0 or an absent group maps to the current type, and any other group maps
// to general. So the defaults here give a current IRR deposit.
std::shared_ptr<DODeposit> depositObject(const std::string& number, std::optional<int32_t> group = 0,
                                         kv::Value currency = "IRR") {
    auto o = std::make_shared<DODeposit>();
    o->setNumber(number);
    o->setGroup(group);
    o->setCurrency(std::move(currency));
    return o;
}

// Runs SQL on the database file through a connection of its own.
// Refuses to store a deposit with this number (the table write fails).
void refuseInsertOf(const std::string& number) {
    // The trigger aborts only the insert whose number matches, so other rows written in the same
    // merge still succeed. The trigger name is fixed, so a test calls this once.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON deposits WHEN NEW.number = '" + number +
            "' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
}

// Adds helpers that drive the deposit repository through the fixture's simulated bank and
// database.
class DepositTest : public ObjectModelFixture {
protected:
    // Fetches the demo customer's deposit list and answers the event.
    std::shared_ptr<RecordingChangeHandler> update() {
        // A fresh handler per call lets each fetch be checked on its own. The first test shows the
        // request sent is the plain four-word list request, whatever verb and arguments are passed
        // here.
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMDepositRepository::Current()->changeWithVerb("anything", {{"ignored", 1}}, handler);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    // The bank answers the deposit list with these elements.
    void answerListWith(std::vector<std::shared_ptr<DODeposit>> list) {
        // The lambda captures the list by value, so it stays valid after this method returns. The
        // same answer also serves the one-deposit verify in
        // AnElementWithoutANumberBecomesNoDeposit.
        dispatcher_.setAnswer("acc", sim::Arity::between(0, 1), [list](sim::CommandContext&) {
            DODeposits answer;
            answer.setSuccess(true);
            answer.setDeposits(list);
            return sim::Dispatcher::answerWith(answer);
        });
    }
    // Stores a deposit of own ownership. The object returned is the one the repository holds, so
    // later flag changes on it are seen by lookups.
    OMDepositPtr storedDeposit(const std::string& number) {
        auto d = OMDeposit::newWithNumberAndOwnership(number, AccountOwnershipOwn);
        return OMDepositRepository::Current()->addAndSaveChangesAndNotifyChanges(d, true, false);
    }
};

// A fetch adds the five demo deposits in the bank's order and stores them with their type,
// ownership and currency. A second fetch adds nothing. After free(), a fresh repository reloads
// the same five from the table.
TEST_F(DepositTest, ListIsFetchedMergedAndStoredAndComesBackAfterFree) {
    auto handler = update();
    ASSERT_EQ(handler->completions(), 1u);
    auto event = handler->last().completed;
    EXPECT_EQ(event->ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event->Verb(), "");
    EXPECT_EQ(numbersOf(event->ChangedItems()), kDemoDeposits);
    EXPECT_EQ(commandsWith("acc").size(), 1u);
    // Four words with no fourth argument is the list form; the verify test shows the one-deposit
    // form carries the number as words[3].
    EXPECT_EQ(commandsWith("acc")[0].words.size(), 4u);  // no deposit argument: the list

    auto repository = OMDepositRepository::Current();
    EXPECT_FALSE(repository->isChangeInProgress());
    auto first = repository->getBySign("0201-4455667-1");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Ownership(), AccountOwnershipOwn);
    EXPECT_EQ(first->DepositType(), DepositTypeCurrent);
    EXPECT_EQ(repository->getBySign("0201-4455667-2")->DepositType(), DepositTypeGeneral);
    EXPECT_EQ(repository->getBySign("0201-8800112-1")->Currency()->Code(), "USD");
    // Amounts stay null until the "balance" verb runs; the list answer does not fill them.
    EXPECT_TRUE(DecimalExtender::isNull(first->NetDeposited()));
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "5");
    // Ownership own is stored as 0 and the current type as 1. The currency is stored by the
    // currency repository's id, not by its code.
    EXPECT_EQ(peek().scalar(
                  "SELECT ownership || ',' || type || ',' || currencyid FROM deposits WHERE number='0201-8800112-1'"),
              "0,1," + std::to_string(OMCurrencyRepository::Current()->getBySign("USD")->Id()));

    // A second fetch knows every number: nothing new, nothing stored twice.
    auto again = update();
    EXPECT_TRUE(again->last().completed->ChangedItems().empty());
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "5");

    // free() drops the current repository, so Current() builds a new instance from the table
    // rather than returning the old object.
    repository->free();
    auto reloaded = OMDepositRepository::Current();
    EXPECT_NE(reloaded, repository);
    std::vector<std::string> numbers;
    for (auto& d : reloaded->items()) numbers.push_back(d->Number());
    EXPECT_EQ(numbers, kDemoDeposits);
    EXPECT_EQ(reloaded->getBySign("0201-8800112-1")->Currency()->Code(), "USD");
}

// The list repeats one number and includes one that is stored but flagged removed. The merge
// stores the repeat once, clears the removed flag in memory and in the table, and reports only the
// number that was truly new.
TEST_F(DepositTest, RepeatedNumberIsStoredOnceAndARemovedRowComesBackUnlisted) {
    auto removed = storedDeposit("0201-4455667-2");
    removed->setRemoved(true);
    // Saved so that the table row carries the removed flag before the fetch, not only the object.
    removed->saveChangesAvecNotifyEntityObservers(false, false);
    // toTypedArray leaves out removed deposits, so an empty result confirms the flag took effect.
    ASSERT_TRUE(OMDepositRepository::Current()->toTypedArray().empty());

    answerListWith({depositObject("0201-4455667-1"), depositObject("0201-4455667-2"), depositObject("0201-4455667-1")});
    auto handler = update();
    // The second copy of 0201-4455667-1 and the revived deposit are both absent from ChangedItems.
    EXPECT_EQ(numbersOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"0201-4455667-1"}));
    EXPECT_FALSE(removed->IsRemoved());
    EXPECT_EQ(peek().scalar("SELECT isremoved FROM deposits WHERE number='0201-4455667-2'"), "0");
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits WHERE number='0201-4455667-1'"), "1");
    // Two: the revived deposit and the single new one.
    EXPECT_EQ(OMDepositRepository::Current()->count(), 2u);
}

// Elements with no number, unset or empty, produce no deposit. A stored deposit whose name is
// empty must not be matched to them either.
TEST_F(DepositTest, AnElementWithoutANumberBecomesNoDeposit) {
    auto numberless = std::make_shared<DODeposit>();
    numberless->setGroup(0);
    // A deposit the customer named like the element's missing number.
    auto named = OMDeposit::newWithNumberAndName("0201-7", "", AccountOwnershipOtherAdded);
    ASSERT_TRUE(OMDepositRepository::Current()->add(named));
    answerListWith({numberless, depositObject(""), depositObject("0201-4455667-1")});
    auto handler = update();
    ASSERT_EQ(handler->completions(), 1u);
    EXPECT_EQ(numbersOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"0201-4455667-1"}));
    // Two rows: the named deposit stored by add and the one real element.
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "2");
    std::vector<std::string> sources;
    // getAsSource lists only own-type deposits (see LookupsPickListsAndGrouping), so the
    // other-added named deposit is excluded. The single title confirms no numberless deposit
    // slipped in.
    for (const auto& item : OMDepositRepository::Current()->getAsSource()) sources.push_back(item->Title());
    EXPECT_EQ(sources, (std::vector<std::string>{"0201-4455667-1"}));

    // Nor does the verify of a number whose answer names none.
    auto verifying = std::make_shared<RecordingChangeHandler>();
    // This verify is answered by the same list, whose first element has no number. The test
    // expects an empty event and no new row.
    OMDepositRepository::Current()->verify(OMDeposit::newWithNumberAndName("0201-8", "mine", AccountOwnershipOwnAdded),
                                           verifying);
    ASSERT_TRUE(waitFor(verifying));
    ASSERT_EQ(verifying->completions(), 1u);
    EXPECT_TRUE(verifying->last().completed->ChangedItems().empty());
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "2");
}

// Mapping from the bank element: the group picks current or general, and the currency code is
// resolved through the currency repository. A deposit built this way is own, unnamed, not
// persisted and has null amounts.
TEST_F(DepositTest, DataObjectMapping) {
    struct Case {
        std::optional<int32_t> group;
        kv::Value currency;
        int32_t type;
        std::string code;  // "" for no currency
    };
    const Case cases[] = {
        {0, "IRR", DepositTypeCurrent, "IRR"},    {std::nullopt, "USD", DepositTypeCurrent, "USD"},
        {5, "EUR", DepositTypeGeneral, "EUR"},    {2, "XYZ", DepositTypeGeneral, ""},
        {7, kv::Value(), DepositTypeGeneral, ""},
    };
    for (const auto& c : cases) {
        // A unknown code such as "XYZ" and an unset currency both map to no currency rather than
        // failing.
        auto d = OMDeposit::initWithDataObject(*depositObject("1", c.group, c.currency));
        EXPECT_EQ(d->DepositType(), c.type);
        // "" stands for no currency, since Code() cannot be called on a null currency.
        EXPECT_EQ(d->Currency() ? d->Currency()->Code() : "", c.code);
        EXPECT_EQ(d->Ownership(), AccountOwnershipOwn);
        EXPECT_EQ(d->Name(), "");
        EXPECT_FALSE(d->isPersisted());
        EXPECT_TRUE(DecimalExtender::isNull(d->Withdrawable()));
    }
    // A deposit without currency stores 0 and loads without currency; so does an unknown id.
    auto none = OMDepositRepository::Current()->add(OMDeposit::initWithDataObject(*depositObject("A", 0, "XYZ")));
    ASSERT_TRUE(none);
    EXPECT_EQ(peek().scalar("SELECT currencyid FROM deposits WHERE number='A'"), "0");
    // Raw row whose currencyid matches no currency and whose name and amounts are NULL. Loading
    // must tolerate all three.
    execute("INSERT INTO deposits (number, name, currencyid, type, iban) VALUES ('B', NULL, 999, 2, NULL)");
    OMDepositRepository::Current()->free();
    auto reloaded = OMDepositRepository::Current();
    // Only A and B: the loop above never stored its deposits.
    ASSERT_EQ(reloaded->count(), 2u);
    EXPECT_FALSE(reloaded->getBySign("A")->Currency());
    EXPECT_FALSE(reloaded->getBySign("B")->Currency());
    // A NULL name loads as an empty string, and a missing withdrawable loads as the null decimal.
    EXPECT_EQ(reloaded->getBySign("B")->Name(), "");
    EXPECT_TRUE(DecimalExtender::isNull(reloaded->getBySign("B")->Withdrawable()));
}

// verify either adds a number the bank knows, tags one already stored as FoundButNotNew, or
// reports nothing for an unknown number. Each outcome is a Changed event with an empty verb. The
// probe object itself is never persisted.
TEST_F(DepositTest, VerifyGivesItsThreeOutcomesAndNeverStoresTheProbe) {
    // The removed flag is set only in memory; the table row keeps isremoved 0. The second case
    // still finds the deposit, and verify clears the flag.
    storedDeposit("0201-4455667-1")->setRemoved(true);
    auto repository = OMDepositRepository::Current();
    struct Case {
        std::string number;
        size_t changed;
        std::string tag;
    };
    const Case cases[] = {
        {"0301-1122334-1", 1, ""},                // another customer's deposit the bank knows: new
        {"0201-4455667-1", 0, "FoundButNotNew"},  // already stored (even as removed)
        {"0999-0000000-9", 0, ""},                // the bank knows no such deposit
    };
    for (const auto& c : cases) {
        auto probe = OMDeposit::newWithNumberAndName(c.number, "Ali's", AccountOwnershipOtherAdded);
        auto handler = std::make_shared<RecordingChangeHandler>();
        repository->verify(probe, handler);
        ASSERT_TRUE(waitFor(handler)) << c.number;
        auto event = handler->last().completed;
        ASSERT_TRUE(event) << c.number;
        EXPECT_EQ(event->ChangeType(), DTChangeTypeChanged);
        EXPECT_EQ(event->Verb(), "");
        EXPECT_EQ(event->ChangedItems().size(), c.changed) << c.number;
        EXPECT_EQ(event->Tag().asText(), c.tag) << c.number;
        // The probe stays unsaved even when its number is added, so the stored deposit is a
        // separate object.
        EXPECT_FALSE(probe->isPersisted());
        EXPECT_FALSE(repository->isChangeInProgress());
    }
    auto added = repository->getBySign("0301-1122334-1");
    ASSERT_TRUE(added);
    // The new deposit takes the probe's name but is stored as own, not as the probe's other-added
    // ownership.
    EXPECT_EQ(added->Name(), "Ali's");
    EXPECT_EQ(added->Ownership(), AccountOwnershipOwn);
    EXPECT_FALSE(repository->getBySign("0201-4455667-1")->IsRemoved());
    EXPECT_EQ(peek().scalar("SELECT isremoved FROM deposits WHERE number='0201-4455667-1'"), "0");
    // The pre-stored deposit plus the one added by the first case; the unknown number stored
    // nothing.
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "2");
    // The probe's number went out as the argument of the one-deposit request.
    auto sent = commandsWith("acc");
    // One "acc" request per verify, in case order, so sent[0] belongs to the first case.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].words[3], "0301-1122334-1");
}

// "balance" sends "bo" and "iban" sends "gi". Each verb updates the deposit and its row, then
// tells only handlers registered on that deposit. The sender is the deposit, the event carries the
// verb and lists no items, and the repository's handler hears nothing.
TEST_F(DepositTest, BalanceAndIbanStoreTheRowAndTellTheDepositsHandlersOnly) {
    update();
    auto repository = OMDepositRepository::Current();
    auto repositoryHandler = std::make_shared<RecordingChangeHandler>();
    repository->includeChangeEventHandler(repositoryHandler);
    auto deposit = repository->getBySign("0201-4455667-1");
    auto handler = std::make_shared<RecordingChangeHandler>();

    deposit->changeWithVerb("balance", {}, handler);
    ASSERT_TRUE(waitFor(handler));
    deposit->changeWithVerb("iban", {}, handler);
    // The same handler is reused, so it waits for a second event rather than returning at once on
    // the first.
    ASSERT_TRUE(waitFor(handler, 2));

    ASSERT_EQ(handler->completions(), 2u);
    EXPECT_EQ(handler->heard[0].completed->Verb(), "balance");
    EXPECT_EQ(handler->heard[1].completed->Verb(), "iban");
    for (auto& h : handler->heard) {
        EXPECT_EQ(h.completed->ChangeType(), DTChangeTypeChanged);
        EXPECT_TRUE(h.completed->ChangedItems().empty());
        EXPECT_EQ(h.sender, deposit);
    }
    EXPECT_TRUE(repositoryHandler->heard.empty());
    // Values come from the simulator's default balance answer. The table keeps them as REAL, hence
    // the ".0" in the text below.
    EXPECT_EQ(deposit->NetDeposited(), kv::Decimal(185400000));
    EXPECT_EQ(deposit->Withdrawable(), kv::Decimal(183400000));
    EXPECT_EQ(deposit->IBAN(), "IR100990000002014455667001");
    EXPECT_EQ(
        peek().scalar(
            "SELECT netdeposited || ',' || withdrawable || ',' || iban FROM deposits WHERE number='0201-4455667-1'"),
        "185400000.0,183400000.0,IR100990000002014455667001");
    EXPECT_EQ(commandsWith("bo")[0].words[3], "0201-4455667-1");
}

TEST_F(DepositTest, AbsentBalanceIsStoredAsTheNoValueAmountNotZero) {
    auto deposit = storedDeposit("0201-4455667-1");
    // Overrides the one-argument "bo" answer with a balance whose net amount is absent.
    dispatcher_.setAnswer("bo", 1, [](sim::CommandContext&) {
        auto balance = std::make_shared<DODepositBalance>();
        balance->setBalance(std::nullopt);
        balance->setAvailableBalance(2500.5);
        DODepositBalances answer;
        answer.setSuccess(true);
        answer.setDepositBalances({balance});
        return sim::Dispatcher::answerWith(answer);
    });
    auto handler = std::make_shared<RecordingChangeHandler>();
    deposit->changeWithVerb("balance", {}, handler);
    ASSERT_TRUE(waitFor(handler));
    ASSERT_TRUE(handler->last().completed);
    EXPECT_TRUE(DecimalExtender::isNull(deposit->NetDeposited()));
    EXPECT_EQ(deposit->Withdrawable(), kv::Decimal::fromDouble(2500.5));
    // The absent amount is stored as this fixed value, not as 0. Loaded, it reads as the null
    // decimal, whose text is the localized requires-update string.
    EXPECT_EQ(peek().scalar("SELECT netdeposited FROM deposits"), "-4321761.0");
    EXPECT_EQ(DecimalExtender::asString(deposit->NetDeposited()),
              CELocalizedText::textForKey(kNullValueRequiresUpdate));
}

// A successful answer with an empty balance list fails with AnswerLacksElement and an unspecified
// change type. The error is logged and the busy flag is cleared.
TEST_F(DepositTest, AnswerWithoutItsElementIsAFailureEventAndLeavesTheDepositIdle) {
    auto deposit = storedDeposit("0201-4455667-1");
    dispatcher_.setAnswer("bo", 1, [](sim::CommandContext&) {
        DODepositBalances answer;
        answer.setSuccess(true);
        answer.setDepositBalances({});
        return sim::Dispatcher::answerWith(answer);
    });
    auto handler = std::make_shared<RecordingChangeHandler>();
    deposit->changeWithVerb("balance", {}, handler);
    ASSERT_TRUE(waitFor(handler));
    ASSERT_TRUE(handler->last().failed);
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(handler->last().failed->Verb(), "balance");
    EXPECT_EQ(handler->last().failed->Exception()->name(), "AnswerLacksElement");
    EXPECT_TRUE(log_.contains("ERROR: AnswerLacksElement depositBalances"));
    EXPECT_FALSE(deposit->isChangeInProgress());
}

// While a deposit is busy, a second changeWithVerb queues nothing, sends nothing and does not
// register its handler. Handlers registered by an accepted start stay registered afterwards.
TEST_F(DepositTest, SecondStartWhileBusySendsNothingAndRegistersNoHandler) {
    auto deposit = storedDeposit("0201-4455667-1");
    auto first = std::make_shared<RecordingChangeHandler>();
    auto second = std::make_shared<RecordingChangeHandler>();
    deposit->changeWithVerb("balance", {}, first);
    EXPECT_TRUE(deposit->isChangeInProgress());
    deposit->changeWithVerb("iban", {}, second);
    // One queued request shows the "iban" start was dropped, not held back.
    EXPECT_EQ(session()->queueCount(), 1u);
    ASSERT_TRUE(waitFor(first));
    // Lets any further work run before checking that no "gi" request went out.
    ASSERT_TRUE(settle());
    EXPECT_EQ(commandsWith("bo").size(), 1u);
    EXPECT_TRUE(commandsWith("gi").empty());
    EXPECT_TRUE(second->heard.empty());
    EXPECT_FALSE(deposit->isChangeInProgress());

    // Idle again: a new start is accepted, and the first handler hears it too.
    deposit->changeWithVerb("iban", {}, second);
    ASSERT_TRUE(waitFor(second));
    // The first handler is still registered from its own start, so it hears the later "iban"
    // completion too.
    EXPECT_EQ(first->heard.size(), 2u);
    EXPECT_EQ(commandsWith("gi").size(), 1u);
}

// An unknown verb throws synchronously, before the busy flag is set, a request is queued or the
// handler is registered.
TEST_F(DepositTest, UnknownVerbRaisesBeforeAnythingChanges) {
    auto deposit = storedDeposit("0201-4455667-1");
    auto handler = std::make_shared<RecordingChangeHandler>();
    try {
        deposit->changeWithVerb("balances", {}, handler);
        FAIL() << "no error";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "ArgumentException");
        EXPECT_EQ(e.reason(), "Unknown Verb");
    }
    EXPECT_FALSE(deposit->isChangeInProgress());
    EXPECT_EQ(session()->queueCount(), 0u);
    // Not registered: a later notice of the deposit does not reach it.
    deposit->notifyChangeCompleted(DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged));
    EXPECT_TRUE(handler->heard.empty());
    // And the deposit still works.
    deposit->changeWithVerb("balance", {}, handler);
    EXPECT_TRUE(waitFor(handler));
}

// A scripted server error on "gi" reaches the handler as SessionExpiredOnRequest, carrying the
// server's reason. The IBAN stays unchanged.
TEST_F(DepositTest, ServerRefusalReachesTheHandlersWithTheSessionsError) {
    auto deposit = storedDeposit("0201-4455667-1");
    dispatcher_.scriptFault(sim::Fault::serverError("deposit_notFound", "gi"));
    auto handler = std::make_shared<RecordingChangeHandler>();
    deposit->changeWithVerb("iban", {}, handler);
    ASSERT_TRUE(waitFor(handler));
    auto failed = handler->last().failed;
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(failed->Verb(), "iban");
    EXPECT_EQ(failed->Exception()->name(), "SessionExpiredOnRequest");
    EXPECT_EQ(failed->Exception()->reason(), "deposit_notFound");
    EXPECT_FALSE(deposit->isChangeInProgress());
    EXPECT_EQ(deposit->IBAN(), "");

    // The error is handed on as it came: an Ignorable one stays so.
    auto error = std::make_shared<kv::Exception>("ExchangeClientConnectionFail", "x", true);
    auto request = EXRequest::initWithDataAndVerb("", "balance");
    // Feeds a failure straight in. The event carries the same exception pointer, so flags such as
    // Ignorable (set by the constructor's third argument) pass through unchanged. The verb is
    // taken from the request.
    deposit->exchangeAvecFailure(EXExchangeTaskAvecFailure::initWithRequest(request, error));
    EXPECT_EQ(handler->last().failed->Exception(), error);
    EXPECT_TRUE(handler->last().failed->Exception()->Ignorable());
    EXPECT_EQ(handler->last().failed->Verb(), "balance");

    // The repository leaves the verb out of its events.
    auto repositoryHandler = std::make_shared<RecordingChangeHandler>();
    dispatcher_.scriptFault(sim::Fault::serverError("general_failure", "acc"));
    // Repository failures are checked the same way; their events have an empty verb.
    OMDepositRepository::Current()->changeWithVerb("", {}, repositoryHandler);
    ASSERT_TRUE(waitFor(repositoryHandler));
    ASSERT_TRUE(repositoryHandler->last().failed);
    EXPECT_EQ(repositoryHandler->last().failed->Verb(), "");
}

// An exception thrown from a handler's completion callback becomes a failure event sent to the
// handlers and is logged. The busy flag stays set during the callbacks and is cleared only after
// them. Anything stored before the throw stays stored.
TEST_F(DepositTest, ErrorInAHandlersCallbackBecomesAFailureEventAndTheFlagClearsLast) {
    auto deposit = storedDeposit("0201-4455667-1");
    auto raising = std::make_shared<RecordingChangeHandler>();
    auto other = std::make_shared<RecordingChangeHandler>();
    bool busyInCallback = false;
    raising->onHeard = [&] {
        // No lock is held here: asking and starting again must not block, and the start is dropped.
        busyInCallback = deposit->isChangeInProgress();
        // Starting again from inside the callback is dropped because the flag is still set;
        // "other" therefore never hears anything, and no "gi" request is sent.
        deposit->changeWithVerb("iban", {}, other);
        // completions() already counts the event being handled. The throw therefore happens only
        // in the first callback, not again when the resulting failure event arrives.
        if (raising->completions() == 1 && raising->failures() == 0) throw kv::Exception("ScreenFault", "boom");
    };
    deposit->changeWithVerb("balance", {}, raising);
    ASSERT_TRUE(waitFor(raising, 2));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(busyInCallback);
    EXPECT_TRUE(raising->heard[0].completed);
    ASSERT_TRUE(raising->heard[1].failed);
    EXPECT_EQ(raising->heard[1].failed->Exception()->name(), "ScreenFault");
    EXPECT_EQ(raising->heard[1].failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(raising->heard[1].failed->Verb(), "balance");
    EXPECT_TRUE(log_.contains("ERROR: ScreenFault boom"));
    EXPECT_TRUE(other->heard.empty());
    EXPECT_TRUE(commandsWith("gi").empty());
    EXPECT_FALSE(deposit->isChangeInProgress());
    // What was stored before the error stays stored.
    EXPECT_EQ(peek().scalar("SELECT netdeposited FROM deposits"), "185400000.0");
}

// With the third of five inserts refused, the merge keeps the first two and stores nothing after
// the failure. It sends a single AddEntity failure event and logs the refused number.
TEST_F(DepositTest, MergeWhoseThirdInsertFailsKeepsTheFirstTwoAndReportsAddEntity) {
    refuseInsertOf("0201-4455667-3");
    auto handler = update();
    ASSERT_EQ(handler->heard.size(), 1u);
    auto failed = handler->last().failed;
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->Exception()->name(), "AddEntity");
    EXPECT_EQ(failed->Exception()->reason(), "repository insert failure");
    EXPECT_EQ(failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_TRUE(log_.contains("ERROR: failure to add and insert item : 0201-4455667-3"));
    auto repository = OMDepositRepository::Current();
    EXPECT_FALSE(repository->isChangeInProgress());
    EXPECT_EQ(repository->count(), 2u);
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "2");
}

// Shutting the session with a repository fetch and a deposit verb both pending clears both busy
// flags at once. Draining the run loop afterwards delivers no event to anyone.
TEST_F(DepositTest, ShutWithWorkQueuedLeavesNothingBusyAndTellsNobody) {
    auto deposit = storedDeposit("0201-4455667-1");
    auto repository = OMDepositRepository::Current();
    auto handler = std::make_shared<RecordingChangeHandler>();
    repository->changeWithVerb("", {}, handler);
    deposit->changeWithVerb("balance", {}, handler);
    ASSERT_TRUE(repository->isChangeInProgress());
    ASSERT_TRUE(deposit->isChangeInProgress());
    session()->shut();
    EXPECT_FALSE(repository->isChangeInProgress());
    EXPECT_FALSE(deposit->isChangeInProgress());
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_TRUE(handler->heard.empty());
}

// add, remove and saveChanges tell the repository's handlers: Added with the item, Removed, and
// Changed. A refused insert returns nullptr, is logged and sends no event.
TEST_F(DepositTest, AddAndRemoveTellTheRepositoryAndReportTableFailures) {
    auto repository = OMDepositRepository::Current();
    auto handler = std::make_shared<RecordingChangeHandler>();
    repository->includeChangeEventHandler(handler);

    auto deposit = repository->add(OMDeposit::newWithNumberAndName("1-1", "mine", AccountOwnershipOwnAdded));
    ASSERT_TRUE(deposit);
    EXPECT_TRUE(deposit->isPersisted());
    ASSERT_TRUE(handler->last().completed);
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(handler->last().completed->ChangedItems(), (std::vector<kv::ObjectPtr>{deposit}));

    refuseInsertOf("2-2");
    EXPECT_EQ(repository->add(OMDeposit::newWithNumberAndOwnership("2-2", AccountOwnershipTarget)), nullptr);
    EXPECT_TRUE(log_.contains("ERROR: failure to add and insert item : 2-2"));
    // Still only the Added event from the first add; the refused add told nobody.
    EXPECT_EQ(handler->heard.size(), 1u);
    EXPECT_EQ(repository->count(), 1u);

    // Not stored: NO, and a failure event of type 2 without an error.
    EXPECT_FALSE(repository->remove(OMDeposit::newWithNumberAndOwnership("3-3", AccountOwnershipTarget)));
    ASSERT_TRUE(handler->last().failed);
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeRemoved);
    EXPECT_FALSE(handler->last().failed->Exception());

    // Removing a stored deposit deletes its row as well as the in-memory entry.
    EXPECT_TRUE(repository->remove(deposit));
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeRemoved);
    EXPECT_EQ(repository->count(), 0u);
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM deposits"), "0");

    // A save that changes a row tells the repository (type 1).
    auto again = repository->add(OMDeposit::newWithNumberAndOwnership("4-4", AccountOwnershipTarget));
    again->setName("renamed");
    again->saveChanges();
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(peek().scalar("SELECT name FROM deposits WHERE number='4-4'"), "renamed");
}

// Lookups match by Number only and find removed deposits, while the pick lists and typed arrays
// skip removed ones. Source lists hold own deposits, and target lists add other-added ones. Counts
// by type include removed deposits.
TEST_F(DepositTest, LookupsPickListsAndGrouping) {
    auto repository = OMDepositRepository::Current();
    auto usd = OMCurrencyRepository::Current()->getBySign("USD");
    auto irr = OMCurrencyRepository::Current()->getBySign("IRR");
    auto a = OMDeposit::newWithNumberAndName("A-1", "B-2", AccountOwnershipOwn);  // named like the next one's number
    a->setCurrency(usd);
    a->setDepositType(DepositTypeCurrent);
    auto b = OMDeposit::newWithNumberAndName("B-2", "", AccountOwnershipOwn);
    b->setCurrency(irr);
    auto c = OMDeposit::newWithNumberAndName("C-3", "theirs", AccountOwnershipOtherAdded);
    c->setDepositType(DepositTypeUnknown);
    auto d = OMDeposit::newWithNumberAndName("D-4", "", AccountOwnershipOwn);
    d->setRemoved(true);
    for (auto& x : {a, b, d}) ASSERT_TRUE(repository->add(x));

    // By Number only: a deposit named like another's number does not capture it.
    EXPECT_EQ(repository->getBySign("B-2"), b);
    EXPECT_EQ(repository->getBySign(""), nullptr);
    EXPECT_EQ(repository->getBySign("D-4"), d);  // removed ones are found
    EXPECT_EQ(repository->getById(d->Id()), d);
    // d is removed, so the typed array and leadItem consider only a and b, in insertion order.
    EXPECT_EQ(repository->toTypedArray(), (std::vector<OMDepositPtr>{a, b}));
    EXPECT_EQ(repository->leadItem(), a);

    auto titles = [](const std::vector<CETitleValuePtr>& items) {
        std::vector<std::string> out;
        for (auto& i : items) out.push_back(i->Title() + "/" + i->Label());
        return out;
    };
    // Counts distinct types among held deposits: current (a) and general (b, d) give 2; adding c's
    // unknown type gives 3.
    EXPECT_EQ(OMDepositRepository::numberOfDepositType(), 2);
    ASSERT_TRUE(repository->add(c));
    EXPECT_EQ(OMDepositRepository::numberOfDepositType(), 3);
    // Each entry's title is the number and its label is the name. c is other-added and d is
    // removed, so neither is listed.
    EXPECT_EQ(titles(repository->getAsSource()), (std::vector<std::string>{"A-1/B-2", "B-2/"}));
    EXPECT_EQ(repository->getAsSource()[0]->Value().objectAs<OMDeposit>(), a);
    EXPECT_EQ(titles(repository->getAsSourceFilteredByCurrency(irr)), (std::vector<std::string>{"B-2/"}));
    EXPECT_EQ(titles(repository->getAsTarget()), (std::vector<std::string>{"A-1/B-2", "B-2/", "C-3/theirs"}));

    EXPECT_EQ(OMDepositRepository::arrayOfDepositTypes(), (std::vector<int32_t>{1, 2, 0}));
    EXPECT_EQ(repository->countByType(DepositTypeGeneral), 2u);  // the removed one counts
    // Index counts over general deposits including the removed d: b is 0 and d is 1. Index 2 is
    // past the end and throws.
    EXPECT_EQ(repository->getByTypeAndIndex(DepositTypeGeneral, 1), d);
    EXPECT_THROW(repository->getByTypeAndIndex(DepositTypeGeneral, 2), kv::Exception);
    // Unlike countByType, this array leaves out the removed d.
    EXPECT_EQ(repository->toArrayByDepositType(DepositTypeGeneral), (std::vector<OMDepositPtr>{b}));
    for (auto [n, t] :
         std::vector<std::pair<kv::Value, int32_t>>{{1, 1}, {2, 2}, {0, 0}, {3, 0}, {-1, 0}, {kv::Value(), 0}}) {
        // Only 1 and 2 pass through. Any other number, negative numbers and an unset value all map
        // to 0.
        EXPECT_EQ(OMDepositRepository::depositTypeFromNumber(n), t) << n.toString();
    }
}

// Key-value access covers every stored property. An unsaved deposit reports Id -1, the general
// type 2 and the other-added ownership 2. An unknown key, or an unknown step in a key path, yields
// none.
TEST_F(DepositTest, EveryPropertyAnswersByName) {
    auto deposit = OMDeposit::newWithNumberAndName("0201-1", "mine", AccountOwnershipOwnAdded);
    deposit->setCurrency(OMCurrencyRepository::Current()->getBySign("IRR"));
    deposit->setIBAN("IR01");
    EXPECT_EQ(deposit->getColumnNames(),
              (std::vector<std::string>{"_id", "number", "name", "currencyid", "type", "withdrawable", "netdeposited",
                                        "updatedat", "iban", "isremoved", "ownership", "ispreferred"}));
    EXPECT_EQ(deposit->valueForKey("Id"), kv::Value(-1));
    EXPECT_EQ(deposit->valueForKey("Number"), kv::Value("0201-1"));
    EXPECT_EQ(deposit->valueForKey("Name"), kv::Value("mine"));
    EXPECT_EQ(deposit->valueForKey("Currency").objectAs<OMCurrency>(), deposit->Currency());
    EXPECT_EQ(deposit->valueForKeyPath("Currency.Code"), kv::Value("IRR"));
    EXPECT_EQ(deposit->valueForKey("DepositType"), kv::Value(2));
    EXPECT_TRUE(DecimalExtender::isNull(deposit->valueForKey("Withdrawable")));
    EXPECT_TRUE(DecimalExtender::isNull(deposit->valueForKey("NetDeposited")));
    EXPECT_EQ(deposit->valueForKey("UpdatedAt"), kv::Value(deposit->UpdatedAt()));
    EXPECT_EQ(deposit->valueForKey("IBAN"), kv::Value("IR01"));
    EXPECT_EQ(deposit->valueForKey("IsRemoved"), kv::Value(false));
    EXPECT_EQ(deposit->valueForKey("Ownership"), kv::Value(2));
    EXPECT_EQ(deposit->valueForKey("IsPreferred"), kv::Value(false));
    EXPECT_TRUE(deposit->valueForKey("Balance").isNone());
    EXPECT_TRUE(deposit->valueForKeyPath("Currency.Nothing").isNone());
    EXPECT_EQ(deposit->asString(), "0201-1");
    // Content values hold the currency's id, not the currency object, matching the currencyid
    // column.
    EXPECT_EQ(deposit->getContentValues().at("currencyid"), kv::Value(deposit->Currency()->Id()));
}

}  // namespace
}  // namespace kvtest
