/*
 * Checks that a payment-catalogue download stores the bank's tree of groups, profiles and elements
 * in three tables and tells listeners of it. The catalogue is expected to arrive as one change
 * notice per group in depth-first order, then one final notice with no items. `treeOf` turns the
 * in-memory tree into a string so a test can compare it before and after `freeCurrentRepositories`
 * forces a reload from the tables. `download` starts a change on the service repository and waits
 * for the notices, and `answerWith` scripts the answer. The tests cover unreadable answers, a
 * listener that throws, an empty answer, missing lists, an orphaned group and an overlapping
 * download.
 */
#include "j2c/DataObjects/DOInputParameters.h"
#include "j2c/DataObjects/DOPaymentServices.h"
#include "src/Core/ObjectModel/OMPaymentElementRepository.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

// The demo bank's catalogue in depth-first order.
const std::vector<std::string> kGroups = {"1", "11", "111", "112", "12", "2", "21", "3"};
// The profile codes in the order their groups are walked, which is also the expected `_id` order
// of `paymentprofiles`.
const std::vector<std::string> kProfiles = {"1111", "1112", "1121", "1201", "1202", "2001", "2101", "3001"};

// The whole tree as the screens walk it, from RootServices down.
std::string treeOf(const std::vector<OMPaymentServicePtr>& groups) {
    // The output nests each group's profiles and then its child groups inside the group's own
    // brackets. Two trees give equal strings only if they match in shape, names, fixed amounts,
    // element sizes and input styles. Typed element values are left out.
    std::string out;
    for (const auto& g : groups) {
        out += "G(" + g->ServerSideId() + "," + g->EnglishName() + "," + g->PersianName() + ")[";
        for (const auto& p : g->PaymentProfiles()) {
            out += "P(" + p->ServerSideId() + "," + p->EnglishName() + "," + p->PersianDescription() + "," +
                   p->FixedAmount().toString() + ")[";
            for (const auto& e : p->PaymentElements()) {
                out += "E(" + e->ServerSideId() + "," + e->PersianName() + "," + std::to_string(e->ValueMinSize()) +
                       "-" + std::to_string(e->ValueMaxSize()) + "," + e->InputStyle() + ")";
            }
            out += "]";
        }
        // The recursion sits inside the parent's brackets, so a group that loads as a root instead
        // of a child changes the string.
        out += treeOf(g->Children()) + "]";
    }
    return out;
}

// This goes through `Current()`, so after `freeCurrentRepositories` it walks a tree freshly loaded
// from the tables.
std::string storedTree() { return treeOf(OMPaymentServiceRepository::Current()->RootServices()); }

class PaymentCatalogueTest : public ObjectModelFixture {
protected:
    // The verb and arguments passed are arbitrary: the final notice's verb is checked to be ""
    // whatever is sent. The default of one notice suits answers that end in a single failure or
    // completion.
    std::shared_ptr<RecordingChangeHandler> download(size_t notices = 1) {
        auto handler = std::make_shared<RecordingChangeHandler>();
        OMPaymentServiceRepository::Current()->changeWithVerb("whatever", {{"x", 1}}, handler);
        // `settle()` is checked after the count so that no work is still pending when the handler
        // is returned.
        EXPECT_TRUE(runUntil([&] { return handler->heard.size() >= notices && settle(); }));
        return handler;
    }
    // Reads the first column of each row straight from the database through `peek()`, bypassing
    // the repositories.
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> out;
        for (const auto& row : peek().rows(sql)) out.push_back(row[0]);
        return out;
    }
    void answerWith(std::vector<std::shared_ptr<DOPaymentService>> groups) {
        // Replaces the scripted PAYMENTSERVICES answer. The lambda captures `groups` by value, so
        // the answer stays valid after this call returns.
        dispatcher_.setAnswer("PAYMENTSERVICES", 0, [groups](sim::CommandContext&) {
            DOPaymentServices answer;
            answer.setSuccess(true);
            answer.setPaymentServices(groups);
            return sim::Dispatcher::answerWith(answer);
        });
    }
};

TEST_F(PaymentCatalogueTest, TheDownloadStoresTheTreeDepthFirstAndTellsEachGroupThenTheEnd) {
    // 8 groups plus the closing notice gives 9 notices.
    auto handler = download(kGroups.size() + 1);
    ASSERT_EQ(handler->heard.size(), kGroups.size() + 1);
    for (size_t i = 0; i < kGroups.size(); ++i) {
        const auto& event = handler->heard[i].completed;
        ASSERT_TRUE(event);
        EXPECT_EQ(event->ChangeType(), DTChangeTypeAdded);
        ASSERT_EQ(event->ChangedItems().size(), 1u);
        // Notice i carries group `kGroups[i]`, so the notices follow the same depth-first order as
        // the rows.
        EXPECT_EQ(std::static_pointer_cast<OMPaymentService>(event->ChangedItems()[0])->ServerSideId(), kGroups[i]);
    }
    const auto& last = handler->last().completed;
    ASSERT_TRUE(last);
    EXPECT_EQ(last->ChangeType(), DTChangeTypeAdded);
    // The final notice has an empty verb even though `download` sent "whatever".
    EXPECT_EQ(last->Verb(), "");
    EXPECT_TRUE(last->ChangedItems().empty());

    EXPECT_EQ(column("SELECT serversideid FROM paymentservices ORDER BY _id"), kGroups);
    EXPECT_EQ(column("SELECT serversideid FROM paymentprofiles ORDER BY _id"), kProfiles);
    // Each row points at a row stored before it.
    EXPECT_EQ(column("SELECT COUNT(*) FROM paymentservices c WHERE parentid <> -1 AND NOT EXISTS "
                     "(SELECT 1 FROM paymentservices p WHERE p._id = c.parentid AND p._id < c._id)"),
              std::vector<std::string>{"0"});
    // Follows the `parentid` column back to the parent row: group 111's parent is 11.
    EXPECT_EQ(column("SELECT p.serversideid FROM paymentservices c JOIN paymentservices p ON p._id = c.parentid "
                     "WHERE c.serversideid = '111'"),
              std::vector<std::string>{"11"});
    // Each element points at its own profile, stored in the tree's order.
    EXPECT_EQ(column("SELECT p.serversideid || ':' || e.serversideid FROM paymentelements e "
                     "LEFT JOIN paymentprofiles p ON p._id = e.paymentprofileid ORDER BY e._id"),
              (std::vector<std::string>{"1112:MobileNo", "1112:Amount", "1121:MobileNo", "1121:Amount", "2001:Amount",
                                        "2101:Amount", "2101:Note", "3001:PolicyNo", "3001:Amount"}));

    // Only groups without a parent are roots, so the roots are 1, 2 and 3.
    auto groups = OMPaymentServiceRepository::Current();
    std::vector<std::string> roots;
    for (const auto& g : groups->RootServices()) roots.push_back(g->ServerSideId());
    EXPECT_EQ(roots, (std::vector<std::string>{"1", "2", "3"}));
    // A group of a download has its parent but no parent id until a reload.
    auto mci = groups->getBySign("MCI");
    ASSERT_TRUE(mci);
    // MCI is group 111, and its `PaymentService()` is its parent object, group 11.
    EXPECT_EQ(mci->PaymentService()->ServerSideId(), "11");
    EXPECT_EQ(mci->ParentServiceId(), -1);
    // Profiles are looked up by their English name. This one has a fixed amount of 100000.
    auto fixed = OMPaymentProfileRepository::Current()->getBySign("100,000 rial top-up");
    ASSERT_TRUE(fixed);
    EXPECT_TRUE(fixed->isFixedAmount());
    EXPECT_EQ(fixed->FixedAmount(), kv::Decimal(100000));
    // The second profile of group 111 is 1112, which has no fixed amount.
    auto free = mci->PaymentProfiles()[1];
    EXPECT_EQ(free->ServerSideId(), "1112");
    EXPECT_FALSE(free->isFixedAmount());
    // A profile that is not fixed-amount reports the extender's default decimal, not zero.
    EXPECT_EQ(free->FixedAmount(), DecimalExtender::defaulValue());
    ASSERT_EQ(free->PaymentElements().size(), 2u);
    EXPECT_EQ(free->PaymentElements()[1]->ServerSideId(), "Amount");
    EXPECT_EQ(free->PaymentElements()[1]->ValueMinSize(), 4);
    EXPECT_EQ(free->PaymentElements()[1]->ValueMaxSize(), 12);
    // This value is set in memory only. The reload at the end of the test expects an empty value
    // to read back.
    free->PaymentElements()[0]->setValue("09121234567");

    // Each value keeps the kind the catalogue gives it: the food vow's
    // intention is text, its amount digits.
    auto vow = OMPaymentProfileRepository::Current()->getBySign("Food vow");
    ASSERT_TRUE(vow);
    ASSERT_EQ(vow->PaymentElements().size(), 2u);
    // The same profile holds one NUMERIC element and one TEXT element, and `isText` follows the
    // style.
    EXPECT_EQ(vow->PaymentElements()[0]->InputStyle(), "NUMERIC");
    EXPECT_FALSE(vow->PaymentElements()[0]->isText());
    EXPECT_EQ(vow->PaymentElements()[1]->InputStyle(), "TEXT");
    EXPECT_TRUE(vow->PaymentElements()[1]->isText());

    // The same tree after a restart, kinds included; typed values are not kept.
    const std::string before = storedTree();
    EXPECT_NE(before.find("P(2101,Food vow"), std::string::npos);
    // Element Note, with a size range of 0 to 40 and style TEXT, written in `treeOf`'s format.
    EXPECT_NE(before.find("E(Note,\u0646\u06cc\u062a,0-40,TEXT)"), std::string::npos) << before;
    // Drops the cached repositories, so the next `Current()` rebuilds everything from the tables.
    OMRepository::freeCurrentRepositories();
    EXPECT_EQ(storedTree(), before);
    auto reloaded = OMPaymentServiceRepository::Current()->getBySign("MCI");
    // After a reload the parent id is filled in, and it equals the Id of the parent group object.
    EXPECT_EQ(reloaded->ParentServiceId(), reloaded->PaymentService()->Id());
    EXPECT_EQ(OMPaymentProfileRepository::Current()->getBySign("Top-up of your choice")->PaymentElements()[0]->Value(),
              "");
}

// The style list is joined with commas and empty entries are dropped, as in `{"", "TEXT"}` giving
// "TEXT". An element is text only when one entry is exactly "TEXT", so "TEXTAREA" does not count.
TEST_F(PaymentCatalogueTest, AnElementIsTextWhenOneOfItsKindsIsText) {
    struct Case {
        std::vector<std::string> styles;
        std::string kept;
        bool text;
    };
    for (const auto& c : {Case{{}, "", false}, Case{{"NUMERIC"}, "NUMERIC", false}, Case{{"TEXT"}, "TEXT", true},
                          Case{{"NUMERIC", "TEXT"}, "NUMERIC,TEXT", true}, Case{{"TEXTAREA"}, "TEXTAREA", false},
                          Case{{"", "TEXT"}, "TEXT", true}}) {
        DOInputParameters in;
        kv::Array list;
        for (const auto& style : c.styles) list.emplace_back(style);
        // With no styles, the input style is left unset rather than set to an empty array.
        if (!c.styles.empty()) in.setInputStyle(kv::Value(list));
        auto element = OMPaymentElement::initWithDataObject(in, nullptr);
        EXPECT_EQ(element->InputStyle(), c.kept);
        EXPECT_EQ(element->isText(), c.text) << c.kept;
    }
}

// Removing the "Mobile top-up" group, 11, leaves the rows of its children 111 and 112 in place. On
// reload, a group whose parent row is missing becomes a root and has no parent object.
TEST_F(PaymentCatalogueTest, AGroupWhoseParentRowIsGoneLoadsAsARoot) {
    download(kGroups.size() + 1);
    ASSERT_TRUE(OMPaymentServiceRepository::Current()->remove(
        OMPaymentServiceRepository::Current()->getBySign("Mobile top-up")));
    OMRepository::freeCurrentRepositories();
    auto groups = OMPaymentServiceRepository::Current();
    std::vector<std::string> roots;
    for (const auto& g : groups->RootServices()) roots.push_back(g->ServerSideId());
    // Groups 12 and 21 still load under their own parents. Only the children of the removed row
    // move to the top.
    EXPECT_EQ(roots, (std::vector<std::string>{"1", "111", "112", "2", "3"}));
    EXPECT_FALSE(groups->getBySign("MCI")->PaymentService());
}

TEST_F(PaymentCatalogueTest, AnAnswerThatCannotBeReadKeepsTheStoredCatalogue) {
    download(kGroups.size() + 1);
    const std::string before = storedTree();
    // The PAYMENTSERVICES answer comes back as a different data-object class, so it cannot be read
    // as a catalogue.
    dispatcher_.scriptFault(sim::Fault::wrongClass("DOBranches", "PAYMENTSERVICES"));
    auto handler = download();
    ASSERT_EQ(handler->heard.size(), 1u);
    ASSERT_TRUE(handler->last().failed);
    // A single failure notice follows, with an unspecified change type and an empty verb.
    EXPECT_EQ(handler->last().failed->ChangeType(), DTChangeTypeUnspecified);
    EXPECT_EQ(handler->last().failed->Verb(), "");
    EXPECT_EQ(storedTree(), before);
    EXPECT_EQ(column("SELECT serversideid FROM paymentservices ORDER BY _id"), kGroups);
    // The in-progress flag is cleared after the failure, so a later download can start.
    EXPECT_FALSE(OMPaymentServiceRepository::Current()->isChangeInProgress());
    // Reloading shows that the tables are unchanged, not just the objects in memory.
    OMRepository::freeCurrentRepositories();
    EXPECT_EQ(storedTree(), before);
}

TEST_F(PaymentCatalogueTest, AFailurePartWayKeepsTheOldCatalogueWhole) {
    download(kGroups.size() + 1);
    const std::string before = storedTree();
    // The profile `_id`s are kept to show that the old rows are not deleted and reinserted.
    const auto ids = column("SELECT _id FROM paymentprofiles ORDER BY _id");
    // A listener that raises when it hears of the third group.
    auto handler = std::make_shared<RecordingChangeHandler>();
    // `onHeard` runs for each notice. Throwing on the third group's notice aborts the download
    // part way through.
    handler->onHeard = [&] {
        if (handler->heard.size() == 3) throw kv::Exception("ScreenFault", "the third group");
    };
    OMPaymentServiceRepository::Current()->changeWithVerb("", {}, handler);
    ASSERT_TRUE(runUntil([&] { return handler->failures() == 1 && settle(); }));
    // Three group notices followed by one failure notice that carries the listener's exception.
    EXPECT_EQ(handler->heard.size(), 4u);
    EXPECT_EQ(handler->last().failed->Exception()->name(), "ScreenFault");
    // The exception's name and message are written to the log.
    EXPECT_TRUE(log_.contains("ERROR: ScreenFault the third group"));
    EXPECT_EQ(storedTree(), before);
    EXPECT_EQ(column("SELECT _id FROM paymentprofiles ORDER BY _id"), ids);
    EXPECT_EQ(column("SELECT serversideid FROM paymentservices ORDER BY _id"), kGroups);
    EXPECT_FALSE(OMPaymentServiceRepository::Current()->isChangeInProgress());
    OMRepository::freeCurrentRepositories();
    EXPECT_EQ(storedTree(), before);
}

TEST_F(PaymentCatalogueTest, AnEmptyAnswerEmptiesTheCatalogueWithOneNotice) {
    download(kGroups.size() + 1);
    // No groups at all: one completion notice, empty tables and an empty profile repository.
    answerWith({});
    auto handler = download();
    ASSERT_EQ(handler->heard.size(), 1u);
    ASSERT_TRUE(handler->last().completed);
    EXPECT_TRUE(handler->last().completed->ChangedItems().empty());
    for (const char* table : {"paymentservices", "paymentprofiles", "paymentelements"}) {
        EXPECT_EQ(column(std::string("SELECT COUNT(*) FROM ") + table), std::vector<std::string>{"0"}) << table;
    }
    EXPECT_TRUE(OMPaymentServiceRepository::Current()->RootServices().empty());
    EXPECT_EQ(OMPaymentProfileRepository::Current()->count(), 0u);
}

TEST_F(PaymentCatalogueTest, ProfilesAndGroupsWithoutListsAndLookUpsByName) {
    // Group 9 has one payment detail with no element list. Group 8 has only an id, so it has no
    // title, payments or children.
    auto group = std::make_shared<DOPaymentService>();
    group->setId(kv::Value("9"));
    group->setTitle(kv::Value("قبوض"));
    group->setForeignTitle(kv::Value("Bills"));
    auto detail = std::make_shared<DOPaymentDetail>();
    detail->setId(kv::Value("91"));
    detail->setTitle(kv::Value("گاز"));
    detail->setFixAmount(50000);
    group->setPayments({detail});
    auto bare = std::make_shared<DOPaymentService>();
    bare->setId(kv::Value("8"));
    answerWith({group, bare});
    // Two groups plus the closing notice.
    download(3);
    auto groups = OMPaymentServiceRepository::Current();
    EXPECT_EQ(groups->getBySign("قبوض")->ServerSideId(), "9");
    // Lookup by name is case-sensitive: "Bills" finds the group but "bills" finds nothing.
    EXPECT_FALSE(groups->getBySign("bills"));
    // "" finds the first group with an empty name.
    EXPECT_EQ(groups->getBySign("")->ServerSideId(), "8");
    auto profile = groups->getBySign("Bills")->PaymentProfiles();
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_TRUE(profile[0]->PaymentElements().empty());
    // The detail's fixed amount of 50000 carries through to the profile.
    EXPECT_EQ(profile[0]->FixedAmount(), kv::Decimal(50000));
    EXPECT_TRUE(groups->getBySign("")->PaymentProfiles().empty());
    EXPECT_TRUE(groups->getBySign("")->Children().empty());
}

TEST_F(PaymentCatalogueTest, ASecondDownloadWhileOneRunsIsDropped) {
    auto first = std::make_shared<RecordingChangeHandler>();
    auto second = std::make_shared<RecordingChangeHandler>();
    auto groups = OMPaymentServiceRepository::Current();
    // The second change starts while the first is still running.
    groups->changeWithVerb("", {}, first);
    groups->changeWithVerb("other", {}, second);
    ASSERT_TRUE(runUntil([&] { return first->heard.size() == kGroups.size() + 1 && settle(); }));
    // Only one PAYMENTSERVICES command goes out. The second handler hears nothing and is never
    // registered, so one handler remains.
    EXPECT_EQ(commandsWith("PAYMENTSERVICES").size(), 1u);
    EXPECT_TRUE(second->heard.empty());
    EXPECT_EQ(groups->changeEventHandlerCount(), 1u);
}

}  // namespace
}  // namespace kvtest
