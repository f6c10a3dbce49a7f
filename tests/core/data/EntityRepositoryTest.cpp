/*
 * Tests how entities and repositories send change notices to their handlers, plus the entity and
 * repository basics around them. Recorder writes each notice into a journal the test shares, and
 * can run an action inside the call, so a handler can change the handler list while a notice is
 * being sent. NoticeTest runs the same cases against an entity and against a repository through
 * Sender adapters, built fresh for each test by the parameter's factory. ItemPage shows a page
 * that leaves its entity's handlers while it is being told. The other tests cover event-argument
 * defaults, entity equality, the base operations that must be overridden, and a repository's clear
 * and free against the database that AppTest provides.
 */
#include <algorithm>
#include <functional>

#include "src/Core/Data/DTChangeEventHandler.h"
#include "tests/core/data/DataTestSupport.h"

namespace {

using kvtest::OtherRowEntity;
using kvtest::RowEntity;
using kvtest::RowRepository;

// Records what it was told into a shared journal; an action may run inside the call.
class Recorder : public DTChangeEventHandler {
public:
    // The journal is held by reference, so it must outlive the recorder; in NoticeTest it is the
    // fixture's member.
    Recorder(std::string name, std::vector<std::string>& journal) : name(std::move(name)), journal(journal) {}
    // Writes entries of the form name:completed:verb, so recorder "a" told of verb "v1" writes
    // "a:completed:v1". The action runs after the entry is written, so the journal shows the
    // notice before any change the action makes.
    void onChangeCompleted(const kv::ObjectPtr& sender, const DTChangeCompletedEventArgsPtr& args) override {
        journal.push_back(name + ":completed:" + args->Verb());
        lastSender = sender;
        if (action) action();
    }
    // Uses the same entry form with "exception" in the middle, then runs the action.
    void onChangeException(const kv::ObjectPtr& sender, const DTChangeExceptionEventArgsPtr& args) override {
        journal.push_back(name + ":exception:" + args->Verb());
        lastSender = sender;
        if (action) action();
    }
    std::string name;
    std::vector<std::string>& journal;
    // Empty by default; tests set it to include, exclude or clear handlers while a notice is still
    // being sent.
    std::function<void()> action;
    // Holds the sender of the most recent notice, which tests compare with Sender::object.
    kv::ObjectPtr lastSender;
};

// The same notice rules hold for entities and repositories; the test runs
// against both through these adapters.
struct Sender {
    // The entity or repository itself, kept so tests can compare it with the sender a handler
    // received.
    kv::ObjectPtr object;
    // Each lambda captures the shared pointer, so the object lives as long as the Sender does.
    std::function<void(const DTChangeEventHandlerPtr&)> include, exclude;
    std::function<void()> removeAll;
    // completed sends a completed notice with change type 0 and the given verb; failed sends an
    // exception notice with no exception object and that verb.
    std::function<void(const std::string&)> completed, failed;
};

// Builds a Sender over an empty RowEntity.
Sender entitySender() {
    auto e = std::make_shared<RowEntity>();
    return {e,
            [e](auto h) { e->includeChangeEventHandler(h); },
            [e](auto h) { e->excludeChangeEventHandler(h); },
            [e] { e->removeChangeEventHandlers(); },
            [e](auto v) { e->notifyChangeCompleted(DTChangeCompletedEventArgs::initWithChangeType(0, v)); },
            [e](auto v) { e->notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, v)); }};
}

// Builds the same Sender over a RowRepository named "deposits".
Sender repositorySender() {
    auto r = std::make_shared<RowRepository>("deposits");
    return {r,
            [r](auto h) { r->includeChangeEventHandler(h); },
            [r](auto h) { r->excludeChangeEventHandler(h); },
            [r] { r->removeChangeEventHandlers(); },
            [r](auto v) { r->notifyChangeCompleted(DTChangeCompletedEventArgs::initWithChangeType(0, v)); },
            [r](auto v) { r->notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, v)); }};
}

// The parameter is a factory function, so each test calls it to get a sender of its own.
class NoticeTest : public ::testing::TestWithParam<Sender (*)()> {
protected:
    Sender s = GetParam()();
    std::vector<std::string> journal;
    std::shared_ptr<Recorder> make(const std::string& name) { return std::make_shared<Recorder>(name, journal); }
};

// Including a a second time leaves it listed once: each notice reaches a then b, not a, b, a.
TEST_P(NoticeTest, HandlersAreToldOnceInInsertionOrderWithTheSender) {
    auto a = make("a"), b = make("b");
    s.include(a);
    s.include(b);
    s.include(a);
    s.completed("v1");
    s.failed("v2");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a:completed:v1", "b:completed:v1", "a:exception:v2", "b:exception:v2"}));
    // A handler receives the object that sent the notice as its sender.
    EXPECT_EQ(a->lastSender, s.object);
}

// b excludes itself while notice 1 is being sent, yet c still gets notice 1. Notice 2 then reaches
// only a and c.
TEST_P(NoticeTest, AHandlerRemovingItselfDuringANoticeLetsTheOthersBeTold) {
    auto a = make("a"), b = make("b"), c = make("c");
    s.include(a);
    s.include(b);
    s.include(c);
    // Captures by reference; s and b both live until the test ends.
    b->action = [&] { s.exclude(b); };
    s.completed("1");
    s.completed("2");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:completed:1", "b:completed:1", "c:completed:1", "a:completed:2",
                                                 "c:completed:2"}));
}

// late is included while notice 1 is being sent but hears only notice 2, so a notice goes only to
// the handlers listed when it began.
TEST_P(NoticeTest, AHandlerAddedDuringANoticeIsToldFromTheNextOne) {
    auto a = make("a"), late = make("late");
    s.include(a);
    a->action = [&] { s.include(late); };
    s.completed("1");
    s.completed("2");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:completed:1", "a:completed:2", "late:completed:2"}));
}

// gone is released before any notice and never shows in the journal. a clears the list during
// notice 1, but b still gets notice 1 from the list taken when it began, and notice 2 reaches
// nobody.
TEST_P(NoticeTest, ClearingTheListDuringANoticeStillTellsTheSnapshotAndHandlersAreNotOwned) {
    auto a = make("a"), b = make("b"), gone = make("gone");
    s.include(a);
    s.include(gone);
    s.include(b);
    gone.reset();  // the list does not keep a handler alive
    a->action = [&] { s.removeAll(); };
    s.completed("1");
    s.completed("2");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:completed:1", "b:completed:1"}));
}

// Excluding a handler that was never included, and clearing an empty list, both pass without
// error, and no notice is recorded.
TEST_P(NoticeTest, NoticesWithoutHandlersDoNothing) {
    s.exclude(make("never"));
    s.removeAll();
    s.completed("1");
    s.failed("1");
    EXPECT_TRUE(journal.empty());
}

// Runs every NoticeTest case twice, once with each factory.
INSTANTIATE_TEST_SUITE_P(EntityAndRepository, NoticeTest, ::testing::Values(&entitySender, &repositorySender));

// An item page as the account screens are: it first leaves the handlers of
// the entity it shows, while that entity is still delivering the notice, then
// acts only on the verbs it asked for.
class ItemPage : public DTChangeEventHandler, public std::enable_shared_from_this<ItemPage> {
public:
    // Holds a strong pointer to the entity it leaves on its first notice.
    ItemPage(std::shared_ptr<DTEntity> corn, std::vector<std::string> verbs)
        : corn(std::move(corn)), verbs(std::move(verbs)) {}
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr& args) override {
        react(args->Verb(), "completed");
    }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr& args) override {
        react(args->Verb(), "failed");
    }
    // The page leaves first, whatever the verb, so it hears at most one notice per include. It
    // records "how:verb" only when the verb is one of its own.
    void react(const std::string& verb, const std::string& how) {
        // shared_from_this needs the page to be owned by a shared_ptr, as the test's make_shared
        // gives.
        corn->excludeChangeEventHandler(shared_from_this());
        if (std::find(verbs.begin(), verbs.end(), verb) != verbs.end()) acted.push_back(how + ":" + verb);
    }
    std::shared_ptr<DTEntity> corn;
    std::vector<std::string> verbs;
    std::vector<std::string> acted;
};

// Both pages are told of "iban". info acts on it; statement leaves without acting because "iban"
// is not one of its verbs.
TEST(ItemPagesTest, EachPageLeavesTheEntityAndActsOnlyOnItsOwnVerbs) {
    auto deposit = std::make_shared<RowEntity>();
    auto info = std::make_shared<ItemPage>(deposit, std::vector<std::string>{"iban", "balance"});
    auto statement = std::make_shared<ItemPage>(deposit, std::vector<std::string>{"statement", "statementfiltered"});
    deposit->includeChangeEventHandler(info);
    deposit->includeChangeEventHandler(statement);
    deposit->notifyChangeCompleted(DTChangeCompletedEventArgs::initWithChangeType(1, "iban"));
    EXPECT_EQ(info->acted, std::vector<std::string>{"completed:iban"});
    EXPECT_TRUE(statement->acted.empty());
    // Both have left: the next notice reaches nobody.
    deposit->notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, "statement"));
    EXPECT_TRUE(statement->acted.empty());

    // Once included again, statement hears the "statement" failure and records "failed:statement".
    deposit->includeChangeEventHandler(statement);
    deposit->notifyChangeException(DTChangeExceptionEventArgs::initWithException(nullptr, "statement"));
    EXPECT_EQ(statement->acted, std::vector<std::string>{"failed:statement"});
}

// With only an exception, the change type is DTChangeTypeUnspecified and the verb is empty. The
// overloads take an int change type, a verb, or a verb and then a type.
TEST(EventArgsTest, DefaultsAndTheCopyOfChangedItems) {
    auto failed =
        DTChangeExceptionEventArgs::initWithException(std::make_shared<kv::Exception>("SessionExpiredOnRequest", "12"));
    EXPECT_EQ(failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(failed->Verb(), "");
    EXPECT_EQ(failed->Exception()->reason(), "12");
    EXPECT_EQ(DTChangeExceptionEventArgs::initWithException(nullptr, 2)->ChangeType(), 2);
    auto both = DTChangeExceptionEventArgs::initWithException(nullptr, "iban", 1);
    EXPECT_EQ(both->ChangeType(), 1);
    EXPECT_EQ(both->Verb(), "iban");

    auto done = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeAdded);
    EXPECT_EQ(done->Verb(), "");
    EXPECT_TRUE(done->Tag().isNone());
    done->addChangedItem(std::make_shared<RowEntity>());
    // ChangedItems returns a copy: an item added after the copy is taken leaves the copy at 1
    // while the args hold 2.
    auto copy = done->ChangedItems();
    done->addChangedItem(std::make_shared<RowEntity>());
    EXPECT_EQ(copy.size(), 1u);
    EXPECT_EQ(done->ChangedItems().size(), 2u);
}

// Two RowEntities without ids are equal, but a subclass instance and a null pointer are not.
// Setting an id marks an entity as persisted and makes it unequal to the other until the other
// gets the same id.
TEST(EntityTest, EqualityIsClassAndId) {
    auto a = std::make_shared<RowEntity>(), b = std::make_shared<RowEntity>();
    auto other = std::make_shared<OtherRowEntity>();
    EXPECT_TRUE(a->isEqual(b));
    EXPECT_FALSE(a->isEqual(other));
    EXPECT_FALSE(a->isEqual(kv::ObjectPtr()));
    EXPECT_FALSE(a->isPersisted());
    a->setId(5);
    EXPECT_TRUE(a->isPersisted());
    EXPECT_FALSE(a->isEqual(b));
    b->setId(5);
    EXPECT_TRUE(a->isEqual(b));
}

// Used directly, the base entity and repository throw InternalInconsistencyException with reason
// MustOverrideMethod from each of these operations.
TEST(EntityTest, AbstractOperationsMustBeOverridden) {
    DTEntity entity;
    DTRepository repository;
    // Fails the test if the call returns normally; if it throws, checks the name and the reason.
    auto expectMustOverride = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const kv::Exception& e) {
            EXPECT_EQ(e.name(), "InternalInconsistencyException");
            EXPECT_EQ(e.reason(), "MustOverrideMethod");
        }
    };
    expectMustOverride([&] { entity.saveChanges(); });
    expectMustOverride([&] { entity.saveChangesAvecNotifyEntityObservers(true, true); });
    expectMustOverride([&] { entity.getContentValues(); });
    expectMustOverride([&] { entity.getColumnNames(); });
    expectMustOverride([&] { (void)entity.toString(); });
    expectMustOverride([&] { (void)repository.getTableName(); });
}

// Uses AppTest's setup; the tests reach the database through DTDataContext::Current.
class RepositoryTest : public kvtest::AppTest {};

// Stores one row, then clears a repository over a table that does not exist: the delete fails and
// the item stays, so count is 1. Over "deposits" the clear empties both the list and the table and
// sends no notice.
TEST_F(RepositoryTest, ClearEmptiesTableAndListOnlyWhenTheDeleteSucceeds) {
    std::vector<std::string> journal;
    auto handler = std::make_shared<Recorder>("h", journal);
    auto stored = std::make_shared<RowEntity>(kv::Dictionary{{"number", "1"}});
    ASSERT_TRUE(DTDataContext::Current()->executeInsertOnTable("deposits", *stored));

    auto broken = std::make_shared<RowRepository>("nosuchtable");
    broken->append(stored);
    broken->clear();
    EXPECT_EQ(broken->count(), 1u);

    auto repo = std::make_shared<RowRepository>("deposits");
    repo->includeChangeEventHandler(handler);
    repo->append(stored);
    repo->clear();
    EXPECT_EQ(repo->count(), 0u);
    EXPECT_TRUE(journal.empty());
    // A select on the emptied table gives null, not an empty result.
    EXPECT_EQ(DTDataContext::Current()->executeSelectOnTable("deposits"), nullptr);
}

// free empties the items, drops every handler and resets the flag set by setBusy.
TEST_F(RepositoryTest, FreeDropsHandlersItemsAndTheBusyFlag) {
    std::vector<std::string> journal;
    auto handler = std::make_shared<Recorder>("h", journal);
    auto repo = std::make_shared<RowRepository>("deposits");
    repo->includeChangeEventHandler(handler);
    repo->append(std::make_shared<RowEntity>());
    repo->setBusy(true);
    // toArray shows the appended item before free runs.
    EXPECT_EQ(repo->toArray().size(), 1u);
    repo->free();
    EXPECT_EQ(repo->count(), 0u);
    EXPECT_EQ(repo->changeEventHandlerCount(), 0u);
    EXPECT_FALSE(repo->busy());
}

}  // namespace
