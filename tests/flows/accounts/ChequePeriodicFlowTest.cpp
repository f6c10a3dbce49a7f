// The deposit's cheque and periodic-report pages: cheque rows from the
// answer's list (amounts hidden for three statuses), a cheque's details, and
// periodic reports listed, added through the form and deleted after a question.

#include "halvik/Core/USString.h"
#include "sim/bank/HistoryScripts.h"
#include "src/Core/ObjectModel/OMCheque.h"
#include "src/Core/ObjectModel/OMPeriodic.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWListViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposChequeViewPage.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageE.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewController.h"
#include "src/Wapp/Viewers/Accounts/WEPeriodicViewPage.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/accounts/AccountsFlow.h"

namespace {

using accountsflow::AccountsFlow;

// Adds helpers that open a current deposit's screen and move to, and refresh, its cheque and
// periodic pages.
class ChequePeriodicFlow : public AccountsFlow {
protected:
    // Takes the first deposit of type current and sets an IBAN on it before the screen is made; it
    // returns null when there is no such deposit, which callers assert against.
    std::shared_ptr<WEItemDposViewController> openCurrentDeposit() {
        for (auto& deposit : OMDepositRepository::Current()->items()) {
            if (deposit->DepositType() != DepositTypeCurrent) continue;
            deposit->setIBAN("IR100990000002014455667001");
            auto screen = WEItemDposViewController::initWithCorn(deposit);
            push(screen);
            return screen;
        }
        return nullptr;
    }
    // Swipes away from page A until the page `which` answers is current (a
    // page is made when it is first shown).
    template <class Page>
    void goTo(const std::shared_ptr<WEItemDposViewController>& screen,
              const std::shared_ptr<Page>& (WEItemDposViewController::*which)() const) {
        // The page accessor returns null until the page is first shown, so a missing page counts
        // as not current.
        auto current = [&] {
            auto page = ((*screen).*which)();
            return page && screen->CurrentPage() == page;
        };
        // At most five swipes, in the language's direction, before the final assertion gives up.
        for (int i = 0; i < 5 && !current(); ++i) {
            driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
        }
        ASSERT_TRUE(current());
    }
    template <class Page>
    void refresh(const std::shared_ptr<WEItemDposViewController>& screen, const std::shared_ptr<Page>& page) {
        // Footer A refreshes whichever page is current; the wait ends when that page leaves its
        // loading state.
        driver.tap(screen->MyFooterItemA());
        ASSERT_TRUE(answered([&] { return !page->isLoading(); }));
    }
    static std::shared_ptr<VWViewCell> cellAt(const std::shared_ptr<VWListView>& page, int row) {
        // Rows are read from section 0 only.
        return std::dynamic_pointer_cast<VWViewCell>(page->tableViewCellForRowAtIndexPath(*page->MyTable(), {0, row}));
    }
    std::shared_ptr<CETitleValue> entry(const std::string& block, const std::string& value) {
        // Matches on the entry's value text rather than its title, so the lookup works the same in
        // both languages.
        for (auto& item : WAHelper::listOfTitleValueFromBlock(block))
            if (item->Value().asText() == value) return item;
        return nullptr;
    }
};

TEST_P(ChequePeriodicFlow, ChequeRowsHideTheAmountForThreeStatuses) {
    // Four scripted cheques: only the PAID one keeps its amount in lblParamA; HOLD, USED and
    // INTERBANK_BLOCK show it empty.
    sim::bank::scriptChequeStatus(dispatcher_, {{3301, 500000, "HOLD", "M", 0},
                                                {3302, 700000, "PAID", "M", 0},
                                                {3303, 800000, "USED", "M", 0},
                                                {3304, 900000, "INTERBANK_BLOCK", "M", 0}});
    auto screen = openCurrentDeposit();
    ASSERT_TRUE(screen);
    goTo(screen, &WEItemDposViewController::ViewPageC);
    auto pageC = screen->ViewPageC();
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.C"));
    refresh(screen, pageC);
    // One refresh sends exactly one LASTCHEQUESSTATUS command.
    EXPECT_EQ(received("LASTCHEQUESSTATUS"), 1u);
    ASSERT_EQ(pageC->DataSource().size(), 4u);
    for (int row = 0; row < 4; ++row) {
        auto cheque = pageC->DataSource()[static_cast<size_t>(row)].objectAs<OMCheque>();
        auto cell = cellAt(pageC, row);
        ASSERT_TRUE(cheque && cell);
        SCOPED_TRACE(cheque->Status());
        EXPECT_EQ(cell->imgIcon()->image()->name(), "ico-cheque-o.png");
        EXPECT_EQ(cell->lblParamA()->text().empty(), cheque->Status() != "PAID");
        EXPECT_EQ(cell->lblParamB()->text(),
                  text("Adapter.IncomingCheque.B") + WAHelper::translateFromBlock("ChequeStatus", cheque->Status()));
        // The header holds the cheque number after persianizeDigitsInString, in both languages.
        EXPECT_NE(cell->lblHeader()->text().find(USString::persianizeDigitsInString(cheque->Number())),
                  std::string::npos);
    }
    shoot("deposit-c");

    // A held cheque's details still show its amount.
    ASSERT_TRUE(driver.tapRow(pageC->MyTable(), {0, 0}));
    settle();
    auto detail = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(detail);
    auto held = pageC->DataSource()[0].objectAs<OMCheque>();
    EXPECT_EQ(detail->File(), "Cheque");
    // The amount is decorated with the currency of the cheque's own deposit.
    EXPECT_TRUE(shows(detail->view(), WAHelper::decorateAmount(held->Amount(), held->Deposit()->Currency())));
    shoot("cheque-item");
    detail->onHeaderItemClicked(1);
    settle();

    goTo(screen, &WEItemDposViewController::ViewPageD);
    auto pageD = screen->ViewPageD();
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.D"));
    refresh(screen, pageD);
    ASSERT_FALSE(pageD->DataSource().empty());
    // Page D rows carry the ico-cheque-i icon where page C rows carry ico-cheque-o.
    EXPECT_EQ(cellAt(pageD, 0)->imgIcon()->image()->name(), "ico-cheque-i.png");
    shoot("deposit-d");
}

TEST_P(ChequePeriodicFlow, FailedChequeRefreshLooksAtItsOwnDirection) {
    auto screen = openCurrentDeposit();
    auto deposit = screen->Corn();
    goTo(screen, &WEItemDposViewController::ViewPageC);
    auto pageC = screen->ViewPageC();
    // The deposit starts with no outgoing cheques, so page C has nothing stored to fall back to
    // after the failure.
    ASSERT_TRUE(deposit->OutgoingCheques().empty());
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "LASTCHEQUESSTATUS"));
    refresh(screen, pageC);
    // With nothing stored the page button stays hidden, while footer A is enabled again.
    EXPECT_TRUE(pageC->MyButton()->isHidden());
    EXPECT_TRUE(alertText().has_value());
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    driver.tapPanelButton(0);
    settle();
}

TEST_P(ChequePeriodicFlow, PeriodicReportsAddedAndDeleted) {
    auto screen = openCurrentDeposit();
    auto deposit = screen->Corn();
    goTo(screen, &WEItemDposViewController::ViewPageE);
    auto pageE = screen->ViewPageE();
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemDpos.E"));
    // Page E is the one page here that shows footer B, which opens the add form.
    EXPECT_FALSE(screen->MyFooterItemB()->isHidden());
    refresh(screen, pageE);
    EXPECT_EQ(received("pl"), 1u);
    // The count after the list fetch is the base for the two additions below.
    const size_t before = deposit->Periodics().size();

    // No pick: a monthly balance report.
    driver.tap(screen->MyFooterItemB());
    settle();
    auto form = std::dynamic_pointer_cast<WEPeriodicViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->MyHeaderText()->text(), text("HT.PeriodicAdd"));
    shoot("periodic-form");
    auto formPage = std::dynamic_pointer_cast<WEPeriodicViewPage>(form->ViewPage());
    driver.tap(formPage->btnAdd);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    auto args = lastArgs("bp");
    ASSERT_GE(args.size(), 2u);
    // The untouched form sends "bp" with 30 and then the deposit number.
    EXPECT_EQ(args[0], "30");
    EXPECT_EQ(args[1], deposit->Number());
    EXPECT_EQ(alertText(), text("MsgBox.Periodic.Success"));
    driver.tapPanelButton(0);
    settle();
    // Dismissing the success alert pops the form, and both the deposit and the page gain the new
    // report.
    EXPECT_EQ(app->NavigationController()->topViewController(), screen);
    EXPECT_EQ(deposit->Periodics().size(), before + 1);
    EXPECT_EQ(pageE->DataSource().size(), before + 1);

    // A weekly statement.
    driver.tap(screen->MyFooterItemB());
    settle();
    form = std::dynamic_pointer_cast<WEPeriodicViewController>(app->NavigationController()->topViewController());
    formPage = std::dynamic_pointer_cast<WEPeriodicViewPage>(form->ViewPage());
    auto statement = entry("PeriodicType", "PeriodicalStatement");
    auto weekly = entry("DurationType", "Weekly");
    ASSERT_TRUE(statement && weekly);
    // Each chooser opens the list of its own choices; the first row picks.
    for (const auto& [chooser, titleKey] : {std::pair{formPage->btnPeriodicType, "Chooser.Title.PeriodicType"},
                                            std::pair{formPage->btnDurationType, "Chooser.Title.DurationType"}}) {
        SCOPED_TRACE(titleKey);
        ASSERT_TRUE(driver.tap(chooser->btnButton()));
        driver.settle();
        auto list = std::dynamic_pointer_cast<VWListViewController>(presented());
        ASSERT_TRUE(list);
        EXPECT_EQ(list->ViewName()->text(), text(titleKey));
        ASSERT_FALSE(list->DataSource().empty());
        const auto first = list->DataSource().front();
        ASSERT_TRUE(driver.tapRow(list->TableView(), kv::ui::IndexPath::forRow(0, 0)));
        driver.settle();
        EXPECT_FALSE(presented());
        EXPECT_EQ(chooser->Coeur(), first);
    }
    // The picks are then set directly to the statement type and the weekly duration, whatever the
    // first rows held.
    formPage->btnPeriodicType->setCoeur(statement);
    formPage->btnDurationType->setCoeur(weekly);
    shoot("periodic-form-picked");
    // The pickers keep the margins of the button below them.
    const auto add = formPage->btnAdd->convertRectToView(formPage->btnAdd->bounds(), nullptr);
    for (const auto& chooser : {formPage->btnPeriodicType, formPage->btnDurationType}) {
        for (const std::shared_ptr<kv::ui::View>& inner : {std::shared_ptr<kv::ui::View>(chooser->btnButton()),
                                                           std::shared_ptr<kv::ui::View>(chooser->lblTitle())}) {
            const auto at = inner->convertRectToView(inner->bounds(), nullptr);
            EXPECT_GE(at.minX(), add.minX());
            EXPECT_LE(at.maxX(), add.maxX());
        }
    }
    driver.tap(formPage->btnAdd);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    args = lastArgs("sp");
    ASSERT_GE(args.size(), 2u);
    // A weekly statement sends "sp" with 7 and then the deposit number.
    EXPECT_EQ(args[0], "7");
    EXPECT_EQ(args[1], deposit->Number());
    driver.tapPanelButton(0);
    settle();
    ASSERT_EQ(pageE->DataSource().size(), before + 2);
    shoot("deposit-e");

    // Delete the first report after the question; "No" keeps it.
    const size_t shown = pageE->DataSource().size();
    // A long press opens a sheet whose first button asks the delete question.
    ASSERT_TRUE(driver.longPressRow(pageE->MyTable(), {0, 0}));
    settle();
    ASSERT_TRUE(kv::ui::TestDriver::topSheet());
    shoot("deposit-e-menu");
    driver.tapPanelButton(0);
    settle();
    EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
    // The question's button 1 declines, and the list keeps its count.
    driver.tapPanelButton(1);
    settle();
    EXPECT_EQ(pageE->DataSource().size(), shown);
    ASSERT_TRUE(driver.longPressRow(pageE->MyTable(), {0, 0}));
    settle();
    driver.tapPanelButton(0);
    settle();
    // The question's button 0 confirms; the page reloads, and the page and the deposit each lose
    // one report.
    driver.tapPanelButton(0);
    ASSERT_TRUE(answered([&] { return !pageE->isLoading(); }));
    EXPECT_EQ(pageE->DataSource().size(), shown - 1);
    EXPECT_EQ(deposit->Periodics().size(), shown - 1);
}

TEST_P(ChequePeriodicFlow, ARefreshTheBusyDepositDropsShowsTheListItHas) {
    auto screen = openCurrentDeposit();
    auto deposit = screen->Corn();
    goTo(screen, &WEItemDposViewController::ViewPageE);
    auto pageE = screen->ViewPageE();
    refresh(screen, pageE);
    const auto listed = pageE->DataSource().size();
    const auto fetched = received("pl");
    // The deposit's balance is on its way: the deposit drops the page's request.
    dispatcher_.scriptFault(sim::Fault::hold());
    deposit->changeWithVerb("balance", {}, nullptr);
    ASSERT_TRUE(deposit->isChangeInProgress());
    driver.tap(screen->MyFooterItemA());
    settle();
    // The dropped request must not leave the page loading, since no answer would ever clear it.
    EXPECT_FALSE(pageE->isLoading()) << "no answer would end the loading state";
    EXPECT_EQ(pageE->DataSource().size(), listed);
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    shoot("periodic-busy-deposit");
    dispatcher_.releaseHeld();
    ASSERT_TRUE(answered([&] { return !deposit->isChangeInProgress(); }));
    // Releasing the held answer lets the balance request finish, and it still sends no new "pl".
    EXPECT_EQ(received("pl"), fetched);
}

TEST_P(ChequePeriodicFlow, PeriodicFailuresLeadWithTheirOwnText) {
    auto screen = openCurrentDeposit();
    goTo(screen, &WEItemDposViewController::ViewPageE);
    auto pageE = screen->ViewPageE();
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "pl"));
    refresh(screen, pageE);
    ASSERT_TRUE(alertText().has_value());
    // A list that failed to load: nothing was being saved.
    EXPECT_EQ(alertText()->rfind(text("ErrorMessage.ListView.FailureLoading"), 0), 0u);
    EXPECT_EQ(alertText()->find(text("MsgBox.Periodic.Failure")), std::string::npos);
    driver.tapPanelButton(0);
    settle();

    // A cancel the bank refused keeps the report's own text.
    refresh(screen, pageE);
    ASSERT_FALSE(pageE->DataSource().empty());
    // PeriodicType 1 is cancelled with "PBCA" and any other type with "PSCA", so the fault is
    // aimed at the word that will be sent.
    const bool bill = pageE->DataSource()[0].objectAs<OMPeriodic>()->PeriodicType() == 1;
    dispatcher_.scriptFault(sim::Fault::serverError("E100", bill ? "PBCA" : "PSCA"));
    ASSERT_TRUE(driver.longPressRow(pageE->MyTable(), {0, 0}));
    settle();
    driver.tapPanelButton(0);
    settle();
    EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
    driver.tapPanelButton(0);
    // The wait needs the alert and the end of loading together, so the check comes after the
    // refused cancel has been handled.
    ASSERT_TRUE(answered([&] { return alertText().has_value() && !pageE->isLoading(); }));
    EXPECT_EQ(received(bill ? "PBCA" : "PSCA"), 1u);
    EXPECT_EQ(alertText()->rfind(text("MsgBox.Periodic.Failure"), 0), 0u);
    driver.tapPanelButton(0);
    settle();

    driver.tap(screen->MyFooterItemB());
    settle();
    auto form = std::dynamic_pointer_cast<WEPeriodicViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(form);
    // A refused "bp" keeps the form on top after the alert is dismissed.
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "bp"));
    driver.tap(std::dynamic_pointer_cast<WEPeriodicViewPage>(form->ViewPage())->btnAdd);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText()->rfind(text("MsgBox.Periodic.Failure"), 0), 0u);
    driver.tapPanelButton(0);
    settle();
    EXPECT_EQ(app->NavigationController()->topViewController(), form);
    // Back leaves without telling the page.
    form->onHeaderItemClicked(1);
    settle();
    EXPECT_EQ(app->NavigationController()->topViewController(), screen);
}

// Both languages run every cheque and periodic test.
INSTANTIATE_TEST_SUITE_P(Languages, ChequePeriodicFlow, ::testing::Values("fa", "en"));

}  // namespace
