// The deposit screen: its pages by deposit type and language, the IBAN asked
// when it is missing, balances fetched on refresh, the statement list with
// its range filter, empty and failed answers, and a line's detail screen.

#include <algorithm>

#include "halvik/Core/USString.h"
#include "sim/bank/HistoryScripts.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/ObjectModel/OMStatementRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/accounts/AccountsFlow.h"

namespace {

using accountsflow::AccountsFlow;

class DepositFlow : public AccountsFlow {
protected:
    std::shared_ptr<OMDeposit> depositOfType(int32_t type) const {
        for (auto& deposit : OMDepositRepository::Current()->items())
            if (deposit->DepositType() == type) return deposit;
        return nullptr;
    }
    std::shared_ptr<WEItemDposViewController> open(const std::shared_ptr<OMDeposit>& deposit) {
        auto screen = WEItemDposViewController::initWithCorn(deposit);
        push(screen);
        return screen;
    }
    // Swipes from page A to the statement page (left of A in Persian).
    void toStatement(const std::shared_ptr<WEItemDposViewController>& screen) {
        driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
        settle();
        ASSERT_EQ(screen->CurrentPage(), screen->ViewPageB());
    }
    void refreshStatement(const std::shared_ptr<WEItemDposViewController>& screen) {
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !screen->ViewPageB()->isLoading(); }));
    }
    // A statement of `count` lines, one a minute, its amounts starting at
    // `first` and alternating debit and credit, answered from now on.
    void scriptLongStatement(int count, int first) {
        std::vector<sim::bank::StatementLine> lines;
        double balance = 90000000;
        for (int i = 0; i < count; ++i) {
            const double change = (i % 2 ? 1 : -1) * double(first + i);
            lines.push_back({change, balance, 1710000000000 - int64_t(i) * 60000, "line"});
            balance -= change;
        }
        sim::bank::scriptDepositStatement(dispatcher_, std::move(lines));
    }
    // The stored lines as (Id, amount), in list order.
    static std::vector<std::pair<int32_t, std::string>> linesOf(
        const std::vector<std::shared_ptr<OMStatement>>& lines) {
        std::vector<std::pair<int32_t, std::string>> out;
        for (const auto& line : lines) out.emplace_back(line->Id(), line->ChangeAmount().toString());
        return out;
    }
    // What the statement page lists, row by row, asked from the last row up.
    static std::vector<std::pair<int32_t, std::string>> listedBy(const std::shared_ptr<WEItemDposViewPageB>& page) {
        std::vector<std::pair<int32_t, std::string>> out(page->DataSource().size());
        for (size_t row = out.size(); row-- > 0;) {
            auto line = page->entityAt(static_cast<int>(row));
            if (line) out[row] = {line->Id(), line->ChangeAmount().toString()};
        }
        return out;
    }
    // The lines in the table's visible rows, by their cells' tags (a line's Id).
    static std::vector<int32_t> visibleIds(const std::shared_ptr<WEItemDposViewPageB>& page) {
        std::vector<int32_t> out;
        auto table = page->MyTable();
        auto rows = table->indexPathsForVisibleRows();
        auto cells = table->visibleCells();
        for (size_t i = 0; i < cells.size(); ++i) out.push_back(static_cast<int32_t>(cells[i]->tag()));
        EXPECT_EQ(rows.size(), cells.size());
        return out;
    }
    static void scrollToEnd(kv::ui::TestDriverInput& driver, const std::shared_ptr<WEItemDposViewPageB>& page) {
        auto table = page->MyTable();
        driver.scrollTo(table, {0, table->contentSize().height - table->bounds().height()}, false);
    }
    std::shared_ptr<VWViewCell> cellAt(const std::shared_ptr<WEItemDposViewController>& screen, int row) {
        auto page = screen->ViewPageB();
        return std::dynamic_pointer_cast<VWViewCell>(page->tableViewCellForRowAtIndexPath(*page->MyTable(), {0, row}));
    }
};

TEST_P(DepositFlow, PagesFollowTheDepositTypeAndOpenOnTheInformationPage) {
    for (int32_t type : {1, 2}) {
        SCOPED_TRACE(type);
        auto deposit = depositOfType(type);
        ASSERT_TRUE(deposit);
        auto screen = open(deposit);
        const size_t pages = type == 1 ? 5u : 4u;
        ASSERT_EQ(screen->MyViews().size(), pages);
        EXPECT_EQ(screen->CurrentPage(), screen->ViewPageA());
        EXPECT_EQ(screen->CurrentPageIndex(), language() == "fa" ? static_cast<int>(pages) - 1 : 0);
        EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.A"));
        // Across every page, as a customer swipes: the outgoing cheques are
        // among them for a current deposit only.
        bool hasC = false;
        for (size_t i = 1; i < pages; ++i) {
            driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
            hasC = hasC || (screen->ViewPageC() && screen->CurrentPage() == screen->ViewPageC());
        }
        EXPECT_EQ(hasC, type == 1);
        screen->onHeaderItemClicked(1);
        settle();
        EXPECT_EQ(stack().size(), 2u);
    }
}

// The screen opens on page A alone: each later page is made when it first
// comes into view, by a swipe or the indicator, with what the deposit has
// stored for it, and a half swipe that springs back makes the page it showed.
TEST_P(DepositFlow, LaterPagesAreMadeWhenFirstShownWithTheirStoredRows) {
    auto deposit = depositOfType(1);
    ASSERT_TRUE(deposit);
    deposit->setIBAN("IR100990000002014455667001");
    for (const char* verb : {OMVerbs::Statement, OMVerbs::PeriodicSelect}) {
        bool done = false;
        struct Told : DTChangeEventHandler {
            explicit Told(bool& done) : done(done) {}
            void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override { done = true; }
            void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { done = true; }
            bool& done;
        };
        auto told = std::make_shared<Told>(done);
        deposit->changeWithVerb(verb, {}, told);
        ASSERT_TRUE(answered([&] { return done; })) << verb;
    }
    ASSERT_FALSE(deposit->Statements().empty());
    ASSERT_FALSE(deposit->Periodics().empty());
    const int forward = language() == "fa" ? -1 : 1;

    auto screen = open(deposit);
    ASSERT_EQ(screen->MyViews().size(), 5u);
    EXPECT_TRUE(screen->ViewPageA());
    EXPECT_FALSE(screen->ViewPageB() || screen->ViewPageC() || screen->ViewPageD() || screen->ViewPageE());
    EXPECT_EQ(std::count(screen->MyViews().begin(), screen->MyViews().end(), nullptr), 4);
    EXPECT_EQ(screen->MyScroller()->subviews().size(), 1u);
    shoot("deposit-pages-a-only");

    // A swipe that stops short shows part of page B: it is made, and the
    // screen stays on page A.
    const double width = screen->MyScroller()->bounds().width();
    driver.drag(screen->MyScroller(), {forward > 0 ? -width * 0.3 : width * 0.3, 0});
    settle();
    EXPECT_EQ(screen->CurrentPage(), screen->ViewPageA());
    ASSERT_TRUE(screen->ViewPageB());
    EXPECT_EQ(screen->ViewPageB()->DataSource().size(), deposit->Statements().size());
    EXPECT_FALSE(screen->ViewPageC());

    driver.page(screen->MyScroller(), forward);
    settle();
    ASSERT_EQ(screen->CurrentPage(), screen->ViewPageB());
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.B"));
    EXPECT_EQ(screen->ViewPageB()->superview(), screen->MyScroller());
    EXPECT_EQ(screen->ViewPageB()->frame().x(), screen->positionOfListed(1) * width);
    EXPECT_FALSE(screen->ViewPageC() || screen->ViewPageD() || screen->ViewPageE());
    shoot("deposit-pages-b-made");

    // The indicator goes straight to E: the pages it passes come into view
    // on the way and are made; E shows the stored periodic reports.
    screen->MyPager()->setCurrentPage(screen->positionOfListed(4));
    screen->MyPager_ValueChanged(screen->MyPager());
    settle();
    ASSERT_TRUE(screen->ViewPageE());
    EXPECT_EQ(screen->CurrentPage(), screen->ViewPageE());
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.E"));
    EXPECT_EQ(screen->ViewPageE()->DataSource().size(), deposit->Periodics().size());
    EXPECT_FALSE(screen->MyFooterItemB()->isHidden());
    ASSERT_TRUE(screen->ViewPageC() && screen->ViewPageD());
    EXPECT_EQ(std::count(screen->MyViews().begin(), screen->MyViews().end(), nullptr), 0);
    for (size_t listed = 0; listed < 5; ++listed) {
        auto page = screen->ListedPages()[listed];
        EXPECT_EQ(screen->positionOfPage(page), screen->positionOfListed(listed));
        EXPECT_EQ(page->superview(), screen->MyScroller());
    }
    shoot("deposit-pages-e-made");
}

TEST_P(DepositFlow, MissingIbanIsAskedOnceAndBalancesComeOnRefresh) {
    auto deposit = depositOfType(1);
    ASSERT_TRUE(deposit);
    deposit->setIBAN("");
    bool closed = false;
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    screen->setOnViewControllerClosed([&](const kv::ObjectPtr&, const kv::Value& result) { closed = result.isNone(); });
    push(screen);
    auto pageA = screen->ViewPageA();
    EXPECT_TRUE(pageA->isLoading());
    EXPECT_FALSE(screen->MyFooterItemA()->isEnabled());
    ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
    EXPECT_EQ(received("gi"), 1u);
    EXPECT_FALSE(deposit->IBAN().empty());
    EXPECT_TRUE(shows(pageA, USString::persianizeDigitsInString(deposit->IBAN())));
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    // Never fetched: both balance rows ask for a refresh.
    EXPECT_TRUE(shows(pageA, text("NullValueRequiresUpdate")));
    shoot("deposit-a-before");

    driver.tap(screen->MyFooterItemA());
    EXPECT_FALSE(screen->MyFooterItemA()->isEnabled());
    ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
    EXPECT_EQ(received("bo"), 1u);
    EXPECT_EQ(received("gi"), 1u);
    EXPECT_FALSE(shows(pageA, text("NullValueRequiresUpdate")));
    EXPECT_TRUE(shows(pageA, WAHelper::decorateAmount(deposit->Withdrawable(), deposit->Currency())));
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    shoot("deposit-a");

    screen->onHeaderItemClicked(1);
    settle();
    EXPECT_TRUE(closed);
    EXPECT_EQ(stack().size(), 2u);
}

TEST_P(DepositFlow, DepositWithIbanAsksNothingUntilRefresh) {
    auto deposit = depositOfType(2);
    ASSERT_TRUE(deposit);
    deposit->setIBAN("IR100990000002014455667001");
    auto screen = open(deposit);
    EXPECT_FALSE(screen->ViewPageA()->isLoading());
    EXPECT_EQ(received("gi"), 0u);
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
}

TEST_P(DepositFlow, StatementListDetailAndRangeFilter) {
    auto deposit = depositOfType(1);
    deposit->setIBAN("IR100990000002014455667001");
    auto screen = open(deposit);
    toStatement(screen);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.B"));
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    EXPECT_FALSE(screen->MyFooterItemB()->isHidden());
    refreshStatement(screen);
    EXPECT_EQ(received("no"), 1u);
    auto pageB = screen->ViewPageB();
    ASSERT_FALSE(pageB->DataSource().empty());
    EXPECT_EQ(pageB->DataSource().size(), deposit->Statements().size());
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    EXPECT_TRUE(screen->MyFooterItemB()->isEnabled());

    // Every row: the icon and the word say which way the money went; the
    // amount is shown without its sign.
    bool sawDebit = false;
    bool sawCredit = false;
    for (size_t row = 0; row < pageB->DataSource().size(); ++row) {
        auto statement = pageB->DataSource()[row].objectAs<OMStatement>();
        auto cell = cellAt(screen, static_cast<int>(row));
        ASSERT_TRUE(statement && cell);
        const bool debit = statement->Kind() != 0;
        (debit ? sawDebit : sawCredit) = true;
        EXPECT_EQ(cell->imgIcon()->image()->name(), debit ? "ico-obligor.png" : "ico-obligee.png");
        EXPECT_EQ(cell->lblHeader()->text(),
                  text(debit ? "Statement.Obligor" : "Statement.Obligee") + " " +
                      WAHelper::decorateAmount(statement->ChangeAmount().abs(), deposit->Currency()));
        EXPECT_EQ(
            cell->lblParamA()->text(),
            text("Adapter.Statement.A") + WAHelper::decorateAmount(statement->Withdrawable(), deposit->Currency()));
        EXPECT_EQ(cell->tag(), statement->Id());
        for (const auto& label : {cell->lblHeader(), cell->lblParamA(), cell->lblParamB()}) {
            EXPECT_TRUE(flowtest::fitsOnOneLine(*label)) << label->text();
        }
    }
    EXPECT_TRUE(sawDebit && sawCredit);
    shoot("deposit-b");

    // A line's detail screen, titled by the kind of line.
    ASSERT_TRUE(driver.tapRow(pageB->MyTable(), {0, 0}));
    settle();
    ASSERT_EQ(stack().back(), "VWItemViewController");
    auto detail = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    auto first = pageB->DataSource()[0].objectAs<OMStatement>();
    EXPECT_TRUE(shows(detail->view(), WEItemDposInfoViewValueProviderB::kindText(first->Kind())));
    EXPECT_TRUE(shows(detail->view(), WAHelper::decorateAmount(first->ChangeAmount().abs(), deposit->Currency())));
    EXPECT_EQ(detail->MyHeaderText()->text(), text("ViewName.Statement.Item"));
    shoot("statement-item");
    detail->onHeaderItemClicked(1);
    settle();

    // The filter button opens the range dialog; leaving it by back asks nothing.
    driver.tap(screen->MyFooterItemB());
    settle();
    ASSERT_EQ(stack().back(), "DGDateRangeViewController");
    app->NavigationController()->topViewController()->view();
    std::dynamic_pointer_cast<VWBaseViewController>(app->NavigationController()->topViewController())
        ->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    settle();
    EXPECT_EQ(app->NavigationController()->topViewController(), screen);
    EXPECT_EQ(received("md"), 0u);

    // A range: the answer's lines are shown; a range without lines keeps them.
    pageB->filterWithRange(
        kv::Value(kv::Dictionary{{"MinDate", kv::Value("13000101")}, {"MaxDate", kv::Value("14991229")}}));
    EXPECT_FALSE(screen->MyFooterItemA()->isEnabled());
    ASSERT_TRUE(answered([&] { return !pageB->isLoading(); }));
    auto args = lastArgs("md");
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
              (std::vector<std::string>{"100", "13000101", "14991229", deposit->Number()}));
    const size_t shown = pageB->DataSource().size();
    EXPECT_GT(shown, 0u);
    pageB->filterWithRange(
        kv::Value(kv::Dictionary{{"MinDate", kv::Value("13550101")}, {"MaxDate", kv::Value("13550102")}}));
    ASSERT_TRUE(answered([&] { return !pageB->isLoading(); }));
    EXPECT_EQ(received("md"), 2u);
    EXPECT_TRUE(shows(pageB, text("ListView.NoRecordFound")));
    EXPECT_EQ(pageB->DataSource().size(), shown);
    shoot("deposit-b-empty");
}

TEST_P(DepositFlow, FailedStatementOffersReturnOnlyWithStoredLines) {
    auto deposit = depositOfType(2);
    deposit->setIBAN("IR100990000002014455667001");
    auto screen = open(deposit);
    toStatement(screen);
    ASSERT_TRUE(deposit->Statements().empty());
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "no"));
    refreshStatement(screen);
    EXPECT_TRUE(alertText().has_value());
    EXPECT_TRUE(screen->ViewPageB()->MyButton()->isHidden());
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    shoot("deposit-b-failed");
    driver.tapPanelButton(0);
    settle();

    refreshStatement(screen);
    ASSERT_FALSE(deposit->Statements().empty());
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "no"));
    refreshStatement(screen);
    EXPECT_FALSE(screen->ViewPageB()->MyButton()->isHidden());
    driver.tapPanelButton(0);
    settle();
}

TEST_P(DepositFlow, LateAnswerAfterTheScreenIsGoneReachesNobody) {
    auto deposit = depositOfType(2);
    deposit->setIBAN("IR100990000002014455667001");
    std::weak_ptr<WEItemDposViewController> gone;
    {
        auto screen = open(deposit);
        gone = screen;
        dispatcher_.scriptFault(sim::Fault::hold("bo"));
        driver.tap(screen->MyFooterItemA());
        settle();
        ASSERT_TRUE(runUntil([&] { return dispatcher_.heldCount() == 1; }));
        screen->onHeaderItemClicked(1);
        settle();
    }
    EXPECT_TRUE(gone.expired());
    dispatcher_.releaseHeld();
    ASSERT_TRUE(runUntil([&] { return !deposit->isChangeInProgress(); }));
    settle();
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(stack().size(), 2u);
}

// A long statement, arrived at in a process that has not read the stored
// lines yet: the page lists every line, in order, reading only those it
// shows; scrolled to its end it shows the last lines; a refresh lists the
// new lines, and after a store that fails whole the page returns to the
// lines it showed.
TEST_P(DepositFlow, ALongStatementIsReadAsItIsScrolledAndKeepsItsLinesThroughRefreshes) {
    auto deposit = depositOfType(1);
    ASSERT_TRUE(deposit);
    deposit->setIBAN("IR100990000002014455667001");
    scriptLongStatement(300, 1000);
    {
        auto counter = std::make_shared<flowtest::ChangeCounter>();
        deposit->changeWithVerb(OMVerbs::Statement, {}, counter);
        ASSERT_TRUE(answered([&] { return counter->completed + counter->failed == 1; }));
        deposit->excludeChangeEventHandler(counter);
    }
    const auto stored = linesOf(deposit->Statements());
    ASSERT_EQ(stored.size(), 300u);
    // As a process that starts again: the lines are in the table only.
    OMStatementRepository::freeCurrent();

    auto screen = open(deposit);
    toStatement(screen);
    auto page = screen->ViewPageB();
    ASSERT_EQ(page->DataSource().size(), 300u);
    auto shown = visibleIds(page);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), stored.front().first);
    EXPECT_FALSE(OMStatementRepository::hasCurrent()) << "the page read the whole statement";
    shoot("deposit-b-long-top");
    // Scrolled to its end, the page shows the last of the lines.
    auto endShows = [&](const auto& lines) {
        scrollToEnd(driver, page);
        settle();
        const auto ids = visibleIds(page);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.back(), lines.back().first);
    };

    endShows(stored);
    EXPECT_FALSE(OMStatementRepository::hasCurrent());
    shoot("deposit-b-long-end");
    EXPECT_EQ(listedBy(page), stored);

    // A refresh with other lines lists them.
    scriptLongStatement(120, 5000);
    refreshStatement(screen);
    const auto refreshed = linesOf(deposit->Statements());
    ASSERT_EQ(refreshed.size(), 120u);
    EXPECT_NE(refreshed.front().first, stored.front().first);
    EXPECT_EQ(listedBy(page), refreshed);
    // Refreshed while scrolled far down, the shorter list shows its last
    // rows at once, not an empty page.
    shown = visibleIds(page);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), refreshed.back().first);
    endShows(refreshed);

    // Again from the table alone; a refresh whose lines cannot be stored
    // fails whole, and "Return" shows the lines the page listed.
    screen->onHeaderItemClicked(1);
    settle();
    OMStatementRepository::freeCurrent();
    screen = open(deposit);
    toStatement(screen);
    page = screen->ViewPageB();
    ASSERT_EQ(page->DataSource().size(), 120u);
    EXPECT_FALSE(OMStatementRepository::hasCurrent());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(DTDataContext::Current()->databasePath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON statements WHEN NEW.changeamount = -8000 "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    scriptLongStatement(200, 8000);
    refreshStatement(screen);
    ASSERT_TRUE(alertText().has_value());
    driver.tapPanelButton(0);
    settle();
    EXPECT_EQ(linesOf(deposit->Statements()), refreshed) << "the failed store kept the stored lines";
    ASSERT_FALSE(page->MyButton()->isHidden());
    driver.tap(page->MyButton());
    settle();
    EXPECT_FALSE(page->MyTable()->isHidden());
    EXPECT_EQ(listedBy(page), refreshed);
    endShows(refreshed);
    shoot("deposit-b-long-returned");
}

INSTANTIATE_TEST_SUITE_P(Languages, DepositFlow, ::testing::Values("fa", "en"));

}  // namespace
