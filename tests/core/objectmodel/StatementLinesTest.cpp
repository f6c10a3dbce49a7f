// An account's stored lines as its statement page lists them: read from the
// table a window at a time until the repository loads, then the
// repository's own lines, and in either case the lines the table held when
// the list was made.
#include <algorithm>
#include <utility>

#include "src/Core/Data/DTChangeType.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStatementLines.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "tests/core/objectmodel/ObjectModelFixture.h"

namespace kvtest {
namespace {

using Line = std::pair<int32_t, std::string>;

class StatementLinesTest : public ObjectModelStoreTest {
protected:
    // Stores `count` new lines of the account after those it has, amounts
    // from `first` on, one a second.
    void storeLines(const OMFinancialAccountPtr& account, int32_t type, int count, int first) {
        std::vector<OMStatementPtr> lines;
        for (int i = 0; i < count; ++i) {
            auto line = std::make_shared<OMStatement>();
            line->setFinancialAccount(account);
            line->setType(type);
            line->setCommittedAt(kv::Date(1710000000.0 - first - i));
            line->setChangeAmount(kv::Decimal(-(first + i)));
            lines.push_back(line);
        }
        auto event = DTChangeCompletedEventArgs::initWithChangeType(DTChangeTypeChanged);
        OMStatementRepository::Current()->storeAnswerLines(lines, type, account->Id(), true, *event);
    }
    static std::vector<Line> linesOf(const std::vector<OMStatementPtr>& lines) {
        std::vector<Line> out;
        for (const auto& line : lines) out.emplace_back(line->Id(), line->ChangeAmount().toString());
        return out;
    }
    // The list's lines asked for in this order of places, put back in place order.
    static std::vector<Line> askedInOrder(const OMStatementLines& list, const std::vector<size_t>& places) {
        std::vector<Line> out(list.size());
        for (size_t place : places) {
            auto line = list.at(place);
            if (!line) continue;
            out[place] = {line->Id(), line->ChangeAmount().toString()};
            EXPECT_EQ(line->Type(), StatementTypeDeposit);
            EXPECT_TRUE(line->FinancialAccount());
        }
        return out;
    }
};

// The deposit's 300 lines in two runs, the lines of another deposit and of a
// card of the same Id between them: asked in any order, the list answers
// each place with the repository's line of that place, reading the table
// only, a window at a time.
TEST_F(StatementLinesTest, ALongStatementIsReadInListOrderWhateverTheOrderItIsAskedIn) {
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    auto other = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("2", 0));
    auto card = OMCardRepository::Current()->add(OMCard::newWithNumberAndOwnership("3", 0));
    ASSERT_EQ(card->Id(), deposit->Id());
    storeLines(deposit, StatementTypeDeposit, 170, 1000);
    storeLines(other, StatementTypeDeposit, 40, 3000);
    storeLines(card, StatementTypeCard, 40, 4000);
    storeLines(deposit, StatementTypeDeposit, 130, 5000);
    const auto stored =
        linesOf(OMStatementRepository::Current()->statementsOfAccount(StatementTypeDeposit, deposit->Id()));
    ASSERT_EQ(stored.size(), 300u);
    OMStatementRepository::freeCurrent();

    const size_t n = stored.size();
    std::vector<size_t> rising(n);
    for (size_t i = 0; i < n; ++i) rising[i] = i;
    std::vector<size_t> falling(rising.rbegin(), rising.rend());
    // The last line first, then jumps both ways: each window is read from
    // the nearer of the lines already read.
    std::vector<size_t> scattered;
    for (size_t i = 0; i < n; ++i) scattered.push_back((n - 1 + i * 97) % n);
    for (const auto& order : {rising, falling, scattered}) {
        auto list = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
        list->count();
        ASSERT_EQ(list->size(), n);
        EXPECT_EQ(askedInOrder(*list, order), stored);
        EXPECT_FALSE(list->at(n));
        EXPECT_FALSE(OMStatementRepository::hasCurrent()) << "the list read the whole table";
    }
    EXPECT_TRUE(OMStatementLines::ofAccount(StatementTypeDeposit, 999)->empty());
    EXPECT_EQ(OMStatementLines::ofAccount(StatementTypeCard, card->Id())->size(), 40u);
}

// Made from the table, a list knows the first window's lines at once and
// how many there are only once it counts them; a list of at most a window
// knows at once. Loading the repository counts a list too.
TEST_F(StatementLinesTest, AListKnowsItsFirstWindowAtOnceAndTheRestOnceCounted) {
    constexpr size_t window = OMStatementLines::kWindow;
    auto repository = OMStatementRepository::Current();
    for (size_t stored : {size_t{0}, size_t{1}, window, window + 1, 3 * window + 5}) {
        SCOPED_TRACE(stored);
        auto deposit =
            OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("d" + std::to_string(stored), 0));
        storeLines(deposit, StatementTypeDeposit, static_cast<int>(stored), 1000);
        const auto all = linesOf(repository->statementsOfAccount(StatementTypeDeposit, deposit->Id()));
        OMStatementRepository::freeCurrent();

        auto list = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
        const size_t known = std::min(stored, window);
        EXPECT_EQ(list->size(), known);
        EXPECT_EQ(list->counted(), stored <= window);
        EXPECT_FALSE(list->at(known));
        std::vector<size_t> places(known);
        for (size_t i = 0; i < known; ++i) places[i] = i;
        EXPECT_EQ(askedInOrder(*list, places), std::vector<Line>(all.begin(), all.begin() + known));
        list->count();
        EXPECT_TRUE(list->counted());
        ASSERT_EQ(list->size(), stored);
        places.resize(stored);
        for (size_t i = 0; i < stored; ++i) places[i] = i;
        EXPECT_EQ(askedInOrder(*list, places), all);
        EXPECT_FALSE(OMStatementRepository::hasCurrent()) << "the list read the whole table";

        auto uncounted = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
        repository = OMStatementRepository::Current();
        EXPECT_TRUE(uncounted->counted());
        EXPECT_EQ(uncounted->size(), stored);
    }
}

// A list made before the repository loads takes the repository's lines when
// it loads; lines stored after that change neither list made before.
TEST_F(StatementLinesTest, AListKeepsTheLinesTheTableHeldWhenItWasMade) {
    auto deposit = OMDepositRepository::Current()->add(OMDeposit::newWithNumberAndOwnership("1", 0));
    storeLines(deposit, StatementTypeDeposit, 200, 1000);
    const auto before =
        linesOf(OMStatementRepository::Current()->statementsOfAccount(StatementTypeDeposit, deposit->Id()));
    OMStatementRepository::freeCurrent();

    auto readFromTable = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
    ASSERT_TRUE(readFromTable->at(0));
    auto unread = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
    auto repository = OMStatementRepository::Current();
    const auto loaded = repository->statementsOfAccount(StatementTypeDeposit, deposit->Id());
    for (const auto& list : {readFromTable, unread}) {
        ASSERT_EQ(list->size(), loaded.size());
        for (size_t i = 0; i < loaded.size(); ++i) ASSERT_EQ(list->at(i), loaded[i]) << i;
    }
    auto made = OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id());
    EXPECT_EQ(made->at(150), loaded[150]);

    ASSERT_TRUE(repository->removeStatementsOfAccount(StatementTypeDeposit, deposit->Id()));
    storeLines(deposit, StatementTypeDeposit, 50, 7000);
    for (const auto& list : {readFromTable, unread, made}) {
        std::vector<size_t> places(list->size());
        for (size_t i = 0; i < places.size(); ++i) places[i] = i;
        EXPECT_EQ(askedInOrder(*list, places), before);
    }
    EXPECT_EQ(
        linesOf(std::vector<OMStatementPtr>{OMStatementLines::ofAccount(StatementTypeDeposit, deposit->Id())->at(49)}),
        linesOf({repository->statementsOfAccount(StatementTypeDeposit, deposit->Id()).back()}));
}

}  // namespace
}  // namespace kvtest
