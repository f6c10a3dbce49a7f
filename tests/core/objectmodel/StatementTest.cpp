/*
 * Checks how statement lines are built, stored, listed and removed. StatementStoreTest drives
 * OMStatementRepository directly and checks the table through SQL triggers and queries.
 * StatementTest runs page verbs against a scripted bank and checks the completed or failed events,
 * the commands sent, the rows left in the table and the lines each account lists. Deposits and
 * cards with one Id run throughout, so each check also shows that lines are kept apart by their
 * type, 1 for a deposit and 2 for a card.
 */
#include <limits>
#include <utility>

#include "j2c/DataObjects/DODepositStatement.h"
#include "src/Core/Data/DTEntityBlocks.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "tests/core/objectmodel/HistoryFixture.h"

namespace kvtest {
namespace {

// The second of the scripted transfer and its fee: 2024-03-09 16:00:00 UTC.
constexpr int64_t kSecondMillis = 1710000000000;
// The same instant in whole seconds: 1710000000000 ms / 1000 = 1710000000 s, for comparing with
// CommittedAt and the table's committedat column.
constexpr double kSecond = 1710000000;

// Each item must be an OMStatement, since the cast is unchecked. The amounts come out in item
// order, so comparing them with an expected list also checks the order of an event's changed
// items.
std::vector<std::string> amountsOf(const std::vector<kv::ObjectPtr>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(std::static_pointer_cast<OMStatement>(i)->ChangeAmount().toString());
    return out;
}

// The scripted answer stored once: the repeat of the transfer line is left out.
const std::vector<std::string> kStoredAmounts = {"-4000", "-1000000", "0.4", "-0.4", "5000000"};

// Runs page verbs against the scripted dispatcher and reads the resulting table with peek().
class StatementTest : public HistoryFixture {
protected:
    // Scripts the deposit statement answer whose stored form is kStoredAmounts: five lines once
    // the exact repeat is dropped.
    void scriptSameSecondLines() {
        sim::bank::scriptDepositStatement(dispatcher_, sim::bank::sameSecondLines(kSecondMillis, 90000000));
    }
    // Returns the count as text, as peek().scalar gives it; type 1 counts deposit lines and type 2
    // card lines.
    std::string countOf(int type) const {
        return peek().scalar("SELECT count(*) FROM statements WHERE type=" + std::to_string(type));
    }
};

// Uses the store without any page runs, so each test builds OMStatement lines by hand.
class StatementStoreTest : public ObjectModelStoreTest {};

// Kind is 1 only for an amount below zero or for the no-value amount, and 0 otherwise. For
// example, -0.4 gives 1, 0.4 gives 0, and -0.0 counts as zero and gives 0.
TEST_F(StatementStoreTest, KindFollowsTheSignOfTheExactAmount) {
    struct Case {
        kv::Decimal amount;
        int32_t kind;
    };
    for (const Case& c : {Case{kv::Decimal::fromDouble(-0.4), 1}, Case{kv::Decimal::fromDouble(0.4), 0},
                          Case{kv::Decimal(-1), 1}, Case{kv::Decimal(0), 0}, Case{kv::Decimal::fromDouble(-0.0), 0},
                          Case{DecimalExtender::defaulValue(), 1}, Case{kv::Decimal(250000), 0}}) {
        OMStatement line;
        line.setChangeAmount(c.amount);
        EXPECT_EQ(line.Kind(), c.kind) << c.amount.toString();
        // Kind read through key-value lookup must agree with the accessor.
        EXPECT_EQ(line.valueForKey("Kind").asInteger(), c.kind);
    }
    EXPECT_EQ(OMStatement().Kind(), 1);  // a new line has no amount yet
}

// The seconds are truncated toward zero rather than floored. kSecondMillis + 999 still gives
// kSecond, and -1999 ms gives -1 s, not -2. A line with no transaction date gets 0 s.
TEST_F(StatementStoreTest, AnswerTimesDropTheirMilliseconds) {
    struct Case {
        std::optional<int64_t> millis;
        double seconds;
    };
    for (const Case& c :
         {Case{kSecondMillis + 100, kSecond}, Case{kSecondMillis + 900, kSecond}, Case{kSecondMillis + 999, kSecond},
          Case{kSecondMillis + 1000, kSecond + 1}, Case{-1999, -1}, Case{std::nullopt, 0}}) {
        DODepositStatement line;
        // The date is set only when the case has one, so the nullopt case leaves the data object
        // without a date.
        if (c.millis) line.setTransactionDate(kv::Date::fromMilliseconds(*c.millis));
        DTEntityBlocks blocks;
        // Converts the bank's data object into a line with no deposit attached.
        auto s = OMStatement::initWithDepositAndDataObject(blocks, nullptr, line);
        EXPECT_EQ(s->CommittedAt().timeIntervalSince1970(), c.seconds) << c.millis.value_or(0);
        // Absent amounts are the no-value amount, never 0.
        EXPECT_TRUE(DecimalExtender::isNull(s->ChangeAmount()));
        EXPECT_TRUE(DecimalExtender::isNull(s->Withdrawable()));
    }
}

// An exact repeat is left out once whatever the order of the answer: beside
// its line, after the order of the seconds turns, or repeating a line stored
// before; a line whose time compares with nothing repeats nothing.
TEST_F(StatementStoreTest, AnExactRepeatIsLeftOutInAnyOrderOfTheAnswer) {
    // Each case stores its lines under the same deposit, so the repeat check is tested within one
    // account.
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto repository = OMStatementRepository::Current();
    // NaN compares unequal to everything, including itself, so a NaN-time line can never match as
    // a repeat.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A line as (second, change amount).
    using Lines = std::vector<std::pair<double, int>>;
    struct Case {
        const char* name;
        Lines stored;
        Lines answer;
        std::vector<std::string> listed;
    };
    // In "the order turns", the answer 30/1, 20/2, 40/3, 30/1, 20/5 lists 1, 2, 3, 5: the second
    // 30/1 is still dropped after the seconds rose to 40. In "a stored line", 20/2 is already in
    // the table, so only 1 and 3 are listed.
    const Case cases[] = {
        {"falling", {}, {{30, 1}, {20, 2}, {20, 2}, {10, 3}}, {"1", "2", "3"}},
        {"rising, two lines of a second", {}, {{10, 1}, {20, 2}, {20, 3}, {20, 2}, {30, 4}}, {"1", "2", "3", "4"}},
        {"the order turns", {}, {{30, 1}, {20, 2}, {40, 3}, {30, 1}, {20, 5}}, {"1", "2", "3", "5"}},
        {"one second, then both ways",
         {},
         {{20, 1}, {20, 2}, {10, 3}, {30, 4}, {10, 3}, {20, 1}},
         {"1", "2", "3", "4"}},
        {"a stored line", {{20, 2}}, {{30, 1}, {20, 2}, {10, 3}}, {"1", "3"}},
        {"no comparable time", {}, {{nan, 1}, {nan, 1}, {10, 2}, {10, 2}}, {"1", "1", "2"}},
    };
    auto lineOf = [&](const std::pair<double, int>& line) {
        auto s = std::make_shared<OMStatement>();
        s->setFinancialAccount(deposit);
        s->setType(StatementTypeDeposit);
        s->setCommittedAt(kv::Date(line.first));
        s->setChangeAmount(kv::Decimal(line.second));
        return s;
    };
    for (const Case& c : cases) {
        // Clears the account before each case, so lines from one case are never seen as repeats in
        // the next.
        ASSERT_TRUE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
        for (const auto& line : c.stored) ASSERT_TRUE(repository->add(lineOf(line)));
        std::vector<OMStatementPtr> answer;
        for (const auto& line : c.answer) answer.push_back(lineOf(line));
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
        repository->storeAnswerLines(answer, StatementTypeDeposit, deposit->Id(), true, *event);
        // The event lists only the lines actually stored, in answer order, and leaves out the
        // dropped repeats.
        EXPECT_EQ(amountsOf(event->ChangedItems()), c.listed) << c.name;
        // The table grows by exactly the listed lines, which shows that a dropped repeat was not
        // inserted.
        EXPECT_EQ(repository->statementsOfAccount(StatementTypeDeposit, deposit->Id()).size(),
                  c.stored.size() + c.listed.size())
            << c.name;
    }
}

TEST_F(StatementStoreTest, ALongAnswerIsListedAsTheTableHoldsItWholeOrUpToARefusedLine) {
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto repository = OMStatementRepository::Current();
    // 100 lines, one a second, falling; one of them repeats the line before it.
    std::vector<OMStatementPtr> answer;
    std::vector<std::string> amounts;
    for (int i = 0; i < 100; ++i) {
        const int amount = i == 41 ? 41 : i + 1;
        auto line = std::make_shared<OMStatement>();
        line->setFinancialAccount(deposit);
        line->setType(StatementTypeDeposit);
        line->setCommittedAt(kv::Date(kSecond - (i == 41 ? 40 : i)));
        line->setChangeAmount(kv::Decimal(amount));
        answer.push_back(line);
        if (i != 41) amounts.push_back(std::to_string(amount));
    }
    // The table's rows of the deposit and the listed lines, as (id, amount).
    auto stored = [&] { return peek().rows("SELECT _id, changeamount FROM statements ORDER BY _id"); };
    auto listed = [&] {
        std::vector<std::vector<std::string>> out;
        for (const auto& line : repository->statementsOfAccount(StatementTypeDeposit, deposit->Id())) {
            // The ".0" matches how the table renders a stored amount, for example 50 as "50.0", so
            // the listed lines compare equal to peek().rows.
            out.push_back({std::to_string(line->Id()), line->ChangeAmount().toString() + ".0"});
        }
        return out;
    };

    auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
    repository->storeAnswerLines(answer, StatementTypeDeposit, deposit->Id(), true, *event);
    EXPECT_EQ(amountsOf(event->ChangedItems()), amounts);
    EXPECT_EQ(listed().size(), 99u);
    // The listed lines equal the table's rows in ids and in order, not only in count.
    EXPECT_EQ(listed(), stored());

    // A refused line ends the store; the lines stored before it are listed,
    // and no other.
    ASSERT_TRUE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
    // The trigger aborts the insert of the line of amount 80, which is answer index 79.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON statements WHEN NEW.changeamount = 80 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // Copies each line, so the second store gets new objects instead of the ones the first store
    // already saved.
    for (auto& line : answer) line = std::make_shared<OMStatement>(*line);
    event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
    // storeAnswerLines must throw on the refused insert rather than skip the line.
    try {
        repository->storeAnswerLines(answer, StatementTypeDeposit, deposit->Id(), true, *event);
        ADD_FAILURE() << "the refused line was stored";
    } catch (const kv::Exception& e) {
        EXPECT_EQ(e.name(), "AddEntity");
        EXPECT_EQ(e.reason(), "repository insert failure");
    }
    // At most the 78 lines ahead of index 79 (79 minus the dropped repeat) can have been stored,
    // and the list must match the table whatever it holds.
    EXPECT_LT(listed().size(), 79u);
    EXPECT_EQ(listed(), stored());
    EXPECT_TRUE(log_.contains("ERROR: failure to add and insert item : 1"));
}

// The lines of an account go in one statement; when one of them cannot be
// deleted, the others still go and only that one stays, listed as stored.
TEST_F(StatementStoreTest, RemovingAnAccountsLinesLeavesOnlyALineThatCannotBeDeleted) {
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto repository = OMStatementRepository::Current();
    // Builds 100 distinct lines with amounts 1 to 100, one second apart, so none of them is
    // dropped as a repeat.
    auto storeLines = [&] {
        std::vector<OMStatementPtr> answer;
        for (int i = 0; i < 100; ++i) {
            auto line = std::make_shared<OMStatement>();
            line->setFinancialAccount(deposit);
            line->setType(StatementTypeDeposit);
            line->setCommittedAt(kv::Date(kSecond - i));
            line->setChangeAmount(kv::Decimal(i + 1));
            answer.push_back(line);
        }
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
        repository->storeAnswerLines(answer, StatementTypeDeposit, deposit->Id(), true, *event);
    };
    auto listed = [&] {
        std::vector<std::vector<std::string>> out;
        for (const auto& line : repository->statementsOfAccount(StatementTypeDeposit, deposit->Id())) {
            out.push_back({std::to_string(line->Id()), line->ChangeAmount().toString() + ".0"});
        }
        return out;
    };
    auto stored = [&] { return peek().rows("SELECT _id, changeamount FROM statements ORDER BY _id"); };

    storeLines();
    ASSERT_EQ(listed().size(), 100u);
    // The trigger blocks deleting only the row of amount 50, so every other row can still be
    // deleted.
    execute(
        "CREATE TRIGGER keep BEFORE DELETE ON statements WHEN OLD.changeamount = 50 "
        "BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    // The remove reports false, yet the 99 other rows are gone, so a blocked row does not undo the
    // rest.
    EXPECT_FALSE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0][1], "50.0");
    EXPECT_EQ(listed(), stored());
    execute("DROP TRIGGER keep");
    // Once the trigger is dropped, the kept row is deleted too and the table is empty.
    EXPECT_TRUE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM statements"), "0");

    // Without a refusal the hundred rows go at once.
    storeLines();
    EXPECT_TRUE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM statements"), "0");
}

TEST_F(StatementStoreTest, ADepositAndACardWithOneIdKeepTheirLinesApart) {
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto card = OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership("2", 0));
    // This deposit is deleted later, to leave a line whose account no longer exists.
    auto gone = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("3", 0));
    // The test needs the ids equal, so that only the line type can keep the deposit's and the
    // card's lines apart.
    ASSERT_EQ(deposit->Id(), card->Id());
    auto repository = OMStatementRepository::Current();
    auto lineOf = [&](const OMFinancialAccountPtr& account, int32_t type, double seconds) {
        auto line = std::make_shared<OMStatement>();
        line->setFinancialAccount(account);
        line->setType(type);
        line->setChangeAmount(kv::Decimal(-10));
        line->setCommittedAt(kv::Date(seconds));
        // Returns the line as the repository stored it, which is what the lookups below must give
        // back.
        return repository->add(line);
    };
    auto depositLine = lineOf(deposit, StatementTypeDeposit, kSecond);
    auto cardLine = lineOf(card, StatementTypeCard, kSecond);
    lineOf(gone, StatementTypeDeposit, kSecond);
    EXPECT_EQ(repository->statementForDepositAndDateAt(*deposit, kv::Date(kSecond)), depositLine);
    EXPECT_EQ(repository->statementForCardAndDateAt(*card, kv::Date(kSecond)), cardLine);
    // The lookup matches on the exact second, so one second later finds nothing.
    EXPECT_EQ(repository->statementForDepositAndDateAt(*deposit, kv::Date(kSecond + 1)), nullptr);
    // The card's row holds the card's id, type 2, and empty server and client notes, joined here
    // into one text.
    EXPECT_EQ(peek().scalar("SELECT financialaccountid || ',' || type || ',' || servernote || ',' || clientnote "
                            "FROM statements WHERE _id=" +
                            std::to_string(cardLine->Id())),
              std::to_string(card->Id()) + ",2,,");
    ASSERT_TRUE(OMDepositRepository::Current()->remove(gone));

    // Loaded again: type 2 with the card, type 1 with the deposit, and the
    // line of the deleted deposit with no account, listed by nobody.
    OMRepository::freeCurrentRepositories();
    repository = OMStatementRepository::Current();
    deposit = OMDepositRepository::Current()->getById(deposit->Id());
    card = OMCardRepository::Current()->getById(card->Id());
    // The line of the deleted deposit is still loaded, which makes three lines in all.
    ASSERT_EQ(repository->count(), 3u);
    EXPECT_EQ(repository->items()[0]->FinancialAccount(), OMFinancialAccountPtr(deposit));
    EXPECT_EQ(repository->items()[1]->FinancialAccount(), OMFinancialAccountPtr(card));
    // After the reload, the card line's Number matches the number the card was created with.
    EXPECT_EQ(repository->items()[1]->Number(), "2");
    EXPECT_EQ(repository->items()[2]->FinancialAccount(), nullptr);
    EXPECT_EQ(idsOf(deposit->Statements()), std::vector<int32_t>{depositLine->Id()});
    EXPECT_EQ(idsOf(card->Statements()), std::vector<int32_t>{cardLine->Id()});
    EXPECT_EQ(deposit->valueForKey("Statements").array().size(), 1u);
    // A key path reaches through the line's account to the deposit's number.
    EXPECT_EQ(repository->items()[0]->valueForKeyPath("FinancialAccount.Number").asText(), "1");

    // Removing the deposit's lines leaves the card's, and sends nothing.
    auto handler = std::make_shared<RecordingChangeHandler>();
    repository->includeChangeEventHandler(handler);
    // Called twice: the second call finds no lines to remove and must change nothing.
    repository->removeStatementsForDeposit(*deposit);
    repository->removeStatementsForDeposit(*deposit);
    EXPECT_TRUE(deposit->Statements().empty());
    EXPECT_EQ(idsOf(card->Statements()), std::vector<int32_t>{cardLine->Id()});
    // The card's line and the orphan line both remain in the table.
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM statements"), "2");
    // No change event is sent to the handler for these removals.
    EXPECT_TRUE(handler->heard.empty());
    // No line is found by the sign "2".
    EXPECT_EQ(repository->getBySign("2"), nullptr);
}

TEST_F(StatementTest, TwoLinesOfOneSecondAreBothStoredAndAnExactRepeatOnce) {
    auto deposit = storedDeposit();
    scriptSameSecondLines();
    auto page = run(deposit, "statement");
    // One completed event of type Changed, and no failed one.
    ASSERT_EQ(page->completed.size(), 1u);
    auto event = page->completed[0];
    EXPECT_EQ(event->ChangeType(), DTChangeTypeChanged);
    EXPECT_EQ(amountsOf(event->ChangedItems()), kStoredAmounts);
    EXPECT_EQ(countOf(1), "5");
    // Two of the five stored lines share the scripted second.
    EXPECT_EQ(peek().scalar("SELECT count(*) FROM statements WHERE committedat=" + std::to_string(int64_t(kSecond))),
              "2");
    // Exactly one "no" command went to the bank for the page.
    EXPECT_EQ(commandsWith("no").size(), 1u);

    // The transfer and its fee are two lines of that second; the rounding fee
    // of -0.40 is a debit, the refund of 0.40 a credit.
    auto lines = deposit->Statements();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]->CommittedAt(), lines[1]->CommittedAt());
    // The two lines of the same second are stored with different withdrawable amounts, so neither
    // is an exact repeat of the other.
    EXPECT_EQ(lines[0]->Withdrawable(), kv::Decimal(90000000));
    EXPECT_EQ(lines[1]->Withdrawable(), kv::Decimal(90004000));
    EXPECT_EQ(lines[2]->Kind(), 0);
    EXPECT_EQ(lines[3]->Kind(), 1);
    // A stored line is not its own repeat; a copy of it, which carries the same values, finds the
    // stored line.
    EXPECT_EQ(OMStatementRepository::Current()->repeatOfStatement(*lines[1]), nullptr);
    auto again = std::make_shared<OMStatement>(*lines[1]);
    EXPECT_EQ(OMStatementRepository::Current()->repeatOfStatement(*again), lines[1]);

    // The same rows come back after free and Current.
    const auto ids = idsOf(lines);
    // Frees and reloads every repository, so these checks read the lines back from the table.
    OMRepository::freeCurrentRepositories();
    auto reloaded = OMDepositRepository::Current()->getBySign(kHistoryDeposit);
    EXPECT_EQ(idsOf(reloaded->Statements()), ids);
    EXPECT_EQ(reloaded->valueForKey("Statements").array().size(), 5u);
    std::vector<std::string> reloadedAmounts;
    for (const auto& line : reloaded->Statements()) reloadedAmounts.push_back(line->ChangeAmount().toString());
    EXPECT_EQ(reloadedAmounts, kStoredAmounts);
    EXPECT_EQ(reloaded->Statements()[0]->FinancialAccount(), OMFinancialAccountPtr(reloaded));
}

TEST_F(StatementTest, EachFormReplacesTheStoredLinesByItsOwnRule) {
    auto deposit = storedDeposit();
    // The demo bank's own lines first.
    auto first = run(deposit, "statement");
    ASSERT_EQ(first->completed.size(), 1u);
    const size_t bankLines = first->completed[0]->ChangedItems().size();
    // More than five lines, so the five scripted lines that follow are known to have replaced the
    // demo bank's own lines.
    ASSERT_GT(bankLines, 5u);
    EXPECT_EQ(deposit->Statements().size(), bankLines);

    // The filtered form with lines replaces them and lists each line once.
    scriptSameSecondLines();
    // The date arguments are passed through unchanged; the "md" command checked below carries them
    // as given.
    auto filtered = run(deposit, "statementfiltered", {{"MinDate", "14021201"}, {"MaxDate", "14021229"}});
    ASSERT_EQ(filtered->completed.size(), 1u);
    EXPECT_EQ(filtered->completed[0]->Verb(), "statementfiltered");
    EXPECT_EQ(amountsOf(filtered->completed[0]->ChangedItems()), kStoredAmounts);
    // The event lists the very lines the deposit now holds, ids and order alike.
    EXPECT_EQ(idsOf(filtered->completed[0]->ChangedItems()), idsOf(deposit->Statements()));
    EXPECT_EQ(countOf(1), "5");
    ASSERT_EQ(commandsWith("md").size(), 1u);
    EXPECT_NE(commandsWith("md")[0].command.find("md 100 14021201 14021229 0201-4455667-1"), std::string::npos);

    // An empty filtered answer keeps them; an empty full answer drops them.
    sim::bank::scriptDepositStatement(dispatcher_, {});
    // The filtered form with no lines leaves the five stored lines in place.
    auto keep = run(deposit, "statementfiltered", {{"MinDate", "14021201"}, {"MaxDate", "14021201"}});
    ASSERT_EQ(keep->completed.size(), 1u);
    EXPECT_TRUE(keep->completed[0]->ChangedItems().empty());
    EXPECT_EQ(countOf(1), "5");
    // The full form with no lines removes every stored line of the deposit.
    auto drop = run(deposit, "statement");
    ASSERT_EQ(drop->completed.size(), 1u);
    EXPECT_TRUE(drop->completed[0]->ChangedItems().empty());
    EXPECT_EQ(countOf(1), "0");
    EXPECT_TRUE(deposit->Statements().empty());
}

TEST_F(StatementTest, AnAnswerOfTheWrongClassKeepsTheStoredLines) {
    auto deposit = storedDeposit();
    scriptSameSecondLines();
    run(deposit, "statement");
    const auto ids = idsOf(deposit->Statements());
    for (const char* verb : {"statement", "statementfiltered"}) {
        // The fault makes the next answer arrive as the wrong class of data object.
        dispatcher_.scriptFault(sim::Fault::wrongClass("DOCheques"));
        auto page = run(deposit, verb);
        ASSERT_EQ(page->failed.size(), 1u) << verb;
        // The failed event carries no change type, and its exception says the answer lacks the
        // expected element.
        EXPECT_EQ(page->failed[0]->ChangeType(), DTChangeTypeUnspecified);
        EXPECT_EQ(page->failed[0]->Exception()->name(), "AnswerLacksElement");
        // The deposit's lines are unchanged after each failed run.
        EXPECT_EQ(idsOf(deposit->Statements()), ids) << verb;
        EXPECT_EQ(countOf(1), "5");
    }
}

TEST_F(StatementTest, ALineThatCannotBeStoredEndsTheFullFormButIsListedByTheFilteredOne) {
    auto deposit = storedDeposit();
    scriptSameSecondLines();
    run(deposit, "statement");
    const auto rows = peek().rows("SELECT * FROM statements ORDER BY _id");
    const auto lines = deposit->Statements();
    // The trigger refuses the insert of the 0.4 line from the five scripted lines.
    execute(
        "CREATE TRIGGER refuse BEFORE INSERT ON statements WHEN NEW.changeamount = 0.4 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    auto full = run(deposit, "statement");
    ASSERT_EQ(full->failed.size(), 1u);
    EXPECT_EQ(full->failed[0]->Exception()->name(), "AddEntity");
    EXPECT_EQ(full->failed[0]->Exception()->reason(), "repository insert failure");
    EXPECT_EQ(full->failed[0]->Verb(), "statement");
    // All or nothing: the stored lines stay as they were, in memory too.
    EXPECT_EQ(peek().rows("SELECT * FROM statements ORDER BY _id"), rows);
    EXPECT_EQ(deposit->Statements(), lines);

    // Lines that cannot be removed end the full form the same way.
    execute("CREATE TRIGGER keep BEFORE DELETE ON statements BEGIN SELECT RAISE(ABORT, 'kept'); END;");
    full = run(deposit, "statement");
    ASSERT_EQ(full->failed.size(), 1u);
    EXPECT_EQ(full->failed[0]->Exception()->name(), "RemoveEntity");
    EXPECT_EQ(peek().rows("SELECT * FROM statements ORDER BY _id"), rows);
    EXPECT_EQ(deposit->Statements(), lines);
    execute("DROP TRIGGER keep");

    // With the delete trigger dropped but the insert trigger still in place, the filtered form
    // completes and lists all five lines. Only four reach the table, because the 0.4 line is
    // refused.
    auto filtered = run(deposit, "statementfiltered", {{"MinDate", "null"}, {"MaxDate", "null"}});
    ASSERT_EQ(filtered->completed.size(), 1u);
    EXPECT_EQ(amountsOf(filtered->completed[0]->ChangedItems()), kStoredAmounts);
    EXPECT_EQ(countOf(1), "4");
    // The refusal is logged with the number of the deposit involved.
    EXPECT_TRUE(log_.contains("ERROR: failure to add and insert item : 0201-4455667-1"));
}

// A long answer over stored lines, for every form: 100 lines, one a second,
// the one of amount 80 refused by the table. The full deposit form leaves
// the rows and the list as they were; the others replace the old lines,
// store every line but the refused one, and list all of them in answer
// order; the list then holds the table's rows, ids and order alike.
TEST_F(StatementTest, ALongAnswerOverStoredLinesKeepsEachFormsRuleWhenALineIsRefused) {
    auto deposit = storedDeposit();
    auto card = storedCard();
    // Line i carries first + i as its first field, which the test reads back as the change amount,
    // and a time i seconds before kSecondMillis.
    auto answerOf = [](int first) {
        std::vector<sim::bank::StatementLine> lines;
        for (int i = 0; i < 100; ++i) {
            lines.push_back({double(first + i), 5000000.0 - i, kSecondMillis - int64_t(i) * 1000, "line"});
        }
        return lines;
    };
    std::vector<std::string> answered;
    for (int i = 0; i < 100; ++i) answered.push_back(std::to_string(1 + i));
    std::vector<std::string> stored = answered;
    // Index 79 holds amount 80, the line the trigger refuses, so the table should hold the other
    // 99 lines.
    stored.erase(stored.begin() + 79);
    struct Case {
        const char* verb;
        bool onCard;
        bool whole;  // the form fails whole on a refused line
    };
    // Only the full deposit form fails whole. Note that the card's dated verb is
    // "filteredstatement" while the deposit's is "statementfiltered".
    for (const Case& c : {Case{"statement", false, true}, Case{"statementfiltered", false, false},
                          Case{"statement", true, false}, Case{"filteredstatement", true, false}}) {
        SCOPED_TRACE(std::string(c.verb) + (c.onCard ? " of the card" : " of the deposit"));
        const int type = c.onCard ? 2 : 1;
        auto script = [&](int first) {
            if (c.onCard) {
                sim::bank::scriptCardStatement(dispatcher_, answerOf(first));
            } else {
                sim::bank::scriptDepositStatement(dispatcher_, answerOf(first));
            }
        };
        auto runForm = [&](const std::string& verb) {
            const kv::Dictionary args = {{"MinDate", "14021201"}, {"MaxDate", "14021229"}};
            return c.onCard ? run(card, verb, args) : run(deposit, verb, args);
        };
        auto listed = [&] {
            std::vector<std::vector<std::string>> out;
            const auto lines = c.onCard ? card->Statements() : deposit->Statements();
            for (const auto& line : lines) {
                out.push_back({std::to_string(line->Id()), line->ChangeAmount().toString() + ".0"});
            }
            return out;
        };
        auto rows = [&] {
            return peek().rows("SELECT _id, changeamount FROM statements WHERE type=" + std::to_string(type) +
                               " ORDER BY _id");
        };
        // Seeds 100 lines of amounts 1001 to 1100 through the full form, with no trigger yet in
        // place.
        script(1001);
        ASSERT_EQ(runForm("statement")->completed.size(), 1u);
        ASSERT_EQ(countOf(type), "100");
        const auto before = rows();
        ASSERT_EQ(listed(), before);

        execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON statements WHEN NEW.changeamount = 80 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        script(1);
        auto page = runForm(c.verb);
        // Drops the trigger right after the run, so the next case can seed its lines freely.
        execute("DROP TRIGGER refuse");
        if (c.whole) {
            ASSERT_EQ(page->failed.size(), 1u);
            EXPECT_EQ(page->failed[0]->Exception()->name(), "AddEntity");
            EXPECT_EQ(rows(), before);
            EXPECT_EQ(listed(), before);
            // A whole failure leaves the seeded rows and the list unchanged, so the remaining
            // checks would not apply.
            continue;
        }
        ASSERT_EQ(page->completed.size(), 1u);
        // The event lists all 100 answered lines, the refused one included, even though only 99
        // reach the table.
        EXPECT_EQ(amountsOf(page->completed[0]->ChangedItems()), answered);
        EXPECT_EQ(countOf(type), "99");
        EXPECT_EQ(listed(), rows());
        std::vector<std::string> amounts;
        // Strips the ".0" from each amount to compare with the answered amounts.
        for (const auto& row : listed()) amounts.push_back(row[1].substr(0, row[1].size() - 2));
        EXPECT_EQ(amounts, stored);
    }
    // The deposit's and the card's lines of one Id stayed apart throughout.
    ASSERT_EQ(card->Id(), deposit->Id());
    // Only the deposit's filtered case replaced type 1 rows, leaving 99; the card cases touched
    // only type 2 rows.
    EXPECT_EQ(countOf(1), "99");
}

TEST_F(StatementTest, CardFormsStoreTheirLinesAndMakeTheCardAccessible) {
    auto deposit = storedDeposit();
    auto card = storedCard();
    ASSERT_EQ(card->Id(), deposit->Id());
    scriptSameSecondLines();
    run(deposit, "statement");
    // The card's answer repeats the same-second lines with its own number 7000000, so it stores
    // the same five amounts.
    sim::bank::scriptCardStatement(dispatcher_, sim::bank::sameSecondLines(kSecondMillis, 7000000));

    auto page = run(card, "statement");
    ASSERT_EQ(page->completed.size(), 1u);
    EXPECT_EQ(page->completed[0]->Verb(), "statement");
    EXPECT_EQ(amountsOf(page->completed[0]->ChangedItems()), kStoredAmounts);
    EXPECT_TRUE(card->IsAccessible());
    ASSERT_EQ(commandsWith("cs").size(), 1u);
    // The card command carries the PIN and card details as they were stored.
    EXPECT_NE(commandsWith("cs")[0].command.find("cs 1234 9997998234567890 567 0512"), std::string::npos);
    EXPECT_EQ(countOf(2), "5");
    EXPECT_EQ(deposit->Statements().size(), 5u);  // the deposit of the same Id keeps its own

    // The dated form with an empty answer keeps the lines, and still makes
    // the card accessible.
    card->setAccessible(false);
    card->setPIN("1234");
    sim::bank::scriptCardStatement(dispatcher_, {});
    auto keep = run(card, "filteredstatement", {{"MinDate", "14021201"}, {"MaxDate", "14021229"}});
    ASSERT_EQ(keep->completed.size(), 1u);
    EXPECT_TRUE(keep->completed[0]->ChangedItems().empty());
    EXPECT_TRUE(card->IsAccessible());
    EXPECT_EQ(countOf(2), "5");

    const auto ids = idsOf(card->Statements());
    // The card's five lines come back from the table after a reload.
    OMRepository::freeCurrentRepositories();
    auto reloaded = OMCardRepository::Current()->getBySign(kHistoryCard);
    EXPECT_EQ(idsOf(reloaded->Statements()), ids);
    EXPECT_EQ(reloaded->valueForKey("Statements").array().size(), 5u);
}

TEST_F(StatementTest, ACardStatementRefusedByTheBankLeavesTheCardAsItWas) {
    auto card = storedCard();
    // A PIN that the scripted bank refuses.
    card->setPIN("0000");
    auto page = run(card, "statement");
    ASSERT_EQ(page->failed.size(), 1u);
    EXPECT_EQ(page->failed[0]->Verb(), "statement");
    EXPECT_FALSE(card->IsAccessible());
    // No card lines were stored.
    EXPECT_EQ(countOf(2), "0");
}

}  // namespace
}  // namespace kvtest
