// On a phone whose storage is full or whose database is read-only, what the bank answers is shown on the
// screen that asked, without being stored: no "try again", no list that
// "could not be loaded", and at most the storage's own text, told once. A
// refresh that cannot be stored never takes the stored lines from the screen.

#include "halvik/Core/USString.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Paths.h"
#include "sim/bank/HistoryScripts.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Utilitys/CERegistry.h"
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
#include "tests/flows/CannotStore.h"
#include "tests/flows/accounts/AccountsFlow.h"
#include "tests/support/StorageFaults.h"

namespace {

using accountsflow::AccountsFlow;

// Runs the accounts flow with a phone that cannot store; the fault kinds, request counters,
// storage texts and fault switching used below come from CannotStore.
class UnstoredAnswersFlow : public flowtest::CannotStore<AccountsFlow> {
protected:
    // The accounts' screens are opened by each row itself.
    void reopen() override {}
    // Returns the first deposit of type DepositTypeCurrent, or null when there is none, which the
    // test asserts against.
    std::shared_ptr<OMDeposit> currentDeposit() const {
        for (auto& deposit : OMDepositRepository::Current()->items())
            if (deposit->DepositType() == DepositTypeCurrent) return deposit;
        return nullptr;
    }
    // Swipes away from the first page until `page` is current.
    template <class Screen>
    bool goTo(const std::shared_ptr<Screen>& screen, const std::function<kv::ObjectPtr()>& page) {
        // page() is called again on each pass and each check, so a page created only after a swipe
        // is still recognised; after five swipes the loop gives up.
        for (int i = 0; i < 5 && !(page() && screen->CurrentPage() == page()); ++i) {
            driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
        }
        // False when the page never became current, which callers turn into a fatal assertion.
        return page() && screen->CurrentPage() == page();
    }
    void expectNoListFailure(const kv::ui::ViewPtr& page) {
        // The list's own failure text, looked up in the current language.
        EXPECT_FALSE(shows(page, text("ErrorMessage.ListView.FailureLoading")));
    }
};

TEST_P(UnstoredAnswersFlow, ADepositsPagesShowTheBanksAnswerOnAPhoneThatCannotStore) {
    // The whole flow runs once for each fault kind, and mendFault at the end lets the next kind
    // start from a phone that stores.
    for (const Fault kind : kFaults) {
        SCOPED_TRACE(nameOf(kind));
        auto deposit = currentDeposit();
        ASSERT_TRUE(deposit);
        const std::string number = deposit->Number();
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
        ASSERT_NO_FATAL_FAILURE(makeFault(kind));
        // The deposit is looked up again by number after the fault is made, and the rest of the
        // test uses that object.
        deposit = depositNumbered(number);
        ASSERT_TRUE(deposit);
        // A byte snapshot of the database file, or empty if it cannot be read, compared at the end
        // to prove nothing was written.
        const std::string stored = kv::files::read(databasePath()).value_or("");

        // The page asks for the IBAN it lacks (gi), then the balances (bo).
        deposit->setIBAN("");
        // Request counts are taken before the screen opens, so each step can expect exactly one
        // more of its own kind.
        const size_t gi = received("gi"), bo = received("bo"), no = received("no");
        const size_t cheques = received("LASTCHEQUESSTATUS"), pl = received("pl");
        auto screen = WEItemDposViewController::initWithCorn(deposit);
        push(screen);
        auto pageA = screen->ViewPageA();
        ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
        EXPECT_EQ(received("gi"), gi + 1);
        ASSERT_FALSE(deposit->IBAN().empty());
        EXPECT_TRUE(shows(pageA, USString::persianizeDigitsInString(deposit->IBAN())));
        // Only a full storage is expected to show the alert; for the other fault no alert is
        // asserted.
        if (kind == Fault::FullStorage) EXPECT_EQ(alertText(), storageText());
        // The storage text must be a real text, not the bare key.
        EXPECT_NE(storageText(), "WAWapp.DataStorageFull");
        expectAtMostTheStorageText("gi");
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !pageA->isLoading(); }));
        EXPECT_EQ(received("bo"), bo + 1);
        EXPECT_FALSE(shows(pageA, text("NullValueRequiresUpdate")));
        EXPECT_TRUE(shows(pageA, WAHelper::decorateAmount(deposit->Withdrawable(), deposit->Currency())));
        expectAtMostTheStorageText("bo");
        picture(std::string("unstored-deposit-a-") + nameOf(kind));

        // The statement's refresh keeps the stored lines on the screen, or
        // shows the bank's: never the list's failure.
        ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageB()); }));
        auto pageB = screen->ViewPageB();
        // Before any refresh the page shows exactly the stored lines; after it, at least as many,
        // so none are lost.
        EXPECT_EQ(pageB->DataSource().size(), storedLines);
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !pageB->isLoading(); }));
        EXPECT_EQ(received("no"), no + 1);
        EXPECT_GE(pageB->DataSource().size(), storedLines);
        EXPECT_TRUE(pageB->MyButton()->isHidden());
        expectNoListFailure(pageB);
        picture(std::string("unstored-statement-") + nameOf(kind));
        expectAtMostTheStorageText("no");

        // Cheques and periodic reports.
        sim::bank::scriptChequeStatus(dispatcher_, {{3301, 500000, "PAID", "M", 0}});
        ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageC()); }));
        auto pageC = screen->ViewPageC();
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !pageC->isLoading(); }));
        EXPECT_EQ(received("LASTCHEQUESSTATUS"), cheques + 1);
        EXPECT_EQ(pageC->DataSource().size(), 1u);
        expectNoListFailure(pageC);
        expectAtMostTheStorageText("cheques");
        ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageD()); }));
        auto pageD = screen->ViewPageD();
        // Empty before the tap, so its one row afterwards can only come from the bank's answer.
        ASSERT_TRUE(pageD->DataSource().empty());
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !pageD->isLoading(); }));
        EXPECT_EQ(received("LASTCHEQUESSTATUS"), cheques + 2);
        EXPECT_EQ(pageD->DataSource().size(), 1u);
        EXPECT_TRUE(pageD->MyButton()->isHidden());
        expectNoListFailure(pageD);
        picture(std::string("unstored-cheques-received-") + nameOf(kind));
        expectAtMostTheStorageText("cheques received");
        ASSERT_TRUE(goTo(screen, [&] { return kv::ObjectPtr(screen->ViewPageE()); }));
        auto pageE = screen->ViewPageE();
        // The footer is tapped only if no "pl" request went out on arrival, so exactly one is
        // expected either way.
        if (received("pl") == pl) driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !pageE->isLoading(); }));
        EXPECT_EQ(received("pl"), pl + 1);
        EXPECT_FALSE(pageE->DataSource().empty());
        expectNoListFailure(pageE);
        expectAtMostTheStorageText("pl");
        // Nothing of it was written.
        EXPECT_EQ(kv::files::read(databasePath()).value_or(""), stored);
        screen->onHeaderItemClicked(1);
        ASSERT_NO_FATAL_FAILURE(mendFault());
    }
}

TEST_P(UnstoredAnswersFlow, ACardsAndALoansPagesShowTheBanksAnswerOnAPhoneThatCannotStore) {
    for (const Fault kind : kFaults) {
        SCOPED_TRACE(nameOf(kind));
        ASSERT_NO_FATAL_FAILURE(makeFault(kind));
        const size_t cb = received("cb"), cs = received("cs"), t = received("T");
        auto card = accessibleCard();
        auto cardScreen = WEItemCardViewController::initWithCorn(card);
        push(cardScreen);
        driver.tap(cardScreen->MyFooterItemA());
        // Waits for the footer item to be enabled again rather than on a page's loading flag.
        ASSERT_TRUE(answered([&] { return cardScreen->MyFooterItemA()->isEnabled(); }));
        EXPECT_EQ(received("cb"), cb + 1);
        // The withdrawable amount is set on the card from the answer even though it could not be
        // stored.
        ASSERT_FALSE(DecimalExtender::isNull(card->Withdrawable()));
        EXPECT_TRUE(shows(cardScreen->ViewPageA(), WAHelper::decorateAmount(card->Withdrawable(), card->Currency())));
        if (kind == Fault::FullStorage) EXPECT_EQ(alertText(), storageText());
        expectAtMostTheStorageText("cb");
        driver.page(cardScreen->MyScroller(), language() == "fa" ? -1 : 1);
        settle();
        auto cardStatement = cardScreen->ViewPageB();
        // A single swipe must land on the card statement; the test stops here otherwise.
        ASSERT_EQ(cardScreen->CurrentPage(), cardStatement);
        driver.tap(cardScreen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !cardStatement->isLoading(); }));
        EXPECT_EQ(received("cs"), cs + 1);
        EXPECT_FALSE(cardStatement->DataSource().empty());
        expectNoListFailure(cardStatement);
        picture(std::string("unstored-card-statement-") + nameOf(kind));
        expectAtMostTheStorageText("cs");
        cardScreen->onHeaderItemClicked(1);
        settle();

        // The first loan is taken; clearing its updated-this-session flag is followed by one "T"
        // request on opening, which the check below counts.
        auto loan = OMLoanRepository::Current()->items().front();
        loan->setUpdatedInThisSession(false);
        auto loanScreen = WEItemLoanViewController::initWithCorn(loan);
        push(loanScreen);
        ASSERT_TRUE(answered([&] { return !loan->isChangeInProgress(); }));
        EXPECT_EQ(received("T"), t + 1);
        EXPECT_FALSE(loan->AutomaticPaymentDepositNumber().empty());
        // The status is shown as translated through the "LoanStatus" block.
        EXPECT_TRUE(shows(loanScreen->ViewPageA(), WAHelper::translateFromBlock("LoanStatus", loan->Status())));
        picture(std::string("unstored-loan-") + nameOf(kind));
        expectAtMostTheStorageText("T");
        loanScreen->onHeaderItemClicked(1);
        ASSERT_NO_FATAL_FAILURE(mendFault());
    }
}

// Each fault run happens in both "fa" and "en".
INSTANTIATE_TEST_SUITE_P(Languages, UnstoredAnswersFlow, ::testing::Values("fa", "en"));

}  // namespace
