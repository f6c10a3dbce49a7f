// What the detail screens show of what the bank sent: no row stays empty or
// asks for an update that the screen cannot make, no row repeats another's
// value under a title of its own, and amounts read grouped with their
// currency. Names are the customer's own (the bank sends none): a named
// deposit, card or loan shows its name.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWItemViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/accounts/AccountsFlow.h"

namespace {

using accountsflow::AccountsFlow;
using flowtest::InfoRow;
using flowtest::infoRows;
using flowtest::infoValue;

// Fixture for the detail-screen checks, run once per language given at the bottom; its helpers
// read a page's rows through infoRows, so every check looks at the rows the page actually lists.
class ShownValues : public AccountsFlow {
protected:
    // Every row shows a value, and none the "needs update" text.
    void expectEveryRowFilled(VWInfoView& page) {
        // The stale text is looked up in the current language and matched as a substring, so a row
        // that embeds it inside a longer value fails too.
        const auto stale = text("NullValueRequiresUpdate");
        const auto rows = infoRows(page);
        // Without this, a page that lists no rows at all would pass every per-row check below.
        ASSERT_FALSE(rows.empty());
        for (const auto& row : rows) {
            // The row's title is streamed into the failure, so the report names the failing row.
            EXPECT_FALSE(row.value.empty()) << row.title;
            EXPECT_EQ(row.value.find(stale), std::string::npos) << row.title << ": " << row.value;
        }
    }
    // How many rows show exactly this text.
    static size_t rowsShowing(VWInfoView& page, const std::string& value) {
        size_t n = 0;
        // Counts exact matches, not substrings: a number shown under two titles gives 2, and one
        // shown inside a longer value gives 0.
        for (const auto& row : infoRows(page)) n += row.value == value ? 1 : 0;
        return n;
    }
    std::shared_ptr<VWItemViewController> topItem() const {
        // The cast gives null when the top controller is not a VWItemViewController, which is why
        // callers assert on the result before using it.
        return std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    }
    // Swipes one page away from the information page, towards the next.
    void nextPage(const std::shared_ptr<VWPanoViewController>& screen) {
        // The swipe direction is -1 for "fa" and 1 otherwise, so the same call reaches the next
        // page in both languages.
        driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
        settle();
    }
    // Expected values go through the same digit conversion the test expects of the screen, so one
    // comparison serves both languages.
    static std::string shownDigits(const std::string& text) { return USString::persianizeDigitsInString(text); }
};

TEST_P(ShownValues, AStatementLineShowsWhatTheBankSentOnce) {
    // A deposit's line.
    auto deposit = depositNumbered("0201-4455667-1");
    ASSERT_TRUE(deposit);
    deposit->setIBAN("IR100990000002014455667001");
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    push(screen);
    // The statement is the second page: after the swipe, the footer tap starts the load that the
    // next line waits for.
    nextPage(screen);
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !screen->ViewPageB()->isLoading(); }));
    // Taps row 0 of section 0; that row is DataSource()[0], which is read below to get the
    // expected date.
    ASSERT_TRUE(driver.tapRow(screen->ViewPageB()->MyTable(), {0, 0}));
    settle();
    auto detail = topItem();
    ASSERT_TRUE(detail);
    // Read after the detail opens, from the list that was tapped, so the expected date is the
    // tapped line's own.
    auto line = screen->ViewPageB()->DataSource()[0].objectAs<OMStatement>();
    ASSERT_TRUE(line);
    expectEveryRowFilled(*detail->ViewPage());
    // Exactly one: the number under its own title, and in no other row.
    EXPECT_EQ(rowsShowing(*detail->ViewPage(), shownDigits(deposit->Number())), 1u)
        << "the deposit's number, under its own title only";
    // The expected date is formatted with DateExtender::asString and then digit-converted,
    // matching the screen's text.
    EXPECT_EQ(infoValue(*detail->ViewPage(), "CommittedAt"), shownDigits(DateExtender::asString(line->CommittedAt())));
    shoot("statement-item");
    // The detail is clicked first, then the deposit screen, so that topItem later finds the card's
    // detail and not a leftover screen.
    detail->onHeaderItemClicked(1);
    screen->onHeaderItemClicked(1);
    settle();

    // A card's line.
    auto card = accessibleCard();
    auto cardScreen = WEItemCardViewController::initWithCorn(card);
    push(cardScreen);
    nextPage(cardScreen);
    driver.tap(cardScreen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !cardScreen->ViewPageB()->isLoading(); }));
    ASSERT_TRUE(driver.tapRow(cardScreen->ViewPageB()->MyTable(), {0, 0}));
    settle();
    detail = topItem();
    ASSERT_TRUE(detail);
    // File() tells which detail screen opened, here the card statement's rather than another kind.
    EXPECT_EQ(detail->File(), "CardStatement");
    expectEveryRowFilled(*detail->ViewPage());
    EXPECT_EQ(rowsShowing(*detail->ViewPage(), shownDigits(card->Number())), 1u);
    shoot("card-statement-item");
}

TEST_P(ShownValues, TheLoanDetailsShowTheBanksFiguresWithTheirCurrency) {
    auto loan = OMLoanRepository::Current()->getBySign("1401.775.1001.1");
    ASSERT_TRUE(loan);
    loan->setName("Home");
    // The name is saved before the controller is created, so the page built afterwards has it.
    loan->saveChangesAvecNotifyEntityObservers(false, false);
    auto screen = WEItemLoanViewController::initWithCorn(loan);
    push(screen);
    // Rows are read only after the loan's update has finished, so the figures checked are the ones
    // the bank sent.
    ASSERT_TRUE(answered([&] { return !loan->isChangeInProgress(); }));
    auto& page = *screen->ViewPageA();
    expectEveryRowFilled(page);
    EXPECT_EQ(infoValue(page, "Name"), "Home");
    // The demo bank: two instalments of 32,000,000 overdue, the first 35 days
    // ago, and a penalty of 1,250,000; all in rials.
    const auto rials = [&](int64_t amount) {
        // Expected amounts come from the same decorateAmount call with a null currency argument,
        // then the digit conversion, so the grouping checked is the helper's.
        return shownDigits(WAHelper::decorateAmount(kv::Decimal(amount), nullptr));
    };
    EXPECT_EQ(infoValue(page, "Amount"), rials(1500000000));
    // 64,000,000 is the two overdue instalments of 32,000,000 together.
    EXPECT_EQ(infoValue(page, "OverduedAmount"), rials(64000000));
    EXPECT_EQ(infoValue(page, "PenaltysAmount"), rials(1250000));
    // -35 * 86400.0 is -3,024,000 seconds, which is 35 days before now; it is reduced to the date
    // only before formatting.
    EXPECT_EQ(infoValue(page, "NextInstallmentAt"),
              shownDigits(DateExtender::asString(DateExtender::onlyDateWithTimeIntervalSinceNow(-35 * 86400.0))));
    shoot("loan-a-named");
}

TEST_P(ShownValues, NamedDepositsAndCardsShowTheirNames) {
    auto deposit = depositNumbered("0201-4455667-1");
    ASSERT_TRUE(deposit);
    deposit->setName("Salary");
    deposit->saveChangesAvecNotifyEntityObservers(false, false);
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    push(screen);
    ASSERT_TRUE(answered([&] { return !deposit->isChangeInProgress(); }));  // the IBAN
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !deposit->isChangeInProgress(); }));  // the balances
    expectEveryRowFilled(*screen->ViewPageA());
    EXPECT_EQ(infoValue(*screen->ViewPageA(), "Name"), "Salary");
    shoot("deposit-a-named");
    screen->onHeaderItemClicked(1);
    settle();

    auto card = accessibleCard();
    card->setName("Daily");
    card->saveChangesAvecNotifyEntityObservers(false, false);
    auto cardScreen = WEItemCardViewController::initWithCorn(card);
    push(cardScreen);
    driver.tap(cardScreen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !card->isChangeInProgress(); }));
    expectEveryRowFilled(*cardScreen->ViewPageA());
    EXPECT_EQ(infoValue(*cardScreen->ViewPageA(), "Name"), "Daily");
    shoot("card-a-named");
}

// Without a name from the customer the details leave the "Name" row out
// rather than show it empty; the number, above it, reads as one run.
TEST_P(ShownValues, AnUnnamedDepositCardOrLoanShowsNoEmptyNameRow) {
    // One case per kind of account: openIt builds a fresh controller each time, pageOf casts back
    // to the concrete controller to reach its ViewPageA, and an empty number skips the number
    // check.
    struct Case {
        std::string what;
        std::function<std::shared_ptr<VWPanoViewController>()> openIt;
        std::function<VWInfoView&(VWPanoViewController&)> pageOf;
        std::string number;
    };
    auto deposit = depositNumbered("0201-4455667-1");
    auto card = accessibleCard();
    auto loan = OMLoanRepository::Current()->getBySign("1401.775.1001.1");
    ASSERT_TRUE(deposit && card && loan);
    // The lambdas capture by reference, so each call opens the current state of the same entity
    // whose name the loop changes.
    const std::vector<Case> cases = {
        {"deposit",
         [&] {
             return std::static_pointer_cast<VWPanoViewController>(WEItemDposViewController::initWithCorn(deposit));
         },
         [](VWPanoViewController& s) -> VWInfoView& { return *static_cast<WEItemDposViewController&>(s).ViewPageA(); },
         deposit->Number()},
        {"card",
         [&] { return std::static_pointer_cast<VWPanoViewController>(WEItemCardViewController::initWithCorn(card)); },
         [](VWPanoViewController& s) -> VWInfoView& { return *static_cast<WEItemCardViewController&>(s).ViewPageA(); },
         card->Number()},
        {"loan",
         [&] { return std::static_pointer_cast<VWPanoViewController>(WEItemLoanViewController::initWithCorn(loan)); },
         [](VWPanoViewController& s) -> VWInfoView& { return *static_cast<WEItemLoanViewController&>(s).ViewPageA(); },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each entity is tried unnamed first, then named, and the screenshot is taken only for the
        // unnamed run; the entity keeps "Daily" after its case ends.
        for (auto named : {false, true}) {
            const std::string name = named ? "Daily" : "";
            if (c.what == "deposit") deposit->setName(name);
            else if (c.what == "card") card->setName(name);
            else loan->setName(name);
            auto screen = c.openIt();
            push(screen);
            // The wait covers all three entities, so it does not depend on which one the opened
            // screen updates.
            ASSERT_TRUE(answered([&] {
                return !deposit->isChangeInProgress() && !card->isChangeInProgress() && !loan->isChangeInProgress();
            }));
            auto& page = c.pageOf(*screen);
            const auto rows = infoRows(page);
            ASSERT_FALSE(rows.empty());
            for (const auto& row : rows)
                if (row.property == "Name") EXPECT_FALSE(row.value.empty()) << "an empty name row";
            // infoValue gives nullopt when no row has the property, so the unnamed run checks that
            // the row is absent, not merely blank.
            EXPECT_EQ(infoValue(page, "Name"), named ? std::optional<std::string>("Daily") : std::nullopt);
            if (!c.number.empty())
                EXPECT_EQ(infoValue(page, "Number"), USString::leftToRightRun(shownDigits(c.number)));
            if (!named) shoot(c.what + "-a-unnamed");
            screen->onHeaderItemClicked(1);
            settle();
        }
    }
}

TEST_P(ShownValues, AChequeShowsOnlyWhatTheBankSent) {
    auto deposit = depositNumbered("0201-4455667-1");
    ASSERT_TRUE(deposit);
    deposit->setIBAN("IR100990000002014455667001");
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    push(screen);
    // The outgoing cheques' page, then the incoming ones'.
    bool opened = false;
    // At most four swipes; a page that is not a cheque page is passed over, and so is a cheque
    // page whose loaded list is empty, so the incoming page is tried after an empty outgoing one.
    for (int i = 0; i < 4 && !opened; ++i) {
        nextPage(screen);
        auto page = std::dynamic_pointer_cast<WEItemDposChequeViewPage>(screen->CurrentPage());
        if (!page) continue;
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !page->isLoading(); }));
        if (page->DataSource().empty()) continue;
        ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, 0}));
        settle();
        opened = true;
    }
    // Fails when no cheque page within four swipes had a row to open.
    ASSERT_TRUE(opened) << "the demo bank's deposit has cheques";
    auto detail = topItem();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->File(), "Cheque");
    expectEveryRowFilled(*detail->ViewPage());
    shoot("cheque-item-bank");
}

// Every test above runs twice, once with "fa" and once with "en".
INSTANTIATE_TEST_SUITE_P(Languages, ShownValues, ::testing::Values("fa", "en"));

}  // namespace
