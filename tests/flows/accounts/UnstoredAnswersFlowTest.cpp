// On a phone whose storage is full, what the bank answers is shown on the
// screen that asked, without being stored: no "try again", no list that
// "could not be loaded", and at most the storage's own text, told once. A
// refresh that cannot be stored never takes the stored lines from the screen.

#include "halvik/Core/USString.h"
#include "sim/bank/HistoryScripts.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/accounts/AccountsFlow.h"
#include "tests/support/StorageFaults.h"

namespace {

using accountsflow::AccountsFlow;

class UnstoredAnswersFlow : public AccountsFlow {
protected:
    std::shared_ptr<OMDeposit> currentDeposit() const {
        for (auto& deposit : OMDepositRepository::Current()->items())
            if (deposit->DepositType() == DepositTypeCurrent) return deposit;
        return nullptr;
    }
    // Swipes away from the first page until `page` is current.
    template <class Screen>
    bool goTo(const std::shared_ptr<Screen>& screen, const std::function<kv::ObjectPtr()>& page) {
        for (int i = 0; i < 5 && !(page() && screen->CurrentPage() == page()); ++i) {
            driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
        }
        return page() && screen->CurrentPage() == page();
    }
    // The alerts shown since the last look, each closed: none, or the
    // storage's own text.
    void expectAtMostTheStorageText(const char* where) {
        SCOPED_TRACE(where);
        while (auto said = alertText()) {
            EXPECT_EQ(*said, text("WAWapp.DataStorageFull"));
            driver.tapPanelButton(0);
            settle();
        }
    }
    void expectNoListFailure(const kv::ui::ViewPtr& page) {
        EXPECT_FALSE(shows(page, text("ErrorMessage.ListView.FailureLoading")));
    }
    void fill() {
        storage_.fill(documents_);
        EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::Full);
    }
    kvtest::FullStorage storage_;
};

TEST_P(UnstoredAnswersFlow, ADepositsPagesShowTheBanksAnswerOnAFullPhone) {
    auto deposit = currentDeposit();
    ASSERT_TRUE(deposit);
    // Stored lines first, while the phone stores.
    deposit->setIBAN("IR100990000002014455667001");
    {
        auto screen = WEItemDposViewController::initWithCorn(deposit);
        push(screen);
        ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageB()); }));
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !screen->ViewPageB()->isLoading(); }));
        screen->onHeaderItemClicked(1);
        settle();
    }
    const size_t storedLines = deposit->Statements().size();
    ASSERT_GT(storedLines, 0u);
    ASSERT_NO_FATAL_FAILURE(fill());

    // The page asks for the IBAN it lacks (gi), then the balances (bo).
    deposit->setIBAN("");
    auto screen = WEItemDposViewController::initWithCorn(deposit);
    push(screen);
    auto pageA = screen->ViewPageA();
    ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
    EXPECT_EQ(received("gi"), 1u);
    ASSERT_FALSE(deposit->IBAN().empty());
    EXPECT_TRUE(shows(pageA, USString::persianizeDigitsInString(deposit->IBAN())));
    EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::Full);
    EXPECT_EQ(alertText(), text("WAWapp.DataStorageFull"));
    EXPECT_NE(text("WAWapp.DataStorageFull"), "WAWapp.DataStorageFull");
    shoot("unstored-deposit-a");
    expectAtMostTheStorageText("gi");
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
    EXPECT_EQ(received("bo"), 1u);
    EXPECT_FALSE(shows(pageA, text("NullValueRequiresUpdate")));
    EXPECT_TRUE(shows(pageA, WAHelper::decorateAmount(deposit->Withdrawable(), deposit->Currency())));
    expectAtMostTheStorageText("bo");

    // The statement's refresh keeps the stored lines on the screen, or shows
    // the bank's: never the list's failure.
    ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageB()); }));
    auto pageB = screen->ViewPageB();
    EXPECT_EQ(pageB->DataSource().size(), storedLines);
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !pageB->isLoading(); }));
    EXPECT_EQ(received("no"), 2u);
    EXPECT_GE(pageB->DataSource().size(), storedLines);
    EXPECT_TRUE(pageB->MyButton()->isHidden());
    expectNoListFailure(pageB);
    shoot("unstored-statement");
    expectAtMostTheStorageText("no");

    // Cheques and periodic reports.
    sim::bank::scriptChequeStatus(dispatcher_, {{3301, 500000, "PAID", "M", 0}});
    ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageC()); }));
    auto pageC = screen->ViewPageC();
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !pageC->isLoading(); }));
    EXPECT_EQ(received("LASTCHEQUESSTATUS"), 1u);
    EXPECT_EQ(pageC->DataSource().size(), 1u);
    expectNoListFailure(pageC);
    expectAtMostTheStorageText("cheques");
    ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageE()); }));
    auto pageE = screen->ViewPageE();
    if (received("pl") == 0) {
        driver.tap(screen->MyFooterItemA());
    }
    ASSERT_TRUE(answered([&] { return !pageE->isLoading(); }));
    EXPECT_GE(received("pl"), 1u);
    EXPECT_FALSE(pageE->DataSource().empty());
    expectNoListFailure(pageE);
    expectAtMostTheStorageText("pl");
}

TEST_P(UnstoredAnswersFlow, ACardsAndALoansPagesShowTheBanksAnswerOnAFullPhone) {
    ASSERT_NO_FATAL_FAILURE(fill());
    auto card = accessibleCard();
    auto cardScreen = WEItemCardViewController::initWithCorn(card);
    push(cardScreen);
    driver.tap(cardScreen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return cardScreen->MyFooterItemA()->isEnabled(); }));
    EXPECT_EQ(received("cb"), 1u);
    ASSERT_FALSE(DecimalExtender::isNull(card->Withdrawable()));
    EXPECT_TRUE(shows(cardScreen->ViewPageA(), WAHelper::decorateAmount(card->Withdrawable(), card->Currency())));
    EXPECT_EQ(alertText(), text("WAWapp.DataStorageFull"));
    expectAtMostTheStorageText("cb");
    driver.page(cardScreen->MyScroller(), language() == "fa" ? -1 : 1);
    settle();
    auto cardStatement = cardScreen->ViewPageB();
    ASSERT_EQ(cardScreen->CurrentPage(), cardStatement);
    driver.tap(cardScreen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !cardStatement->isLoading(); }));
    EXPECT_EQ(received("cs"), 1u);
    EXPECT_FALSE(cardStatement->DataSource().empty());
    expectNoListFailure(cardStatement);
    shoot("unstored-card-statement");
    expectAtMostTheStorageText("cs");
    cardScreen->onHeaderItemClicked(1);
    settle();

    auto loan = OMLoanRepository::Current()->items().front();
    auto loanScreen = WEItemLoanViewController::initWithCorn(loan);
    push(loanScreen);
    ASSERT_TRUE(answered([&] { return !loan->isChangeInProgress(); }));
    EXPECT_EQ(received("T"), 1u);
    EXPECT_FALSE(loan->AutomaticPaymentDepositNumber().empty());
    EXPECT_TRUE(shows(loanScreen->ViewPageA(), WAHelper::translateFromBlock("LoanStatus", loan->Status())));
    shoot("unstored-loan");
    expectAtMostTheStorageText("T");
}

INSTANTIATE_TEST_SUITE_P(Languages, UnstoredAnswersFlow, ::testing::Values("fa", "en"));

}  // namespace
