// The card screen: its two pages by language, balances and statement asked
// with the card's secrets (which reach no log line), the statement list and
// a line's detail screen, a failed refresh without stored lines.

#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMStatement.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewPageB.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposInfoViewValueProviderB.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/accounts/AccountsFlow.h"

namespace {

using accountsflow::AccountsFlow;

// Each test runs once per language through the instantiation at the end of the file, starting
// signed in as "demo" with the deposit, card and loan lists already fetched by the AccountsFlow
// set-up.
class CardFlow : public AccountsFlow {};

TEST_P(CardFlow, BalanceAndStatementCarryTheSecretsAndLogNone) {
    // The first card gets PIN 1234, CVV 567 and expiry 0512 and is marked accessible, so both
    // pages can ask the bank straight away without a secrets dialog.
    auto card = accessibleCard();
    auto screen = WEItemCardViewController::initWithCorn(card);
    push(screen);
    ASSERT_EQ(screen->MyViews().size(), 2u);
    EXPECT_EQ(screen->CurrentPage(), screen->ViewPageA());
    // Page A is at index 1 in Persian and at index 0 in English, so the page order is reversed
    // with the language.
    EXPECT_EQ(screen->CurrentPageIndex(), language() == "fa" ? 1 : 0);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemCard.A"));

    // Footer A disables itself while the balance request is outstanding; it turning enabled again
    // is what the wait below takes as the answer having arrived.
    driver.tap(screen->MyFooterItemA());
    EXPECT_FALSE(screen->MyFooterItemA()->isEnabled());
    ASSERT_TRUE(answered([&] { return screen->MyFooterItemA()->isEnabled(); }));
    // lastArgs drops the command's first three words, so the first four left must be PIN, card
    // number, CVV and expiry in exactly that order.
    auto args = lastArgs("cb");
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(args.begin(), args.begin() + 4),
              (std::vector<std::string>{"1234", card->Number(), "567", "0512"}));
    EXPECT_FALSE(DecimalExtender::isNull(card->Withdrawable()));
    EXPECT_TRUE(shows(screen->ViewPageA(), WAHelper::decorateAmount(card->Withdrawable(), card->Currency())));
    shoot("card-a");

    // Paging by -1 in Persian and +1 in English both move from page A to page B.
    driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
    settle();
    ASSERT_EQ(screen->CurrentPage(), screen->ViewPageB());
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.ItemCard.B"));
    EXPECT_TRUE(screen->MyFooterItemB()->isHidden());
    // On page B the same footer A button refreshes the statement, sent as "cs" with the PIN first.
    driver.tap(screen->MyFooterItemA());
    auto pageB = screen->ViewPageB();
    // The page is held in a local so that the wait reads the same page object the tap started
    // loading.
    ASSERT_TRUE(answered([&] { return !pageB->isLoading(); }));
    args = lastArgs("cs");
    ASSERT_GE(args.size(), 4u);
    EXPECT_EQ(args[0], "1234");
    ASSERT_FALSE(pageB->DataSource().empty());
    // One list row for each statement the card now holds, with none dropped or added.
    EXPECT_EQ(pageB->DataSource().size(), card->Statements().size());
    // Every row: the words and the amounts apart, the amounts as every screen
    // shows them, and each line whole on the screen.
    for (size_t row = 0; row < pageB->DataSource().size(); ++row) {
        auto statement = pageB->DataSource()[row].objectAs<OMStatement>();
        auto cell = std::dynamic_pointer_cast<VWViewCell>(
            pageB->tableViewCellForRowAtIndexPath(*pageB->MyTable(), {0, static_cast<int>(row)}));
        ASSERT_TRUE(statement && cell);
        EXPECT_EQ(cell->imgIcon()->image()->name(), "ico-card.png");
        // The header joins the kind's text and the absolute change amount with one space, so a
        // debit and a credit of the same size show the same digits.
        EXPECT_EQ(cell->lblHeader()->text(),
                  WEItemDposInfoViewValueProviderB::kindText(statement->Kind()) + " " +
                      WAHelper::decorateAmount(statement->ChangeAmount().abs(), card->Currency()));
        EXPECT_EQ(cell->lblParamA()->text(),
                  text("Adapter.Statement.A") + WAHelper::decorateAmount(statement->Withdrawable(), card->Currency()));
        for (const auto& label : {cell->lblHeader(), cell->lblParamA(), cell->lblParamB()}) {
            EXPECT_TRUE(flowtest::fitsOnOneLine(*label)) << label->text();
        }
    }
    // The first line is kept before the tap so the detail screen can be checked against its
    // amount.
    auto first = pageB->DataSource()[0].objectAs<OMStatement>();
    shoot("card-b");

    ASSERT_TRUE(driver.tapRow(pageB->MyTable(), {0, 0}));
    settle();
    ASSERT_EQ(stack().back(), "VWItemViewController");
    auto detail = std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    EXPECT_EQ(detail->File(), "CardStatement");
    EXPECT_TRUE(shows(detail->view(), WAHelper::decorateAmount(first->ChangeAmount().abs(), card->Currency())));
    shoot("card-statement-item");
    // Header item 1 leaves the detail screen and returns to the card screen.
    detail->onHeaderItemClicked(1);
    settle();

    // The secrets went on the wire only.
    EXPECT_FALSE(log_.contains("1234"));
    EXPECT_FALSE(log_.contains("567 "));
    EXPECT_FALSE(log_.contains(card->Number()));
    screen->onHeaderItemClicked(1);
    settle();
    // After leaving the card screen the stack is back to the two screens it had after sign-in.
    EXPECT_EQ(stack().size(), 2u);
}

TEST_P(CardFlow, FailedStatementWithoutStoredLinesOffersNoReturn) {
    auto card = accessibleCard();
    auto screen = WEItemCardViewController::initWithCorn(card);
    push(screen);
    driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
    settle();
    // With no stored statements, a failed refresh has no earlier lines to show.
    ASSERT_TRUE(card->Statements().empty());
    // The next "cs" command is answered with server error E100.
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "cs"));
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !screen->ViewPageB()->isLoading(); }));
    EXPECT_TRUE(alertText().has_value());
    // The page's button stays hidden, and footer A is enabled again so the customer can retry.
    EXPECT_TRUE(screen->ViewPageB()->MyButton()->isHidden());
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    // Dismissing the alert keeps its panel from carrying over into the fixture's tear-down.
    driver.tapPanelButton(0);
    settle();
}

// Secrets the bank refuses (here a wrong expiry) give one message for the one
// attempt: a later refresh does not send them again to meet the same refusal,
// it asks for them anew, and sends what the customer typed.
TEST_P(CardFlow, RefusedSecretsAreAskedForAgainNotSentAgain) {
    auto card = OMCardRepository::Current()->items().front();
    // The card starts inaccessible, so the first refresh sends these typed secrets; the bank's
    // card has expiry 0512.
    card->setAccessible(false);
    card->setPIN("1234");
    card->setCVV("567");
    card->setExpiresAt("0612");  // the card's is 0512
    auto screen = WEItemCardViewController::initWithCorn(card);
    push(screen);
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    // Exactly one balance command went out for the refused attempt.
    EXPECT_EQ(received("cb"), 1u);
    driver.tapPanelButton(0);
    settle();
    // Dismissing the refusal clears the PIN and the expiry, which is why later refreshes cannot
    // resend them.
    EXPECT_TRUE(card->PIN().empty() && card->ExpiresAt().empty()) << "the refused secrets are dropped";

    // The first pass closes the dialog with back and the second fills it in; in both passes the
    // tap shows no alert and sends no new "cb".
    for (int again = 0; again < 2; ++again) {
        driver.tap(screen->MyFooterItemA());
        settle();
        EXPECT_FALSE(alertText().has_value());
        EXPECT_EQ(received("cb"), 1u);
        auto dialog = std::dynamic_pointer_cast<DGCardSecurityViewController>(presented());
        ASSERT_TRUE(dialog) << "the secrets are asked for";
        if (again == 0) {
            dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);  // not now
            settle();
            EXPECT_FALSE(presented());
            continue;
        }
        shoot("card-secrets-asked-again");
        auto page = dialog->page();
        ASSERT_TRUE(page);
        // Each field is focused before it is typed into, the way a customer would do it through
        // the keyboard.
        driver.focus(page->txtPIN->TextCoeur());
        driver.type(page->txtPIN->TextCoeur(), "1234");
        driver.focus(page->txtCVV->TextCoeur());
        driver.type(page->txtCVV->TextCoeur(), "567");
        // The expiry comes from the picker rather than from typing; the command checked below must
        // carry 0512.
        page->setExpiresAtWithYear(1405, 12);
        driver.resignFocus();
        dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
        settle();
    }
    // The wait needs both the second balance command and footer A enabled again, so it ends only
    // after that command has been answered.
    ASSERT_TRUE(answered([&] { return screen->MyFooterItemA()->isEnabled() && received("cb") == 2u; }));
    EXPECT_FALSE(alertText().has_value());
    // The accepted secrets make the card accessible again.
    EXPECT_TRUE(card->IsAccessible());
    const auto sent = lastArgs("cb");
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 4),
              (std::vector<std::string>{"1234", card->Number(), "567", "0512"}));
}

// Both languages run every card test.
INSTANTIATE_TEST_SUITE_P(Languages, CardFlow, ::testing::Values("fa", "en"));

}  // namespace
