// The information desk against the demo bank on loopback: the rate list and
// the currency list, both plan lists, the branch list with its finder, and
// the IBAN lookup. Each flow draws its screens in Persian and English.
#include <memory>
#include <string>

#include "halvik/Core/USString.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "src/Core/ObjectModel/OMBranchInfoRepository.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRateRepository.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMInterestPlanRepository.h"
#include "src/Core/ObjectModel/OMLoanPlanRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindView.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoFindViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEBranchInfoListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WECurrencyRateListViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanView.h"
#include "src/Wapp/Viewers/InfoDesk/WEIbanViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewController.h"
#include "src/Wapp/Viewers/InfoDesk/WEInfoDeskViewPage.h"
#include "src/Wapp/Viewers/InfoDesk/WEPlanListViewControllers.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "tests/flows/CannotStore.h"
#include "tests/flows/FlowFixture.h"
#include "tests/flows/InfoRows.h"

namespace {

using flowtest::FlowFixture;

// Fixture parameterized by interface language. Every test starts on a freshly pushed information
// desk, signed in as the demo customer.
class InfoDeskFlow : public FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        signInAsDemo();
        // Past the first-load page, once it has handed over.
        ASSERT_TRUE(runUntil([&] { return stack().size() == 2 && stack().back() != "WAWaitOnViewController"; }));
        settle();
        // The desk is built and pushed directly rather than reached by taps. The desk member is
        // what deskPage and open read.
        desk = std::make_shared<WEInfoDeskViewController>();
        nav()->pushViewController(desk, false);
        settle();
    }
    std::shared_ptr<kv::ui::NavigationController> nav() { return app->NavigationController(); }
    // Lets pending taps, run-loop work and layout finish, in that order, so table cells exist and
    // their texts are current before a test reads them.
    void settle() {
        driver.settle();
        kv::RunLoop::Current().runUntilIdle();
        app->Window()->layoutIfNeeded();
    }
    template <class Screen>
    std::shared_ptr<Screen> top() {
        return std::dynamic_pointer_cast<Screen>(nav()->topViewController());
    }
    // Opens a desk button's screen.
    template <class Screen>
    std::shared_ptr<Screen> open(const std::shared_ptr<GTButton>& button) {
        auto page = std::dynamic_pointer_cast<WEInfoDeskViewPage>(desk->ViewPage());
        EXPECT_TRUE(driver.tap(button->btnButton()));
        settle();
        return top<Screen>();
    }
    std::shared_ptr<WEInfoDeskViewPage> deskPage() {
        return std::dynamic_pointer_cast<WEInfoDeskViewPage>(desk->ViewPage());
    }
    // Only section 0 is read, since every list in these tests is flat.
    std::shared_ptr<VWViewCell> cellAt(const std::shared_ptr<VWListView>& page, int row) {
        return page->MyTable()->cellForRowAtIndexPath<VWViewCell>({0, row});
    }
    // A hidden table counts as no rows, so a list in its failure state reads as empty whatever its
    // data source still holds.
    int rows(const std::shared_ptr<VWListView>& page) {
        return page->MyTable()->isHidden() ? 0 : page->tableViewNumberOfRowsInSection(*page->MyTable(), 0);
    }
    // Answers the alert or sheet on top with its first button.
    void dismissAlert() {
        ASSERT_TRUE(driver.tapPanelButton(0));
        settle();
    }
    // The refresh button, then the answer.
    bool refresh(const std::shared_ptr<VWBaseViewController>& screen, const std::shared_ptr<VWListView>& page) {
        if (!driver.tap(screen->MyFooterItemA())) return false;
        bool done = runUntil([&] { return !page->isLoading(); });
        settle();
        return done;
    }

    std::shared_ptr<WEInfoDeskViewController> desk;
};

// Each desk button must open a screen of its own type. The IBAN screen's header item A leads back
// to this same desk object.
TEST_P(InfoDeskFlow, DeskOpensEachOfItsScreens) {
    EXPECT_EQ(desk->MyHeaderText()->text(), text("HT.InfoDesk"));
    ASSERT_TRUE(deskPage());
    EXPECT_EQ(deskPage()->button("btnIban")->Text(), text("Button.IBAN"));
    shoot("info-desk");
    EXPECT_TRUE(open<WECurrencyRateListViewController>(deskPage()->button("btnCurrencyRate")));
    nav()->popViewControllerAnimated(false);
    EXPECT_TRUE(open<WEInterestPlanListViewController>(deskPage()->button("btnInterestPlan")));
    nav()->popViewControllerAnimated(false);
    EXPECT_TRUE(open<WELoanPlanListViewController>(deskPage()->button("btnLoanPlan")));
    nav()->popViewControllerAnimated(false);
    EXPECT_TRUE(open<WEBranchInfoListViewController>(deskPage()->button("btnBranchInfo")));
    nav()->popViewControllerAnimated(false);
    EXPECT_TRUE(open<WEIbanViewController>(deskPage()->button("btnIban")));
    driver.tap(top<WEIbanViewController>()->MyHeaderItemA());
    settle();
    EXPECT_EQ(top<WEInfoDeskViewController>(), desk);
}

TEST_P(InfoDeskFlow, RatesFollowThePreferredCurrencies) {
    // Start with no preferred currency.
    for (const auto& currency : OMCurrencyRepository::Current()->toTypedArray()) {
        currency->setPreferred(false);
        currency->saveChanges();
    }
    auto rates = open<WECurrencyRateListViewController>(deskPage()->button("btnCurrencyRate"));
    ASSERT_TRUE(rates && rates->ViewPage());
    auto page = rates->ViewPage();
    EXPECT_EQ(rates->MyHeaderText()->text(), text("HT.CurrencyRate.List"));
    ASSERT_TRUE(OMCurrencyRepository::Current()->getPreferredCurrencys().empty());
    EXPECT_EQ(rows(page), 0);

    // No preferred currency: refresh only says so.
    ASSERT_TRUE(driver.tap(rates->MyFooterItemA()));
    settle();
    EXPECT_EQ(alertText(), text("NoPreferredCurrencys"));
    EXPECT_EQ(received("U"), 0u);
    shoot("rates-none-preferred");
    dismissAlert();

    // The currency list: tick USD; EUR on and off again.
    ASSERT_TRUE(driver.tap(rates->MyFooterItemB()));
    settle();
    auto currencies = top<WECurrencyListViewController>();
    ASSERT_TRUE(currencies && currencies->ViewPage());
    EXPECT_EQ(currencies->MyHeaderText()->text(), text("HT.Currency.List"));
    auto all = OMCurrencyRepository::Current()->toTypedArray();
    // A code's table row is taken to be its index in the repository's array, in the repository's
    // order.
    auto rowOf = [&](const std::string& code) {
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->Code() == code) return static_cast<int>(i);
        return -1;
    };
    // USD is ticked once and EUR twice, so USD ends preferred and EUR does not.
    for (const std::string code : {"USD", "EUR", "EUR"}) {
        int row = rowOf(code);
        ASSERT_GE(row, 0) << code;
        // Scrolling first makes the row's cell exist before cellAt asks for it.
        currencies->ViewPage()->MyTable()->scrollToRowAtIndexPath({0, row}, kv::ui::TableViewScrollPosition::Middle,
                                                                  false);
        settle();
        auto cell = cellAt(currencies->ViewPage(), row);
        ASSERT_TRUE(cell) << code;
        EXPECT_EQ(cell->lblParamA()->text(), code);
        ASSERT_TRUE(driver.tap(cell->btnCheck())) << code;
    }
    currencies->ViewPage()->MyTable()->scrollToRowAtIndexPath({0, 0}, kv::ui::TableViewScrollPosition::Top, false);
    settle();
    shoot("currencies");
    // Stored at once: a fresh read of the table has the same flags.
    OMCurrencyRepository::freeCurrent();
    EXPECT_TRUE(OMCurrencyRepository::Current()->getBySign("USD")->IsPreferred());
    EXPECT_FALSE(OMCurrencyRepository::Current()->getBySign("EUR")->IsPreferred());

    // Back: one never-fetched row.
    ASSERT_TRUE(driver.tap(currencies->MyHeaderItemA()));
    settle();
    ASSERT_EQ(top<WECurrencyRateListViewController>(), rates);
    // The rate list now has one row, for USD. Its two lines show only their label texts, since no
    // rate was ever fetched.
    ASSERT_EQ(rows(page), 1);
    EXPECT_EQ(cellAt(page, 0)->lblParamA()->text(), text("Adapter.CurrencyRate.B"));
    EXPECT_EQ(cellAt(page, 0)->lblParamB()->text(), text("Adapter.CurrencyRate.E"));
    ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, 0}));
    settle();
    EXPECT_EQ(top<WECurrencyRateListViewController>(), rates) << "a rate never fetched opens nothing";

    // A failed refresh: the alert, the failure state, the button back. A code
    // no text knows reads as the general failure alone, never as the code.
    dispatcher_.scriptFault(sim::Fault::serverError("Sys.Busy", "U"));
    ASSERT_TRUE(refresh(rates, page));
    // The expected text is the general message built for "unhandledException" with no other input.
    // value_or keeps the second check failing when no alert is shown at all.
    EXPECT_EQ(alertText(),
              WAErrorMessageBuilder::Current()->buildAny({}, std::string("unhandledException"), nullptr, std::nullopt));
    EXPECT_EQ(alertText().value_or("Sys.Busy").find("Sys.Busy"), std::string::npos);
    EXPECT_TRUE(rates->MyFooterItemA()->isEnabled());
    // The row it showed can be gone back to.
    EXPECT_TRUE(page->MyTable()->isHidden());
    EXPECT_FALSE(page->MyButton()->isHidden());
    EXPECT_EQ(page->MyButton()->titleForState(kv::ui::ControlStateNormal), text("Return"));
    shoot("rates-failure");
    dismissAlert();
    ASSERT_TRUE(driver.tap(page->MyButton()));
    settle();
    EXPECT_FALSE(page->MyTable()->isHidden());
    EXPECT_EQ(rows(page), 1);

    // Refresh: the price and its time, and the details in rials.
    ASSERT_TRUE(refresh(rates, page));
    EXPECT_FALSE(alertText().has_value());
    // Two requests in all have now been sent: the failed one and this one.
    EXPECT_EQ(received("U"), 2u);
    ASSERT_EQ(rows(page), 1);
    const std::string priceLine = cellAt(page, 0)->lblParamA()->text();
    // The first line starts with its label and runs past it, so a price was added. The second line
    // starts with the C label.
    EXPECT_EQ(priceLine.rfind(text("Adapter.CurrencyRate.B"), 0), 0u);
    EXPECT_GT(priceLine.size(), text("Adapter.CurrencyRate.B").size());
    EXPECT_EQ(cellAt(page, 0)->lblParamB()->text().rfind(text("Adapter.CurrencyRate.C"), 0), 0u);
    shoot("rates");
    ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, 0}));
    settle();
    // Tapping the row opens a details screen built from the CurrencyRate row file.
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->File(), "CurrencyRate");
    EXPECT_EQ(item->MyHeaderText()->text(), text("ViewName.CurrencyRate.Item"));
    shoot("rate-item");
}

TEST_P(InfoDeskFlow, PlanListsRefreshOpenAndDelete) {
    // Each case gives a trace name, how to open the list, the request word that each refresh sends
    // once, the details' row file, and how many plans are stored.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<WEListScreen>()> openIt;
        const char* word;
        const char* file;
        std::function<size_t()> count;
    };
    const Case cases[] = {
        {"interest-plans",
         [&] {
             return std::static_pointer_cast<WEListScreen>(
                 open<WEInterestPlanListViewController>(deskPage()->button("btnInterestPlan")));
         },
         "R", "InterestPlan", [] { return OMInterestPlanRepository::Current()->count(); }},
        {"loan-plans",
         [&] {
             return std::static_pointer_cast<WEListScreen>(
                 open<WELoanPlanListViewController>(deskPage()->button("btnLoanPlan")));
         },
         "lo", "LoanPlan", [] { return OMLoanPlanRepository::Current()->count(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = c.openIt();
        ASSERT_TRUE(screen && screen->ViewPage());
        auto page = screen->ViewPage();
        // Before any refresh the list is empty and shows its no-data label.
        EXPECT_EQ(rows(page), 0);
        EXPECT_FALSE(page->MyLabel()->isHidden()) << "the no-data text";
        ASSERT_TRUE(refresh(screen, page));
        // Exactly one request so far, so this first refresh is what sent it.
        EXPECT_EQ(received(c.word), 1u);
        const size_t stored = c.count();
        ASSERT_GT(stored, 0u);
        EXPECT_EQ(rows(page), static_cast<int>(stored));
        EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
        shoot(c.what);

        // Opens the first plan's details, checks their row file, then returns with header item A.
        ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, 0}));
        settle();
        auto item = top<VWItemViewController>();
        ASSERT_TRUE(item);
        EXPECT_EQ(item->File(), c.file);
        shoot(std::string(c.what) + "-item");
        driver.tap(item->MyHeaderItemA());
        settle();

        // Delete the first plan: menu, question, gone; a refresh brings it back.
        ASSERT_TRUE(driver.longPressRow(page->MyTable(), {0, 0}));
        settle();
        ASSERT_TRUE(driver.tapPanelButton(text("PopupMenu.DeleteItem")));
        settle();
        EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
        ASSERT_TRUE(driver.tapPanelButton(text("UIAlertView.Button.Yes")));
        settle();
        EXPECT_EQ(c.count(), stored - 1);
        EXPECT_EQ(rows(page), static_cast<int>(stored - 1));
        ASSERT_TRUE(refresh(screen, page));
        EXPECT_EQ(c.count(), stored);
        driver.tap(screen->MyHeaderItemA());
        settle();
    }
}

TEST_P(InfoDeskFlow, InterestPlanDetailsShowTheRateInPercent) {
    auto screen = open<WEInterestPlanListViewController>(deskPage()->button("btnInterestPlan"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(refresh(screen, screen->ViewPage()));
    auto plan = OMInterestPlanRepository::Current()->toTypedArray().front();
    // The provider turns a plan and a row description into the shown text. Only PropertyName is
    // set in each description built here.
    WEInterestPlanViewPageValueProvider provider;
    auto rate = VWInfoViewItem::initWithArgs(kv::Value(kv::Dictionary{{"PropertyName", kv::Value("Rate")}}));
    auto other = VWInfoViewItem::initWithArgs(kv::Value(kv::Dictionary{{"PropertyName", kv::Value("Name")}}));
    // The rate is shown together with the Percentage text, while Name gives an empty string from
    // this provider. A rate at DecimalExtender's default value shows the NullValueRequiresUpdate
    // text instead.
    const std::string shown = provider.getValueForCorn(plan, *rate);
    EXPECT_NE(shown.find(text("Percentage")), std::string::npos) << shown;
    EXPECT_EQ(provider.getValueForCorn(plan, *other), "");
    plan->setRate(DecimalExtender::defaulValue());
    EXPECT_EQ(provider.getValueForCorn(plan, *rate), text("NullValueRequiresUpdate"));
}

TEST_P(InfoDeskFlow, EachInterestPlanShowsItsOwnCurrency) {
    auto screen = open<WEInterestPlanListViewController>(deskPage()->button("btnInterestPlan"));
    ASSERT_TRUE(screen);
    auto page = screen->ViewPage();
    ASSERT_TRUE(refresh(screen, page));
    // The demo bank's plan 40 is in dollars, the others in rials.
    auto currencies = OMCurrencyRepository::Current();
    int dollarRow = -1;
    for (int row = 0; row < rows(page); ++row) {
        // Each cell's tag is its plan's Id, which links the row back to the stored plan.
        auto plan = OMInterestPlanRepository::Current()->getById(cellAt(page, row)->tag());
        ASSERT_TRUE(plan);
        // Code "40" expects USD and every other plan expects IRR. The first line is the A label
        // followed by that currency's asString.
        auto currency = currencies->getBySign(plan->Code() == "40" ? "USD" : "IRR");
        EXPECT_EQ(cellAt(page, row)->lblParamA()->text(), text("Adapter.InterestPlan.A") + currency->asString())
            << plan->Code();
        if (plan->Code() == "40") dollarRow = row;
    }
    ASSERT_GE(dollarRow, 0);
    shoot("interest-plans");
    ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, dollarRow}));
    settle();
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    // The dollar plan's details show the same currency text under the Currency property.
    EXPECT_EQ(flowtest::infoValue(*item->ViewPage(), "Currency"), currencies->getBySign("USD")->asString());
    shoot("interest-plan-dollar");
}

TEST_P(InfoDeskFlow, BranchesRefreshSearchAndFind) {
    auto screen = open<WEBranchInfoListViewController>(deskPage()->button("btnBranchInfo"));
    ASSERT_TRUE(screen && screen->ViewPage());
    auto page = screen->ViewPage();
    EXPECT_EQ(screen->MyHeaderText()->text(), text("ViewName.BranchInfo.List"));
    ASSERT_TRUE(refresh(screen, page));
    const size_t stored = OMBranchInfoRepository::Current()->count();
    ASSERT_GT(stored, 1u);
    EXPECT_EQ(rows(page), static_cast<int>(stored));
    shoot("branches");

    // Cancel in the menu, or "No" to the question, deletes nothing.
    ASSERT_TRUE(driver.longPressRow(page->MyTable(), {0, 0}));
    settle();
    ASSERT_TRUE(driver.tapPanelButton(text("UIActionSheet.Button.Cancel")));
    settle();
    EXPECT_FALSE(alertText().has_value());
    ASSERT_TRUE(driver.longPressRow(page->MyTable(), {0, 0}));
    settle();
    ASSERT_TRUE(driver.tapPanelButton(text("PopupMenu.DeleteItem")));
    settle();
    ASSERT_TRUE(driver.tapPanelButton(text("UIAlertView.Button.No")));
    settle();
    EXPECT_EQ(OMBranchInfoRepository::Current()->count(), stored);
    EXPECT_EQ(rows(page), static_cast<int>(stored));

    // The finder: an empty keyword is refused; a local search finds the first branch's code.
    ASSERT_TRUE(driver.tap(screen->MyFooterItemB()));
    settle();
    auto finder = top<WEBranchInfoFindViewController>();
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->MyHeaderText()->text(), text("HT.BranchFinder"));
    auto form = std::dynamic_pointer_cast<WEBranchInfoFindView>(finder->ViewPage());
    ASSERT_TRUE(form);
    ASSERT_TRUE(driver.tap(form->btnSearch));
    settle();
    EXPECT_EQ(alertText(), text("EVV.Keyword"));
    dismissAlert();
    auto first = OMBranchInfoRepository::Current()->toTypedArray().front();
    // The keyword is the first stored branch's name. With cbxDomain checked, the search sends no
    // "A" request and returns to the same list in result mode.
    finder->setKeyword(first->Name());
    form->cbxDomain->setChecked(true);
    shoot("branch-finder");
    const size_t searchesBefore = received("A");
    ASSERT_TRUE(driver.tap(form->btnSearch));
    settle();
    ASSERT_EQ(top<WEBranchInfoListViewController>(), screen);
    EXPECT_TRUE(screen->InSearchResultMode());
    EXPECT_EQ(received("A"), searchesBefore) << "a local search sends nothing";
    // Result mode changes the header to HT.FinderResult, hides the refresh item and lists the
    // found branch first.
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.FinderResult"));
    EXPECT_TRUE(screen->MyFooterItemA()->isHidden());
    ASSERT_GE(rows(page), 1);
    EXPECT_EQ(cellAt(page, 0)->lblHeader()->text(), first->Name());
    shoot("branch-result");

    // Details of the found branch; back keeps the result mode's footer.
    ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, 0}));
    settle();
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->File(), "BranchInfo");
    shoot("branch-item");
    driver.tap(item->MyHeaderItemA());
    settle();
    // Coming back from the details keeps result mode, so refresh stays hidden.
    EXPECT_TRUE(screen->MyFooterItemA()->isHidden());

    // A server search in a new list screen.
    driver.tap(screen->MyHeaderItemA());
    settle();
    screen = open<WEBranchInfoListViewController>(deskPage()->button("btnBranchInfo"));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(driver.tap(screen->MyFooterItemB()));
    settle();
    finder = top<WEBranchInfoFindViewController>();
    ASSERT_TRUE(finder);
    finder->setKeyword(first->Name());
    form = std::dynamic_pointer_cast<WEBranchInfoFindView>(finder->ViewPage());
    ASSERT_TRUE(driver.tap(form->btnSearch));
    ASSERT_TRUE(runUntil([&] { return !screen->ViewPage()->isLoading(); }));
    settle();
    EXPECT_EQ(received("A"), searchesBefore + 1);
    EXPECT_GE(rows(screen->ViewPage()), 1);
}

TEST_P(InfoDeskFlow, IbanLookupShowsTheIbanAndStoresNothing) {
    auto screen = open<WEIbanViewController>(deskPage()->button("btnIban"));
    ASSERT_TRUE(screen);
    auto form = std::dynamic_pointer_cast<WEIbanView>(screen->ViewPage());
    ASSERT_TRUE(form);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.IBAN"));
    const size_t deposits = OMDepositRepository::Current()->count();

    // Empty: the validator's alert, nothing sent.
    ASSERT_TRUE(driver.tap(form->btnSearch));
    settle();
    EXPECT_EQ(alertText(), text("VA.DposNumberEmpty"));
    dismissAlert();
    // Separators would split the command, a direction mark would show it in
    // another order than it is sent: refused before sending, naming the field.
    for (const char* bad : {"0301-1122334-1#2", "0301-\u202e1-4332211"}) {
        screen->setDposNumber(bad);
        ASSERT_TRUE(driver.tap(form->btnSearch));
        settle();
        EXPECT_EQ(alertText(), refusalOf("NovaItem.Dpos.Number")) << bad;
        dismissAlert();
    }
    EXPECT_EQ(received("gi"), 0u);
    // At most 21 characters.
    screen->setDposNumber("");
    form->txtDposNumber->TextCoeur()->setText("");
    EXPECT_EQ(form->txtDposNumber->TextCoeur()->MaxTextLength(), 21u);

    // Another customer's deposit: looked up, shown, never stored.
    screen->setDposNumber("0301-1122334-1");
    shoot("iban-form");
    ASSERT_TRUE(driver.tap(form->btnSearch));
    // Waits for either the details screen or an alert, whichever comes first.
    ASSERT_TRUE(runUntil([&] { return top<VWItemViewController>() != nullptr || alertText().has_value(); }));
    settle();
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->File(), "Iban");
    // The looked-up deposit is held by WEIbanView, not the repository. Its IBAN is filled in, the
    // deposit count is unchanged, and the received IBAN appears in the log.
    ASSERT_TRUE(WEIbanView::lookedUpDeposit());
    EXPECT_FALSE(WEIbanView::lookedUpDeposit()->IBAN().empty());
    EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
    EXPECT_EQ(log_.contains("received iban = " + WEIbanView::lookedUpDeposit()->IBAN()), true);
    shoot("iban-item");

    // A number the bank does not know: the "iban" failure text, the form stays.
    driver.tap(item->MyHeaderItemA());
    settle();
    screen->setDposNumber("9999-0000000-9");
    ASSERT_TRUE(driver.tap(form->btnSearch));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(top<WEIbanViewController>(), screen);
    EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
}

// Pushes an add form; the closure records what it hands back.
template <class Form>
std::shared_ptr<Form> pushForm(const std::shared_ptr<kv::ui::NavigationController>& nav, kv::Value& handedBack) {
    auto form = std::make_shared<Form>();
    form->setOnViewControllerClosed([&handedBack](const kv::ObjectPtr&, const kv::Value& item) { handedBack = item; });
    nav->pushViewController(form, false);
    return form;
}

TEST_P(InfoDeskFlow, AddFormsCheckTheNumberInOrder) {
    // Each case gives an add form, the number typed into it, and the alert key expected when Add
    // is tapped.
    struct Case {
        const char* form;
        const char* number;
        const char* message;  // none: passes the checks
    };
    // Both request words are summed before the cases, so the final check shows that no case sent
    // either one.
    const size_t sentBefore = received("acc") + received("T");
    const Case cases[] = {
        {"card", "", "VA.CardNumberEmpty"},
        {"card", "999799123456789", "VA.CardNumberRegEx"},
        {"dpos", "", "VA.DposNumberEmpty"},
        {"dpos", "0401-123-1", "VA.DposNumberRegEx"},
        {"loan", "", "VA.LoanNumberEmpty"},
        {"loan", "12-3-45678-9", "VA.LoanNumberRegEx"},   // the dots are literal
        {"loan", "x12.3.45678.9", "VA.LoanNumberRegEx"},  // and the pattern is whole
        {"loan", "12.3.45 678.9", "VA.LoanNumberRegEx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.number);
        kv::Value handedBack;
        std::shared_ptr<WENovaViewController> form;
        // The three forms share the WENovaViewController base, whose page() gives the number field
        // and the Add button.
        if (std::string(c.form) == "card") form = pushForm<WENovaCardViewController>(nav(), handedBack);
        else if (std::string(c.form) == "dpos") form = pushForm<WENovaDposViewController>(nav(), handedBack);
        else form = pushForm<WENovaLoanViewController>(nav(), handedBack);
        settle();
        auto page = form->page();
        ASSERT_TRUE(page);
        page->txtNumber->TextCoeur()->setText(c.number);
        ASSERT_TRUE(driver.tap(page->btnAdd));
        settle();
        EXPECT_EQ(alertText(), text(c.message));
        dismissAlert();
        // After the alert the form hands nothing back and stays on top. Header item A then leaves
        // it before the next case.
        EXPECT_TRUE(handedBack.isNone());
        EXPECT_EQ(top<WENovaViewController>(), form);
        driver.tap(form->MyHeaderItemA());
        settle();
    }
    EXPECT_EQ(received("acc") + received("T"), sentBefore);
}

TEST_P(InfoDeskFlow, AddFormsStoreOrVerify) {
    // A card, stored here as another person's.
    const size_t accBefore = received("acc");
    const size_t tBefore = received("T");
    kv::Value handedBack;
    // A card with a name and a 16-digit number, the field's limit, is stored as ownership 3 with a
    // positive Id, and the form closes back to the desk.
    auto cardForm = pushForm<WENovaCardViewController>(nav(), handedBack);
    settle();
    EXPECT_EQ(cardForm->MyHeaderText()->text(), text("NovaItem.Card.ViewName"));
    EXPECT_EQ(cardForm->page()->txtNumber->TextCoeur()->MaxTextLength(), 16u);
    cardForm->page()->txtName->TextCoeur()->setText("Travel");
    cardForm->page()->txtNumber->TextCoeur()->setText("9999867099998888");
    shoot("add-card");
    ASSERT_TRUE(driver.tap(cardForm->page()->btnAdd));
    settle();
    auto card = handedBack.objectAs<OMCard>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->Number(), "9999867099998888");
    EXPECT_EQ(card->Ownership(), 3);
    EXPECT_GT(card->Id(), 0);
    EXPECT_EQ(top<WEInfoDeskViewController>(), desk);

    // Another person's deposit: stored at once, nothing sent.
    handedBack = kv::Value();
    auto dposForm = pushForm<WENovaDposViewController>(nav(), handedBack);
    settle();
    dposForm->page()->txtName->TextCoeur()->setText("Rent");
    dposForm->page()->txtNumber->TextCoeur()->setText("0401-1234567-1");
    shoot("add-deposit");
    ASSERT_TRUE(driver.tap(dposForm->page()->btnAdd));
    settle();
    auto deposit = handedBack.objectAs<OMDeposit>();
    ASSERT_TRUE(deposit);
    EXPECT_EQ(deposit->Ownership(), 3);
    EXPECT_EQ(deposit->DepositType(), 0);
    EXPECT_GT(deposit->Id(), 0);
    EXPECT_EQ(received("acc"), accBefore);

    // The same number again: already there.
    handedBack = kv::Value();
    dposForm = pushForm<WENovaDposViewController>(nav(), handedBack);
    settle();
    dposForm->page()->txtNumber->TextCoeur()->setText("0401-1234567-1");
    ASSERT_TRUE(driver.tap(dposForm->page()->btnAdd));
    settle();
    EXPECT_EQ(alertText(), text("FoundButNotNew"));
    dismissAlert();

    // One's own deposit, verified by the bank.
    const std::string own = "0201-4455667-2";
    // Removing any stored copy first lets the number count as new. With cbxOwnership checked, Add
    // sends one "acc" request and hands the deposit back once the bank answers.
    if (OMDepositRepository::Current()->getBySign(own))
        OMDepositRepository::Current()->remove(OMDepositRepository::Current()->getBySign(own));
    dposForm->page()->txtNumber->TextCoeur()->setText(own);
    dposForm->page()->cbxOwnership->setChecked(true);
    ASSERT_TRUE(driver.tap(dposForm->page()->btnAdd));
    ASSERT_TRUE(runUntil([&] { return !handedBack.isNone() || alertText().has_value(); }));
    settle();
    ASSERT_FALSE(alertText().has_value()) << *alertText();
    ASSERT_TRUE(handedBack.objectAs<OMDeposit>());
    EXPECT_EQ(handedBack.objectAs<OMDeposit>()->Number(), own);
    EXPECT_EQ(received("acc"), accBefore + 1);
    EXPECT_EQ(top<WEInfoDeskViewController>(), desk);

    // A loan the bank does not know: a message, the form stays, nothing stored.
    handedBack = kv::Value();
    auto loanForm = pushForm<WENovaLoanViewController>(nav(), handedBack);
    settle();
    const size_t loans = OMLoanRepository::Current()->count();
    loanForm->page()->txtNumber->TextCoeur()->setText("12.3.45678.9");
    shoot("add-loan");
    ASSERT_TRUE(driver.tap(loanForm->page()->btnAdd));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(received("T"), tBefore + 1);
    EXPECT_TRUE(handedBack.isNone());
    EXPECT_EQ(top<WENovaLoanViewController>(), loanForm);
    EXPECT_EQ(OMLoanRepository::Current()->count(), loans);
    dismissAlert();

    // One of the demo bank's loans, typed as its number reads: verified and stored.
    const std::string demoLoan = "1402.775.1007.1";
    // Removing any stored copy first makes the count rise by exactly one. This is the test's
    // second "T" request.
    if (auto stored = OMLoanRepository::Current()->getBySign(demoLoan)) OMLoanRepository::Current()->remove(stored);
    const size_t before = OMLoanRepository::Current()->count();
    loanForm->page()->txtName->TextCoeur()->setText("Car");
    loanForm->page()->txtNumber->TextCoeur()->setText(demoLoan);
    ASSERT_TRUE(driver.tap(loanForm->page()->btnAdd));
    ASSERT_TRUE(runUntil([&] { return !handedBack.isNone() || alertText().has_value(); }));
    settle();
    ASSERT_FALSE(alertText().has_value()) << *alertText();
    auto loan = handedBack.objectAs<OMLoan>();
    ASSERT_TRUE(loan);
    EXPECT_EQ(loan->Number(), demoLoan);
    EXPECT_EQ(received("T"), tBefore + 2);
    EXPECT_EQ(OMLoanRepository::Current()->count(), before + 1);
    EXPECT_EQ(top<WEInfoDeskViewController>(), desk);
}

TEST_P(InfoDeskFlow, NumberFieldsOpenTheirPadAndTakeNothingElse) {
    // Each case gives the form, the keyboard its number field should ask for, the typed string,
    // and what the field keeps.
    struct Case {
        const char* form;
        kv::ui::KeyboardType pad;
        const char* typed;  // from the desktop's keyboard, letters and brackets among the digits
        const char* kept;   // the field's value, ASCII digits
    };
    // The card field keeps digits only, so "9999-86ab70(33)44.5566" becomes "9999867033445566".
    // The deposit and IBAN fields also keep hyphens. The loan field keeps dots but drops the
    // hyphen, so "12.3-456a78.(9)" becomes "12.345678.9".
    const Case cases[] = {
        {"card", kv::ui::KeyboardType::NumberPad, "9999-86ab70(33)44.5566", "9999867033445566"},
        {"dpos", kv::ui::KeyboardType::PhonePad, "0301-11x22(334).-1", "0301-1122334-1"},
        {"loan", kv::ui::KeyboardType::DecimalPad, "12.3-456a78.(9)", "12.345678.9"},
        {"iban", kv::ui::KeyboardType::PhonePad, "0301-11x22[334]-1", "0301-1122334-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        kv::Value handedBack;
        std::shared_ptr<GTTextField> field;
        std::shared_ptr<VWBaseViewController> screen;
        const std::string form = c.form;
        // The IBAN field is reached through the desk. The other three fields are on pushed add
        // forms.
        if (form == "iban") {
            auto iban = open<WEIbanViewController>(deskPage()->button("btnIban"));
            ASSERT_TRUE(iban);
            field = std::dynamic_pointer_cast<WEIbanView>(iban->ViewPage())->txtDposNumber;
            screen = iban;
        } else {
            std::shared_ptr<WENovaViewController> nova;
            if (form == "card") nova = pushForm<WENovaCardViewController>(nav(), handedBack);
            else if (form == "dpos") nova = pushForm<WENovaDposViewController>(nav(), handedBack);
            else nova = pushForm<WENovaLoanViewController>(nav(), handedBack);
            settle();
            ASSERT_TRUE(nova->page());
            field = nova->page()->txtNumber;
            screen = nova;
        }
        ASSERT_TRUE(field);
        EXPECT_EQ(field->TextCoeur()->keyboardType(), c.pad);
        // driver.type is expected to return false for this mixed input, and tapKey("a") to return
        // false as well. Only the filtered characters reach Value.
        EXPECT_FALSE(driver.type(field->TextCoeur(), c.typed));
        EXPECT_EQ(field->Value().value_or(""), c.kept);
        EXPECT_FALSE(driver.tapKey("a")) << "a pad has no letters";
        shoot(std::string("pad-") + c.form);
        // Focus is dropped before leaving, so the next case starts with no field active.
        driver.resignFocus();
        driver.tap(screen->MyHeaderItemA());
        settle();
    }
}

// A phone and a rate read the same in the list and in the details: the phone
// as one left-to-right run, the rate with the interface's decimal separator.
TEST_P(InfoDeskFlow, APhoneAndARateReadInOneOrderInTheListAndTheDetails) {
    // Persian runs expect Persian digits and the Persian decimal separator in both texts.
    const bool persian = GetParam() == "fa";
    struct Case {
        std::string what;
        std::string list;    // what the first row's second line shows
        std::string detail;  // the details' value of the property
        const char* property;
    };
    // The phone is wrapped by leftToRightRun for both the list line and the detail value.
    const std::string phone = USString::leftToRightRun(persian ? "۰۲۱-۸۸۹۰۱۲۳۴" : "021-88901234");
    const Case cases[] = {
        {"branch", text("Adapter.BranchInfo.B") + phone, phone, "TelNumber"},
        {"interest", (persian ? "۱۸٫۵" : "18.5") + text("Adapter.InterestPlan.B"),
         (persian ? "۱۸٫۵ " : "18.5 ") + text("Percentage"), "Rate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<WEListScreen> screen;
        if (c.what == "branch") screen = open<WEBranchInfoListViewController>(deskPage()->button("btnBranchInfo"));
        else screen = open<WEInterestPlanListViewController>(deskPage()->button("btnInterestPlan"));
        ASSERT_TRUE(screen && screen->ViewPage());
        auto page = screen->ViewPage();
        ASSERT_TRUE(refresh(screen, page));
        int row = -1;
        // The last row whose second line matches is the one that gets opened.
        for (int r = 0; r < rows(page); ++r)
            if (cellAt(page, r)->lblParamB()->text() == c.list) row = r;
        ASSERT_GE(row, 0) << "no row shows " << c.list;
        ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, row}));
        settle();
        auto item = top<VWItemViewController>();
        ASSERT_TRUE(item);
        // A missing property reads as "-", which never equals either expected value.
        EXPECT_EQ(flowtest::infoValue(*item->ViewPage(), c.property).value_or("-"), c.detail);
        shoot("one-order-" + c.what);
        driver.tap(item->MyHeaderItemA());
        settle();
        shoot("one-order-" + c.what + "-list");
        driver.tap(screen->MyHeaderItemA());
        settle();
    }
}

// The same "fa" and "en" runs as the loan list.
INSTANTIATE_TEST_SUITE_P(Languages, InfoDeskFlow, ::testing::Values("fa", "en"));

// The desk's lists on a phone that cannot store: each shows what the bank
// answers, without storing it; no "try again", no list that could not be
// loaded, at most the storage's own text.
class InfoDeskOnAPhoneThatCannotStore : public flowtest::CannotStore<InfoDeskFlow> {
protected:
    // Pushes a new desk without settling. open and deskPage read the desk member, so they use this
    // one.
    void reopen() override {
        desk = std::make_shared<WEInfoDeskViewController>();
        nav()->pushViewController(desk, false);
    }
};

TEST_P(InfoDeskOnAPhoneThatCannotStore, EachListShowsTheBanksAnswer) {
    // One preferred currency, kept while the phone still stores.
    auto dollar = OMCurrencyRepository::Current()->getBySign("USD");
    ASSERT_TRUE(dollar);
    dollar->setPreferred(true);
    dollar->saveChanges();
    const bool persian = GetParam() == "fa";
    struct Case {
        const char* what;
        const char* button;
        const char* word;
        std::string shown;  // a text only the bank's answer brings
    };
    // Each case gives a trace name, its desk button, the request word one refresh sends, and a
    // text that appears only once the bank's answer is shown.
    const Case cases[] = {
        {"rates", "btnCurrencyRate", "U", text("Adapter.CurrencyRate.C")},
        {"interest-plans", "btnInterestPlan", "R", (persian ? "۱۸٫۵" : "18.5") + text("Adapter.InterestPlan.B")},
        {"loan-plans", "btnLoanPlan", "lo", "تسهیلات مسکن"},
        {"branches", "btnBranchInfo", "A",
         text("Adapter.BranchInfo.B") + USString::leftToRightRun(persian ? "۰۲۱-۸۸۹۰۱۲۳۴" : "021-88901234")},
    };
    for (const Fault kind : kFaults) {
        SCOPED_TRACE(nameOf(kind));
        ASSERT_NO_FATAL_FAILURE(makeFault(kind));
        // A snapshot of the database, taken before any list is opened under this fault.
        const std::string stored = databaseBytes();
        // told records whether the storage text was already shown. Under FullStorage the first
        // refresh in the loop must raise it as an alert, and later refreshes are not checked that
        // way.
        bool told = kind != Fault::FullStorage;  // at sign-in
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            auto screen = open<WEListScreen>(deskPage()->button(c.button));
            ASSERT_TRUE(screen && screen->ViewPage());
            auto page = screen->ViewPage();
            EXPECT_FALSE(shows(page, c.shown)) << "shown before the bank answered";
            const size_t asked = received(c.word);
            ASSERT_TRUE(refresh(screen, page));
            EXPECT_EQ(received(c.word), asked + 1);
            if (!told) EXPECT_EQ(alertText(), storageText());
            told = true;
            // Any other alert is checked by expectAtMostTheStorageText for this list.
            expectAtMostTheStorageText(c.what);
            EXPECT_GT(rows(page), 0);
            EXPECT_TRUE(shows(page, c.shown));
            EXPECT_FALSE(page->MyTable()->isHidden());
            // The answer must show as a normal list: table visible, return button hidden, no
            // failure text, and refresh enabled.
            EXPECT_TRUE(page->MyButton()->isHidden()) << "no way back to a list that failed";
            EXPECT_FALSE(shows(page, text("ErrorMessage.ListView.FailureLoading")));
            EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
            if (std::string(c.what) == "rates" || std::string(c.what) == "branches")
                picture(std::string("unstored-") + c.what + "-" + nameOf(kind));
            driver.tap(screen->MyHeaderItemA());
            // Goes back to the desk and calms the app before the next list.
            calm();
        }
        // Nothing of it was written.
        EXPECT_EQ(databaseBytes(), stored);
        // Storage is restored before the next fault kind is made.
        ASSERT_NO_FATAL_FAILURE(mendFault());
    }
}

// Both languages again, for the storage-fault runs.
INSTANTIATE_TEST_SUITE_P(Languages, InfoDeskOnAPhoneThatCannotStore, ::testing::Values("fa", "en"));

}  // namespace
