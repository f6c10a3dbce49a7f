// Home after sign-in: its pages in each language's order with the welcome
// page first, the menu entries and the screens they open, and exit with its
// question.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/View/VWBaseViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/Viewers/Home/WASquareViewPages.h"
#include "tests/flows/home/HomeFixture.h"

namespace {

using hometest::kHome;
// Every TEST_P here runs once per language tag given at the bottom, and GetParam() returns that
// tag; the fixture's SetUp launches the app in it before each test.
class HomeFlow : public hometest::HomeFixture {};

// Only the welcome page is built at sign-in; the others appear as the scroller passes over them,
// in an order that reverses for "fa".
TEST_P(HomeFlow, PagesMirrorWithTheLanguageAndHomeOpensOnTheWelcomePage) {
    signIn();
    // The menus and lists are made when first shown: home opens with their
    // places empty, and after a swipe over them each lies where the language
    // puts it.
    const auto order = [&] {
        // Raw pointers in scroller order, so comparing with expected() checks both which pages
        // exist and where they sit; pages not yet made show as null in both lists.
        std::vector<VWBaseView*> pages;
        for (auto& page : home->MyViews()) pages.push_back(page.get());
        return pages;
    };
    // Rebuilt on each call because the page pointers change once the pages are made.
    const auto expected = [&] {
        std::vector<VWBaseView*> pages = {home->ViewPageF.get(), home->ViewPageE.get(), home->ViewPageA.get(),
                                          home->ViewPageB.get(), home->ViewPageC.get(), home->ViewPageD.get()};
        // English order F, E, A, B, C, D becomes D, C, B, A, E, F for "fa".
        if (GetParam() == "fa") std::reverse(pages.begin(), pages.end());
        return pages;
    };
    EXPECT_FALSE(home->ViewPageB || home->ViewPageC || home->ViewPageD || home->ViewPageE || home->ViewPageF);
    EXPECT_EQ(order(), expected());
    EXPECT_EQ(home->CurrentPage(), home->ViewPageA);
    // From the order above: A sits at index 2 in English and at index 3 once reversed.
    EXPECT_EQ(home->CurrentPageIndex(), GetParam() == "fa" ? 3 : 2);
    EXPECT_EQ(home->MyHeaderText()->text(), text("HT.Square.A"));
    EXPECT_FALSE(home->MyScroller()->isHidden());
    EXPECT_FALSE(home->MyHeaderItemA()->isHidden()) << "exit button";
    EXPECT_TRUE(home->hudProgressBar);
    EXPECT_EQ(home->ViewPageA->lblWelcome->text(), text("Square.Welcome"));
    shoot("home-welcome");

    const struct {
        int logical;
        const char* title;
        const char* picture;
    } steps[] = {{1, "HT.Square.E", "home-menu"}, {0, "HT.Square.F", "home-payments"}};
    for (const auto& step : steps) {
        swipeTo(step.logical);
        EXPECT_EQ(home->MyHeaderText()->text(), text(step.title));
        EXPECT_TRUE(home->MyFooterItemA()->isHidden() && home->MyFooterItemD()->isHidden()) << "no footer on menus";
        shoot(step.picture);
    }
    EXPECT_EQ(home->ViewPageE->button("btnTransfer")->Text(), text("Button.Transfer"));
    EXPECT_EQ(home->ViewPageF->button("btnShopings")->Text(), text("Button.Shopings"));

    // Logical 5 is D, the far end; getting there from F swipes one page at a time over A, B and C,
    // which builds the remaining pages.
    swipeTo(5);
    ASSERT_TRUE(home->ViewPageB && home->ViewPageC && home->ViewPageD && home->ViewPageE && home->ViewPageF);
    EXPECT_EQ(order(), expected());
    EXPECT_EQ(home->CurrentPage(), home->ViewPageD);
    EXPECT_EQ(home->MyHeaderText()->text(), text("HT.Square.D"));
}

// Each menu entry and the screen it pushes; its back button comes home on
// the same page.
TEST_P(HomeFlow, MenuEntriesOpenTheirScreensAndBackKeepsThePage) {
    signIn();
    // Without cards, Billings and Payments answer with the no-card alert instead of pushing their
    // screens, as the next test shows.
    ASSERT_GT(OMCardRepository::Current()->count(), 0u) << "the demo customer has cards";
    const struct {
        int logical;
        const char* button;
        const char* screen;
    } entries[] = {
        {1, "btnTransfer", "WETransferViewController"},         {1, "btnInfoDesk", "WEInfoDeskViewController"},
        {1, "btnTransactions", "WETransactionsViewController"}, {1, "btnSettings", "WESettingsViewController"},
        {0, "btnBillings", "WVBillingsViewController"},         {0, "btnPayments", "WVPaymentsViewController"},
        {0, "btnShopings", "WVShopingsViewController"}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.screen);
        swipeTo(entry.logical);
        // Page and title are taken before the tap so the return can be checked against them.
        auto page = home->CurrentPage();
        const auto title = home->MyHeaderText()->text();
        const auto button =
            entry.logical == 1 ? home->ViewPageE->button(entry.button) : home->ViewPageF->button(entry.button);
        ASSERT_TRUE(driver.tap(button));
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        EXPECT_EQ(stack().back(), entry.screen);
        EXPECT_FALSE(alertText().has_value());
        auto opened = std::dynamic_pointer_cast<VWBaseViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(opened);
        // Lets the pushed screen finish appearing before its back item is tapped.
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_TRUE(driver.tap(opened->MyHeaderItemA()));
        ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
        EXPECT_EQ(home->CurrentPage(), page) << "a later appearance keeps the page";
        EXPECT_EQ(home->MyHeaderText()->text(), title);
    }
}

TEST_P(HomeFlow, PaymentsNeedACardButTheirHistoryDoesNot) {
    // Scripted before sign-in so the fault meets the first load, which then ends with an empty
    // card list.
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "lc"));  // the first load finds no card
    signIn();
    ASSERT_EQ(OMCardRepository::Current()->count(), 0u);
    swipeTo(0);
    // Each card-needing entry shows the same alert; answering it with button 0 leaves home as the
    // top of the stack.
    for (auto button : {home->ViewPageF->button("btnBillings"), home->ViewPageF->button("btnPayments")}) {
        driver.tap(button);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(alertText(), text("Payment.NoCard"));
        answerAlert(0);
        EXPECT_EQ(stack(), kHome) << "nothing is pushed";
    }
    // Shopings is not gated on cards: it pushes its screen even with none loaded.
    driver.tap(home->ViewPageF->button("btnShopings"));
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    EXPECT_EQ(stack().back(), "WVShopingsViewController");
    EXPECT_FALSE(alertText().has_value());
}

TEST_P(HomeFlow, ExitAsksThenShutsTheSessionAndForgetsCardSecrets) {
    signIn();
    auto cards = OMCardRepository::Current()->toArray();
    ASSERT_FALSE(cards.empty());
    auto card = std::dynamic_pointer_cast<OMCard>(cards.front());
    ASSERT_TRUE(card);
    // Marked accessible so the exit's effect on card secrets can be seen: kept after No, cleared
    // after Yes.
    card->setAccessible(true);

    driver.tap(home->MyHeaderItemA());
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(alertText(), text("Confirm.Exit"));
    shoot("home-exit");
    // The exit button again while its question is up: still one question.
    home->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(kv::ui::AlertView::visibleAlerts().size(), 1u);
    answerAlert(1);  // No
    // Moves the virtual clock on so timed work after the answer can run before the checks.
    kv::RunLoop::Current().advance(1);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_FALSE(alertText().has_value()) << "gone once answered";
    EXPECT_EQ(stack(), kHome);
    EXPECT_TRUE(EXSession::Current()->isOpen());
    EXPECT_TRUE(card->IsAccessible());

    driver.tap(home->MyHeaderItemA());
    kv::RunLoop::Current().runUntilIdle();
    // Button 0 confirms; the stack then falls back to the sign-in screen alone.
    answerAlert(0);  // Yes
    ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
    EXPECT_EQ(stack().front(), "WASignInViewController");
    EXPECT_FALSE(EXSession::Current()->isRunnerActive());
    EXPECT_FALSE(card->IsAccessible());
    // The cards themselves stay in the repository; only their access is withdrawn.
    EXPECT_FALSE(OMCardRepository::Current()->toArray().empty()) << "lists are kept";
}

// Gives each test two runs, with "fa" first and then "en".
INSTANTIATE_TEST_SUITE_P(Languages, HomeFlow, ::testing::Values("fa", "en"));

}  // namespace
