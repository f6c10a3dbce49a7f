/*
 * Drives the incoming-event repository through its "update" and "filter" verbs against the
 * scripted bank dispatcher. It checks three things: what reaches the page, the words of the
 * DESTINATIONAUTOTRANSFERLIST command, and the rows of the incomingevents table. ask() starts one
 * change and spins the loop until the page has heard one more event, so a test reads
 * page_->completed or page_->failed only after its ask returns. answerWith() replaces the bank's
 * demo answer with events built from Incoming rows, and todayInPersian() gives the end date the
 * command carries for an open range.
 */
#include <cstdio>

#include "j2c/DataObjects/DODestinationAutoTransferDetails.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"
#include "tests/core/objectmodel/ScreenStandIns.h"

namespace kvtest {
namespace {

// One event of a scripted answer.
struct Incoming {
    // source and target become the event's source and destination deposit numbers; serial becomes
    // the order serial, and transactionSerial becomes the event serial that keysOf reports and
    // that the DOC- document number is built from.
    std::string source;
    std::string target;
    std::string serial;
    std::string transactionSerial;
    // Used for both the requested and the transferred amount, so every scripted event is a full,
    // successful transfer.
    double requested;
    // When empty, no transfer date is set on the answer; the repository then stores 0.0 in
    // transferredat.
    std::optional<int64_t> transferredSeconds;
};

// Maps changed items to their event serials in order; the cast is unchecked, so every item must be
// an OMIncomingEvent.
std::vector<std::string> keysOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(std::static_pointer_cast<OMIncomingEvent>(i)->EventSerial());
    return out;
}

// Year, then zero-padded month and day: year 1403, month 1, day 5 gives "14030105", the
// eight-digit form the command carries as its end date.
std::string todayInPersian() {
    const auto today = DateExtender::persianDateComponent(DateExtender::now());
    char text[16];
    std::snprintf(text, sizeof text, "%4d%.2d%.2d", today.year, today.month, today.day);
    return text;
}

class IncomingEventsTest : public ObjectModelFixture {
protected:
    // A fresh page per test, so its heard counter and recorded lists start empty.
    void SetUp() override {
        ObjectModelFixture::SetUp();
        page_ = std::make_shared<IncomingEventsPage>();
    }
    void ask(const std::string& verb, kv::Dictionary args = {}) {
        // The count taken before starting makes the wait end on this change's event, not on one
        // left from an earlier ask; a failed assert returns only from ask, so callers still check
        // the page afterwards.
        const size_t before = page_->heard();
        OMIncomingEventRepository::Current()->changeWithVerb(verb, args, page_);
        ASSERT_TRUE(runUntil([&] { return page_->heard() > before; }));
    }
    void answerWith(std::vector<Incoming> events) {
        // The answer is registered for arity 8; events is captured by value, so every later
        // matching command gets the same list until it is replaced.
        dispatcher_.setAnswer("DESTINATIONAUTOTRANSFERLIST", 8, [events](sim::CommandContext&) {
            DODestinationAutoTransferDetails answer;
            answer.setSuccess(true);
            std::vector<std::shared_ptr<DODestinationAutoTransferDetail>> list;
            for (const auto& x : events) {
                auto e = std::make_shared<DODestinationAutoTransferDetail>();
                e->setSourceDeposit(kv::Value(x.source));
                e->setDestinationDeposit(kv::Value(x.target));
                e->setSerial(kv::Value(x.serial));
                e->setTransactionSerial(kv::Value(x.transactionSerial));
                e->setSuccessful(true);
                e->setRequestedAmount(x.requested);
                e->setTransferredAmount(x.requested);
                e->setDocNumber(kv::Value("DOC-" + x.transactionSerial));
                // All scripted events share one transaction date; the tests only check that it
                // reads back date-only.
                e->setTransactionDate(kv::Date(1709251200));
                if (x.transferredSeconds) e->setTransferredDate(kv::Date(static_cast<double>(*x.transferredSeconds)));
                e->setAutoWithdrawalType(kv::Value("NORMAL"));
                list.push_back(e);
            }
            answer.setAutoTransferDetails(list);
            return sim::Dispatcher::answerWith(answer);
        });
    }
    // Returns the query's single value as text, e.g. "4" for a COUNT(*).
    std::string column(const std::string& sql) const { return peek().scalar(sql); }

    std::shared_ptr<IncomingEventsPage> page_;
};

TEST_F(IncomingEventsTest, UpdateAsksUpToTodayAndStoresTheNewEvents) {
    // With no script, the demo bank answers four events; an update with no arguments sends
    // 13800101 as the start of its range and today as the end.
    ask("update");
    const auto words = commandsWith("DESTINATIONAUTOTRANSFERLIST").back().words;  // a copy: the list is a temporary
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(words[3], "13800101");
    EXPECT_EQ(words[4], todayInPersian());

    ASSERT_EQ(page_->completed.size(), 1u);
    const auto& event = *page_->completed[0];
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    EXPECT_EQ(event.Verb(), "");
    // Update reports the new events in answer order, and the page shows exactly the same list.
    EXPECT_EQ(keysOf(event.ChangedItems()), (std::vector<std::string>{"8100-0", "8100-1", "8100-2", "8200-1"}));
    EXPECT_EQ(keysOf(page_->shown), keysOf(event.ChangedItems()));

    // The third item, 8100-2, is the demo answer's unsuccessful event: order serial 8100, try
    // count zero in memory and in its row.
    auto failed = std::static_pointer_cast<OMIncomingEvent>(event.ChangedItems()[2]);
    EXPECT_FALSE(failed->isSuccess());
    EXPECT_EQ(failed->OrderSerial(), "8100");
    EXPECT_EQ(failed->TryCount(), 0u);
    EXPECT_EQ(failed->TransactionAmount(), kv::Decimal(15000000));
    EXPECT_TRUE(failed->TransferredAt().isOnlyDate());
    // toString answers the document number.
    EXPECT_EQ(failed->toString(), failed->DocumentNumber());
    EXPECT_EQ(column("SELECT trycount FROM incomingevents WHERE eventserial = '8100-2'"), "0");

    // A second update adds nothing.
    ask("update");
    // The completed event still arrives, with an empty item list; the table and the page both stay
    // at four.
    EXPECT_TRUE(page_->completed.back()->ChangedItems().empty());
    EXPECT_EQ(column("SELECT COUNT(*) FROM incomingevents"), "4");
    EXPECT_EQ(keysOf(page_->shown).size(), 4u);
}

TEST_F(IncomingEventsTest, AnUnknownSourceIsNeverOneOfTheCustomersOwnAccounts) {
    ask("update");
    // The first item is 8100-0, whose two deposit numbers are checked below.
    auto event = std::static_pointer_cast<OMIncomingEvent>(page_->completed[0]->ChangedItems()[0]);
    // Both numbers were new: the other party's account and the customer's deposit, each stored once.
    ASSERT_TRUE(event->Source());
    EXPECT_EQ(event->Source()->Number(), "0301-1122334-1");
    // The unknown source gets the same ownership as the target deposit, stored as 1 in the
    // ownership column.
    EXPECT_EQ(event->Source()->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(event->Target()->Number(), "0201-4455667-1");
    EXPECT_EQ(event->Target()->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(column("SELECT ownership FROM deposits WHERE number = '0301-1122334-1'"), "1");
    EXPECT_EQ(column("SELECT COUNT(*) FROM deposits WHERE number = '0301-1122334-1'"), "1");
    // getAsSource must not offer the other party's account as a paying deposit.
    for (const auto& item : OMDepositRepository::Current()->getAsSource()) {
        EXPECT_NE(item->Value().objectAs<OMDeposit>()->Number(), "0301-1122334-1");
    }

    // After a restart the events point to the same deposits.
    OMRepository::freeCurrentRepositories();
    // With the repositories freed, the lead item and its deposit links are read back from the
    // stored rows.
    auto back = OMIncomingEventRepository::Current()->leadItem();
    EXPECT_EQ(back->Source()->Number(), "0301-1122334-1");
    EXPECT_EQ(back->Target()->Number(), "0201-4455667-1");
    EXPECT_TRUE(back->TransactionAt().isOnlyDate());
}

TEST_F(IncomingEventsTest, AKnownEventKeepsItsStoredValues) {
    ask("update");
    // The second answer repeats 8100-0 with amount 99 and adds 8100-7 without a transfer date.
    answerWith({{"0301-1122334-1", "0201-4455667-1", "8100", "8100-0", 99, 1709251200},
                {"0301-1122334-1", "0201-4455667-1", "8100", "8100-7", 50, std::nullopt}});
    ask("update");
    EXPECT_EQ(keysOf(page_->completed.back()->ChangedItems()), (std::vector<std::string>{"8100-7"}));
    auto kept = std::static_pointer_cast<OMIncomingEvent>(page_->completed[0]->ChangedItems()[0]);
    // The stored 8100-0 keeps 15000000 in memory and in its row; the answer's 99 is not merged in.
    EXPECT_EQ(kept->TransactionAmount(), kv::Decimal(15000000));
    EXPECT_EQ(column("SELECT transactionamount FROM incomingevents WHERE eventserial = '8100-0'"), "15000000.0");
    // An event without a transfer date stores the no-value date.
    EXPECT_EQ(column("SELECT transferredat FROM incomingevents WHERE eventserial = '8100-7'"), "0.0");
}

TEST_F(IncomingEventsTest, FilterSendsTheTargetsNumberAndListsEveryEventOfTheAnswer) {
    ask("update");
    auto target = OMDepositRepository::Current()->getBySign("0201-4455667-2");
    ASSERT_TRUE(target);
    // The arguments travel as positional words: MinDate at 3, MaxDate at 4, MaxAmount at 6 and the
    // target deposit's number at 10.
    ask("filter", {{"Target", kv::Value(target)},
                   {"MinDate", kv::Value("14021201")},
                   {"MaxDate", kv::Value("14030101")},
                   {"MaxAmount", kv::Value(kv::Decimal(6000000))}});
    const auto words = commandsWith("DESTINATIONAUTOTRANSFERLIST").back().words;  // a copy: the list is a temporary
    ASSERT_GE(words.size(), 11u);
    EXPECT_EQ(words[3], "14021201");
    EXPECT_EQ(words[4], "14030101");
    EXPECT_EQ(words[6], "6000000");
    EXPECT_EQ(words[10], "0201-4455667-2");
    const auto& event = *page_->completed.back();
    EXPECT_EQ(event.Verb(), "filter");
    EXPECT_EQ(event.ChangeType(), DTChangeTypeAdded);
    // Filter lists the events of its answer even though none of them is new, so the table still
    // holds four rows.
    EXPECT_EQ(keysOf(event.ChangedItems()), (std::vector<std::string>{"8200-1"}));
    EXPECT_EQ(keysOf(page_->shown), (std::vector<std::string>{"8200-1"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM incomingevents"), "4");

    // Stored and new events of one filtered answer are listed in answer order.
    answerWith({{"A", "B", "9", "9-1", 1, std::nullopt}, {"0301-1122334-2", "0201-4455667-2", "8200", "8200-1", 1, 0}});
    // 9-1 is unknown and gets stored, so there are five rows; 8200-1 is stored already and is
    // listed all the same. Empty arguments still send a command.
    ask("filter", {});
    EXPECT_EQ(keysOf(page_->completed.back()->ChangedItems()), (std::vector<std::string>{"9-1", "8200-1"}));
    EXPECT_EQ(column("SELECT COUNT(*) FROM incomingevents"), "5");
}

TEST_F(IncomingEventsTest, AnOpenEndOfTheDateRangeEndsToday) {
    // The demo bank's events fall due on 1402-10-11, 1402-11-12, 1402-12-11
    // and 1402-12-20.
    struct Case {
        // from and to are the words expected at positions 3 and 4; listed holds the serials the
        // filter should report.
        kv::Dictionary args;
        std::string from, to;
        std::vector<std::string> listed;
    };
    // A MinDate alone ends the range today, a MaxDate alone starts it at 13800101, and no date
    // gives both defaults.
    const std::vector<Case> cases = {
        {{{"MinDate", kv::Value("14021201")}}, "14021201", todayInPersian(), {"8100-2", "8200-1"}},
        {{{"MaxDate", kv::Value("14021115")}}, "13800101", "14021115", {"8100-0", "8100-1"}},
        {{{"MinAmount", kv::Value(kv::Decimal(1))}},
         "13800101",
         todayInPersian(),
         {"8100-0", "8100-1", "8100-2", "8200-1"}},
    };
    // The cases share one page; each ask waits for one more event, so completed.back() belongs to
    // the current case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from + " " + c.to);
        ask("filter", c.args);
        const auto words = commandsWith("DESTINATIONAUTOTRANSFERLIST").back().words;
        ASSERT_GE(words.size(), 5u);
        EXPECT_EQ(words[3], c.from);
        EXPECT_EQ(words[4], c.to);
        ASSERT_FALSE(page_->completed.empty());
        EXPECT_EQ(keysOf(page_->completed.back()->ChangedItems()), c.listed);
    }
}

TEST_F(IncomingEventsTest, AFailureHasNoVerbAndLeavesNothingBusy) {
    // The next DESTINATIONAUTOTRANSFERLIST fails with a server error.
    dispatcher_.scriptFault(sim::Fault::serverError("general_unavailable", "DESTINATIONAUTOTRANSFERLIST"));
    ask("filter", {{"MinAmount", kv::Value(kv::Decimal(1))}});
    ASSERT_EQ(page_->failed.size(), 1u);
    // The failure carries no verb, although filter was asked, and has an unspecified change type.
    EXPECT_EQ(page_->failed[0]->Verb(), "");
    EXPECT_EQ(page_->failed[0]->ChangeType(), DTChangeTypeUnspecified);
    // The busy flag is cleared on failure, so a later change can start.
    EXPECT_FALSE(OMIncomingEventRepository::Current()->isChangeInProgress());
    // The verb cancel throws at once instead of reaching the page as a failure.
    EXPECT_THROW(OMIncomingEventRepository::Current()->changeWithVerb("cancel", {}, page_), kv::Exception);
    // Nothing from the failed exchange was stored.
    EXPECT_FALSE(OMIncomingEventRepository::Current()->getBySign("8100"));
}

}  // namespace
}  // namespace kvtest
