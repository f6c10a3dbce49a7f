/*
 * Tests of the branch repository. Each test drives OMBranchInfoRepository::Current() with a verb
 * and waits on a RecordingChangeHandler for the change event. It then checks the event's items,
 * the branchinfos rows read through peek(), and the commands recorded under "A". answerWith
 * replaces the simulated bank's answer so a test controls exactly which branches come back;
 * without it, the first test shows the answer holds the six kDemoCodes. A verb must finish
 * (waitFor) before rows are read, and freeCurrent drops the in-memory repository so the next
 * Current() loads from the table.
 */
#include <sqlite3.h>

#include "j2c/DataObjects/DOBranches.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// The codes of the unscripted answer, in answer order; update appends in that order, so this is
// also the row order of branchinfos by _id.
const std::vector<std::string> kDemoCodes = {"101", "102", "103", "201", "301", "401"};

// One branch the scripted answer returns. The code is numeric because DOBranch::setCode takes a
// number, while the repository's Code() is text, so 42 reads back as "42".
struct Branch {
    int16_t code;
    std::string name;
};

// Change events carry generic kv::ObjectPtr items; each is cast to OMBranchInfo unchecked, so this
// is only for lists known to hold branches.
std::vector<std::string> codesOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(std::static_pointer_cast<OMBranchInfo>(i)->Code());
    return out;
}

// Overload for the repository's typed lists, such as items() and the result of findForKeyword.
std::vector<std::string> codesOf(const std::vector<OMBranchInfoPtr>& items) {
    std::vector<std::string> out;
    for (const auto& b : items) out.push_back(b->Code());
    return out;
}

class BranchesTest : public ObjectModelFixture {
protected:
    // A timed-out wait is recorded as a test failure, but the handler is still returned, so
    // callers that read last() assert on completions first.
    std::shared_ptr<RecordingChangeHandler> ask(const std::string& verb, kv::Dictionary args = {}) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMBranchInfoRepository::Current()->changeWithVerb(verb, args, handler);
        EXPECT_TRUE(waitFor(handler));
        return handler;
    }
    // The bank answers the branch words with these branches, whatever is asked.
    void answerWith(std::vector<Branch> branches) {
        // The lambda copies the vector, so the answer stays valid after this call returns. Address
        // and phone are built from the code, e.g. 42 gives "Street 42" and "021-55542"; the fax is
        // empty.
        dispatcher_.setAnswer("A", 1, [branches](sim::CommandContext&) {
            DOBranches answer;
            answer.setSuccess(true);
            std::vector<std::shared_ptr<DOBranch>> list;
            for (const auto& b : branches) {
                auto o = std::make_shared<DOBranch>();
                o->setCode(b.code);
                o->setName(kv::Value(b.name));
                o->setAddress(kv::Value("Street " + std::to_string(b.code)));
                o->setPhoneNumber(kv::Value("021-555" + std::to_string(b.code)));
                o->setFaxNumber(kv::Value(""));
                list.push_back(o);
            }
            answer.setBranches(list);
            return sim::Dispatcher::answerWith(answer);
        });
    }
    // Reads the table directly, around the repository's cache, in insertion order (_id), with
    // every code as text.
    std::vector<std::string> storedCodes() const {
        std::vector<std::string> out;
        for (const auto& row : peek().rows("SELECT code FROM branchinfos ORDER BY _id")) out.push_back(row[0]);
        return out;
    }
};

TEST_F(BranchesTest, UpdateStoresTheNewBranchesAndListsOnlyThose) {
    auto first = ask("update");
    ASSERT_EQ(first->completions(), 1u);
    EXPECT_EQ(first->last().completed->ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(first->last().completed->Verb(), "");
    EXPECT_EQ(codesOf(first->last().completed->ChangedItems()), kDemoCodes);
    EXPECT_EQ(storedCodes(), kDemoCodes);
    // leadItem is the first branch in list order, here code 101.
    auto central = OMBranchInfoRepository::Current()->leadItem();
    EXPECT_EQ(central->Name(), "شعبه مرکزی");
    EXPECT_EQ(central->TelNumber(), "021-88901234");
    EXPECT_EQ(central->FaxNumber(), "021-88901235");
    // The update sends "all" as the fourth word of its command.
    EXPECT_EQ(commandsWith("A").back().words[3], "all");

    // Every branch known: nothing new.
    auto second = ask("update");
    // A second update still reports DTChangeTypeAdded, but with no items, and the table is
    // unchanged: known codes are not inserted again.
    EXPECT_EQ(second->last().completed->ChangeType(), DTChangeTypeAdded);
    EXPECT_TRUE(second->last().completed->ChangedItems().empty());
    EXPECT_EQ(storedCodes(), kDemoCodes);

    // They read back after a restart.
    OMBranchInfoRepository::freeCurrent();
    // After freeCurrent, Current() builds a fresh repository loaded from branchinfos, so the same
    // six codes in _id order show that the list survives through the table.
    EXPECT_EQ(codesOf(OMBranchInfoRepository::Current()->items()), kDemoCodes);
    EXPECT_EQ(OMBranchInfoRepository::Current()->lastItem()->Name(), "Tabriz Imam branch");
}

TEST_F(BranchesTest, UpdateLeavesAKnownBranchAsStoredAndStoresARepeatedNewCodeOnce) {
    answerWith({{42, "Old name"}});
    ask("update");
    // Code 42 comes back renamed, and code 7 appears twice in the same answer.
    answerWith({{42, "New name"}, {7, "Seven"}, {7, "Seven again"}});
    auto handler = ask("update");
    // Only 7 counts as new, and once; 42 is known, so it is neither reported nor rewritten.
    EXPECT_EQ(codesOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"7"}));
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"42", "7"}));
    EXPECT_EQ(OMBranchInfoRepository::Current()->getBySign("42")->Name(), "Old name");
    // Of the two entries for 7, the first one's name is the one kept.
    EXPECT_EQ(OMBranchInfoRepository::Current()->getBySign("7")->Name(), "Seven");
    // The table too keeps the first name stored for 42.
    EXPECT_EQ(peek().scalar("SELECT name FROM branchinfos WHERE code = '42'"), "Old name");
}

TEST_F(BranchesTest, SearchListsEveryBranchFoundAndStoresTheUnknownOnes) {
    answerWith({{42, "Known"}});
    ask("update");
    answerWith({{42, "Known"}, {9, "Nine"}, {9, "Nine"}});
    auto handler = ask("search", {{"Keyword", kv::Value("Ni ne")}});
    ASSERT_EQ(handler->completions(), 1u);
    // A search reports DTChangeTypeChanged with every branch of the answer, duplicates included:
    // 42, 9, 9.
    EXPECT_EQ(handler->last().completed->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(handler->last().completed->Verb(), "");
    const auto items = handler->last().completed->ChangedItems();
    EXPECT_EQ(codesOf(items), (std::vector<std::string>{"42", "9", "9"}));
    // Both entries for 9 resolve to one object, and 42 resolves to the instance already stored.
    EXPECT_EQ(items[1], items[2]);
    EXPECT_EQ(items[0], OMBranchInfoRepository::Current()->getBySign("42"));
    // Only the unknown code 9 is stored, and once.
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"42", "9"}));
    // The keyword travels escaped, as one word.
    EXPECT_EQ(commandsWith("A").back().words.size(), 5u);
}

TEST_F(BranchesTest, SearchAgainstTheBankFindsByNameOrAddress) {
    // Unscripted, the simulated bank answers the keyword "tabriz" with 401 alone, and only that
    // found branch is stored.
    auto handler = ask("search", {{"Keyword", kv::Value("tabriz")}});
    EXPECT_EQ(codesOf(handler->last().completed->ChangedItems()), (std::vector<std::string>{"401"}));
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"401"}));
}

TEST_F(BranchesTest, FindForKeywordSearchesEveryStoredFieldInLowerCase) {
    // findForKeyword works over the stored branches only. It matches case-insensitively against
    // code, name, address, telephone and fax. A branch that matches in two fields is listed once,
    // in list order.
    ask("update");
    auto branches = OMBranchInfoRepository::Current();
    struct Case {
        const char* keyword;
        std::vector<std::string> codes;
    };
    const Case cases[] = {
        {"Tabriz", {"401"}},            // the start of a name
        {"TABRIZ IMAM", {"401"}},       // capitals against small letters, name and address both match: listed once
        {"تجریش", {"103"}},             // Persian, inside the name and the address
        {"021-887", {"102"}},           // telephone and fax
        {"10", {"101", "102", "103"}},  // the code, and in list order
        {"031-32223345", {"201"}},      // the fax number alone
        {"nowhere", {}},
    };
    // The keyword is streamed into the failure message to name the failing case. Only the update
    // above reached the server.
    for (const auto& c : cases) EXPECT_EQ(codesOf(branches->findForKeyword(c.keyword)), c.codes) << c.keyword;
    // Nothing was asked of the server.
    EXPECT_EQ(commandsWith("A").size(), 1u);
}

TEST_F(BranchesTest, GetBySignFindsANameOrACode) {
    // Branch 42 is named "101" and branch 101 is named "Central", so the sign "101" matches one
    // branch's name and another's code.
    answerWith({{42, "101"}, {101, "Central"}});
    ask("update");
    auto branches = OMBranchInfoRepository::Current();
    EXPECT_EQ(branches->getBySign("Central")->Code(), "101");
    EXPECT_EQ(branches->getBySign("42")->Code(), "42");
    // A name equal to another branch's code: the first branch in list order wins.
    EXPECT_EQ(branches->getBySign("101")->Code(), "42");
    // No match gives a null pointer.
    EXPECT_FALSE(branches->getBySign("none"));
}

TEST_F(BranchesTest, AnUnknownVerbRaisesAndQueuesNothing) {
    auto handler = std::make_shared<RecordingChangeHandler>();
    auto branches = OMBranchInfoRepository::Current();
    try {
        // The unknown verb throws synchronously, before any state changes: nothing is in progress,
        // the handler is not kept and nothing is queued on the session.
        branches->changeWithVerb("refresh", {}, handler);
        FAIL() << "no error raised";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "ArgumentException");
        EXPECT_EQ(e.reason(), "Unknown Verb");
    }
    EXPECT_FALSE(branches->isChangeInProgress());
    EXPECT_EQ(branches->changeEventHandlerCount(), 0u);
    EXPECT_EQ(session()->queueCount(), 0u);
}

TEST_F(BranchesTest, AFailedInsertEndsTheMergeWithAFailureAndKeepsWhatWasStored) {
    answerWith({{1, "One"}, {2, "Two"}, {3, "Three"}});
    auto handler = std::make_shared<RecordingChangeHandler>();
    // The merge runs after this call returns, so a trigger created now is in place for its
    // inserts.
    OMBranchInfoRepository::Current()->changeWithVerb("update", {}, handler);
    // The third insert is refused by the table.
    sqlite3* db = nullptr;
    // A second connection to the same database file installs a trigger that aborts only the insert
    // of code 3; it is closed again before the wait.
    ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON branchinfos WHEN NEW.code = '3' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    ASSERT_TRUE(waitFor(handler));
    ASSERT_EQ(handler->failures(), 1u);
    // The failure names AddEntity with ChangeType Unspecified. Rows 1 and 2 stay, so earlier
    // inserts of the merge are not undone, and the repository leaves its in-progress state.
    EXPECT_EQ(handler->last().failed->Exception()->name(), "AddEntity");
    EXPECT_EQ(handler->last().failed->Exception()->reason(), "repository insert failure");
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(storedCodes(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(OMBranchInfoRepository::Current()->isChangeInProgress());
}

}  // namespace
}  // namespace kvtest
