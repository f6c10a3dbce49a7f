// Home's card list: rows, refresh and the service switch, the long-press
// menu by ownership (rename, delete, the card's own requests), the card
// security dialog before a card that is not accessible, and the hot-card
// request with its overlay, success and failure.
#include <memory>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Wapp/Viewers/Accounts/WEItemCardViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageC.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageD.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "tests/flows/home/HomeCardLoanFixture.h"

namespace {

using hometest::kCards;
using hometest::kHome;

// The card number signIn looks up with getBySign. Tests find its row with rowOf and check that the
// log never contains it.
constexpr const char* kCard = "9997998234567890";
// The demo card's secrets: PIN, CVV2 and expiry (Persian 1405, month 12).
constexpr const char* kPin = "1234";
constexpr const char* kCvv = "567";
// typeSecrets spins the first expiry wheel to row 1454 - year and the second to month - 1. With
// these values that is row 49 and row 11.
constexpr int kYear = 1405;
constexpr int kMonth = 12;

// Card-page fixture. signIn fills card and toList fills page, and rowOf, tapCard and every test
// read both. So signIn comes first and toList must run before any row is looked up, because rowOf
// dereferences page.
class HomeCardList : public hometest::HomeListFixture {
protected:
    // Runs the shared sign-in, then takes the demo card from the repository. A failed ASSERT_TRUE
    // here returns only from this helper.
    void signIn() {
        HomeFixture::signIn();
        card = OMCardRepository::Current()->getBySign(kCard);
        ASSERT_TRUE(card);
    }
    // Uses the base helper only for the swipe to the card position, then keeps home's ViewPageC as
    // the page every other helper reads.
    void toList() {
        HomeListFixture::toList(kCards);
        page = home->ViewPageC;
        ASSERT_TRUE(page);
    }
    // Scans rows from 0 until entityAt gives nothing and compares by pointer, not by number. With
    // the demo card on row 0 and one added card on row 1, the scan stops at row 2, and any card
    // not shown yields -1. Tests rely on that -1 to prove a card is not listed.
    int rowOf(const OMCardPtr& wanted) const {
        for (int row = 0; page->entityAt(row); ++row)
            if (page->entityAt(row) == wanted) return row;
        return -1;
    }
    // A card of the customer's own list is the first row; others are added.
    OMCardPtr added(const std::string& number, const std::string& name, int32_t ownership) {
        // The ownership value decides whether and how the list shows the card.
        // MenuEntriesFollowOwnership checks ownerships 0 to 3.
        auto other = OMCard::newWithNumberAndName(number, name, 1, ownership);
        // A refused add only records a failure; the new card is still returned.
        EXPECT_TRUE(OMCardRepository::Current()->add(other));
        return other;
    }
    void tapCard(const OMCardPtr& which) {
        // The row comes from rowOf, so the card must be listed. settle runs before the caller
        // looks at the dialog or screen the tap opened.
        ASSERT_TRUE(driver.tapRow(page->MyTable(), {0, rowOf(which)}));
        driver.settle();
    }
    // Set by toList; stays empty until it runs.
    std::shared_ptr<WASquareViewPageC> page;
    // Set by signIn to the card found under kCard.
    OMCardPtr card;
};

// Every repository card must have a row in repository order, tagged with its Id. The header holds
// the name, or the number when the name is empty, with digits persianized under "fa". The two
// parameter captions are fixed texts whatever the card.
TEST_P(HomeCardList, RowsShowNameOrNumberWithFixedCaptionsAndTheIconToggles) {
    signIn();
    // Ownership 2 is one the list shows, so this named card gets a row for the icon check below.
    auto named = added("9999868099887766", "Travel 2", 2);
    toList();
    EXPECT_EQ(home->CurrentPage(), page);
    EXPECT_EQ(home->MyHeaderText()->text(), text("HT.Square.C"));
    const auto cards = OMCardRepository::Current()->toTypedArray();
    // The row count must equal the repository's count. The loop then pairs row i with cards[i].
    ASSERT_EQ(page->tableViewNumberOfRowsInSection(*page->MyTable(), 0), static_cast<int>(cards.size()));
    for (int row = 0; row < static_cast<int>(cards.size()); ++row) {
        auto cell = cellAt(page, row);
        ASSERT_TRUE(cell);
        const auto& shownCard = cards[static_cast<size_t>(row)];
        EXPECT_EQ(cell->tag(), shownCard->Id());
        EXPECT_EQ(cell->lblHeader()->text(),
                  shown(shownCard->Name().empty() ? shownCard->Number() : shownCard->Name()));
        EXPECT_EQ(cell->lblParamA()->text(), text("Adapter.Card.A"));
        EXPECT_EQ(cell->lblParamB()->text(), text("Adapter.Card.B"));
    }
    // The icon: a named card toggles, a card without a name keeps its number.
    auto cell = cellAt(page, rowOf(named));
    // The first click swaps the name for the number and the second brings the name back.
    cell->imgIcon_Clicked();
    EXPECT_EQ(cell->lblHeader()->text(), shown(named->Number()));
    cell->imgIcon_Clicked();
    EXPECT_EQ(cell->lblHeader()->text(), shown("Travel 2"));
    // The demo card has no name here, so its header reads kCard before and after the click.
    cell = cellAt(page, rowOf(card));
    cell->imgIcon_Clicked();
    EXPECT_EQ(cell->lblHeader()->text(), shown(kCard));
    shoot("home-cards");
}

// The refresh button A follows the registry key CardListServiceIsAvailable. The add and help
// buttons show in every case.
TEST_P(HomeCardList, RefreshFollowsTheServiceSwitchAndShowsItsStates) {
    signIn();
    const struct {
        kv::Value value;  // none: the key is missing
        bool refresh;
    } cases[] = {{{}, true}, {kv::Value(true), true}, {kv::Value(false), false}};
    for (const auto& c : cases) {
        CERegistry::Current()->setRegistryKeyValue(c.value, "CardListServiceIsAvailable");
        // Swiping to position 3 and back makes home show the card page again after the key has
        // changed.
        swipeTo(3);
        toList();
        EXPECT_EQ(home->MyFooterItemA()->isHidden(), !c.refresh);
        EXPECT_FALSE(home->MyFooterItemB()->isHidden()) << "add";
        EXPECT_FALSE(home->MyFooterItemD()->isHidden()) << "help";
    }
    // Removes the key again, so refresh shows for the rest of the test.
    CERegistry::Current()->setRegistryKeyValue({}, "CardListServiceIsAvailable");
    swipeTo(3);
    toList();

    // The hold keeps the next "lc" command waiting in the dispatcher until releaseHeld, so the
    // loading state can be checked. before lets the test prove the refresh sent exactly one more.
    dispatcher_.scriptFault(sim::Fault::hold("lc"));
    const auto before = received("lc");
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled()) << "no second refresh while one runs";
    // Leaving the page and coming back while the command is held must not re-enable the button.
    swipeTo(3);
    swipeTo(kCards);
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled()) << "still busy when the page comes back";
    dispatcher_.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(received("lc"), before + 1);
    EXPECT_TRUE(home->MyFooterItemA()->isEnabled());
    EXPECT_FALSE(page->MyTable()->isHidden());
    EXPECT_FALSE(alertText().has_value());

    // A server error ends loading, re-enables refresh and raises an alert. The Return button shows
    // because cards are stored.
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "lc"));
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(home->MyFooterItemA()->isEnabled());
    EXPECT_FALSE(page->MyButton()->isHidden()) << "Return shows while cards are stored";
    shoot("home-cards-failure");
    // Dismisses the alert so none is left open when the test ends.
    answerAlert(0);
}

// Deposits (position 3) and cards share footer button A. Its enabled state follows only the
// loading of the page on screen.
TEST_P(HomeCardList, TheSharedRefreshButtonFollowsTheVisiblePage) {
    signIn();
    constexpr int kDeposits = 3;
    swipeTo(kDeposits);
    // Both holds are scripted, but only the deposits' "acc" goes out on this tap, so heldCount
    // reaches 1.
    dispatcher_.scriptFault(sim::Fault::hold("acc"));
    dispatcher_.scriptFault(sim::Fault::hold("lc"));
    const auto cardListsBefore = received("lc");  // the first load fetched one already
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled());
    toList();
    // The deposits' held refresh leaves the button enabled on the card page.
    EXPECT_TRUE(home->MyFooterItemA()->isEnabled()) << "the cards are not loading";
    driver.tap(home->MyFooterItemA());  // queued behind the deposits
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled());

    // The deposits' answer ends their refresh while the cards still load.
    dispatcher_.releaseHeld();
    // Once the deposits' command is released, the queued card command goes out and is held in
    // turn. heldCount is back to 1 only after received("lc") has grown.
    ASSERT_TRUE(waitFor([&] { return received("lc") > cardListsBefore && dispatcher_.heldCount() == 1; }));
    EXPECT_FALSE(OMDepositRepository::Current()->isChangeInProgress()) << "the deposits' refresh has ended";
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled()) << "the cards' button stays off while they load";
    shoot("home-cards-loading-after-deposits");
    // Releases the card command so nothing stays held when the test ends.
    dispatcher_.releaseHeld();
}

// With no stored card, the list shows its empty label. A failed refresh then changes that label
// and offers no Return button.
TEST_P(HomeCardList, WithoutCardsTheListSaysSoAndAFailureOffersNoReturn) {
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "lc"));  // the first load finds no card
    HomeFixture::signIn();
    // The scripted failure at sign-in leaves the repository empty, which every check below needs.
    ASSERT_EQ(OMCardRepository::Current()->count(), 0u);
    toList();
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->MyTable(), 0), 0);
    EXPECT_FALSE(page->MyLabel()->isHidden());
    EXPECT_EQ(page->MyLabel()->text(), text("ListView.NoDataAvailable"));
    shoot("home-cards-empty");

    // A second failure, this time from the refresh button.
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "lc"));
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_TRUE(page->MyButton()->isHidden()) << "no Return without stored cards";
    EXPECT_EQ(page->MyLabel()->text(), text("ErrorMessage.ListView.FailureLoading"));
    answerAlert(0);
}

// Index i of byOwnership holds a card of ownership i. Index 0 is the signed-in card, which the
// loop treats as ownership 0.
TEST_P(HomeCardList, MenuEntriesFollowOwnership) {
    signIn();
    std::vector<OMCardPtr> byOwnership = {card, added("1111222233334441", "", 1), added("1111222233334442", "", 2),
                                          added("1111222233334443", "", 3)};
    toList();
    const std::vector<const char*> common = {"PopupMenu.ChangeName", "PopupMenu.Transfer", "PopupMenu.Card.Pin",
                                             "PopupMenu.Card.Hot"};
    // A card known only as a transfer's target is another's: not listed.
    EXPECT_EQ(rowOf(byOwnership[1]), -1);
    // Skips ownership 1, which has no row. Every other card gets the four common entries, Delete
    // unless its ownership is 0, and Cancel last.
    for (int32_t ownership = 0; ownership < 4; ++ownership) {
        if (ownership == 1) continue;
        auto keys = common;
        if (ownership != 0) keys.push_back("PopupMenu.DeleteItem");
        keys.push_back("UIActionSheet.Button.Cancel");
        press(page, rowOf(byOwnership[static_cast<size_t>(ownership)]));
        EXPECT_EQ(sheetTitles(), texts(keys)) << "ownership " << ownership;
        // Cancel is the destructive entry. Ownership 2 gives 6 titles, so the index is 5;
        // ownership 0 gives 5 titles, so the index is 4.
        EXPECT_EQ(kv::ui::TestDriver::topSheet()->destructiveButtonIndex(), static_cast<int>(keys.size()) - 1);
        if (ownership == 2) shoot("home-card-menu");
        choose(static_cast<int>(keys.size()) - 1);  // Cancel
        // Cancel leaves home's stack as it was and opens no security dialog.
        EXPECT_EQ(stack(), kHome);
        EXPECT_FALSE(securityDialog());
    }
}

// The card a menu acts on is the one highlighted, and its dialog names it,
// whichever row was highlighted before.
TEST_P(HomeCardList, ALongPressHighlightsTheCardItActsOn) {
    signIn();
    // Ownership 2 makes the second card listed, so it has its own row.
    auto second = added("9992299044556677", "", 2);
    toList();
    const int first = rowOf(card);
    const int other = rowOf(second);
    ASSERT_GE(first, 0);
    ASSERT_GE(other, 0);
    // The two rows must differ, or the highlight checks below would prove nothing.
    ASSERT_NE(first, other);
    // A tap on the first card highlights it (its dialog is left with back).
    tapCard(card);
    closeDialog(VWBaseViewController::kHeaderItemBack);
    // After the tap's dialog is closed with back, the first card's row stays selected.
    ASSERT_EQ(page->MyTable()->indexPathForSelectedRow(), (kv::ui::IndexPath{0, first}));

    // The long-press on the other row must move the selection away from the first.
    press(page, other);
    EXPECT_EQ(page->MyTable()->indexPathForSelectedRow(), (kv::ui::IndexPath{0, other}));
    auto cellOf = [&](int row) { return page->MyTable()->cellForRowAtIndexPath({0, row}); };
    ASSERT_TRUE(cellOf(first) && cellOf(other));
    EXPECT_FALSE(cellOf(first)->isSelected());
    EXPECT_TRUE(cellOf(other)->isSelected());
    choose(2);  // the PIN change: the dialog is for the pressed card
    ASSERT_TRUE(securityDialog());
    EXPECT_EQ(securityDialog()->Core(), second);
    EXPECT_EQ(securityDialog()->page()->lblCard->text(), DGCardSecurityViewController::cardCaption(*second));
    shoot("home-card-pressed-dialog");
    closeDialog(VWBaseViewController::kHeaderItemBack);
    // Closing the pressed card's dialog with back keeps the selection on the pressed row.
    EXPECT_EQ(page->MyTable()->indexPathForSelectedRow(), (kv::ui::IndexPath{0, other}));
    shoot("home-card-pressed");
}

TEST_P(HomeCardList, PinChangeAsksForTheSecretsFirstAndTransferOpensWithTheCard) {
    signIn();
    toList();
    press(page, rowOf(card));
    // Entry 2 is the PIN change: the order is rename 0, transfer 1, PIN 2, hot card 3, delete 4.
    choose(2);
    ASSERT_TRUE(securityDialog());
    EXPECT_EQ(securityDialog()->Core(), card);
    closeDialog(VWBaseViewController::kHeaderItemBack);
    EXPECT_EQ(stack(), kHome) << "back cancels the PIN change";

    press(page, rowOf(card));
    choose(2);
    // Entering the secrets and pressing Done pushes the PIN form for the same card.
    typeSecrets(kPin, kCvv, kYear, kMonth);
    closeDialog(VWBaseViewController::kHeaderItemDone);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    auto form = std::dynamic_pointer_cast<WEChangePinViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->Card(), card);
    // Pops without animation and settles, so the next press acts on home.
    app->NavigationController()->popViewControllerAnimated(false);
    driver.settle();

    press(page, rowOf(card));
    // Entry 1, the transfer, opens its screen at once, with no dialog and no alert.
    choose(1);
    EXPECT_FALSE(alertText());
    EXPECT_FALSE(securityDialog());
    auto transfer =
        std::dynamic_pointer_cast<WECardTransferViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(transfer);
    EXPECT_EQ(transfer->Source(), card);
    app->NavigationController()->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_EQ(stack(), kHome);
}

TEST_P(HomeCardList, RenameIsLocalAndDeleteAsksFirst) {
    signIn();
    // Ownership 3 gives the card a Delete entry, and "Old" gives it a name to replace.
    auto other = added("1111222233334442", "Old", 3);
    toList();
    // The empty name shows that the header falls back to the card's number.
    for (const std::string name : {"Gift card", ""}) {
        renameRow(page, rowOf(other), name);
        EXPECT_EQ(other->Name(), name);
        // The repository holds the same renamed object, found again by Id.
        EXPECT_EQ(OMCardRepository::Current()->getById(other->Id())->Name(), name);
        EXPECT_EQ(cellAt(page, rowOf(other))->lblHeader()->text(), shown(name.empty() ? other->Number() : name));
    }
    const auto count = OMCardRepository::Current()->count();
    const auto before = commandCount();
    // Answer 1 keeps the card and answer 0 deletes it. So after both rounds exactly one card is
    // gone.
    for (int answer : {1, 0}) {  // No keeps it, Yes deletes it
        press(page, rowOf(other));
        // Entry 4 is Delete, present because the ownership is not 0.
        choose(4);
        EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
        answerAlert(answer);
    }
    EXPECT_EQ(OMCardRepository::Current()->count(), count - 1);
    EXPECT_EQ(rowOf(other), -1);
    EXPECT_EQ(page->tableViewNumberOfRowsInSection(*page->MyTable(), 0), static_cast<int>(count - 1));
    EXPECT_EQ(commandCount(), before) << "delete is local";
}

TEST_P(HomeCardList, ACardWithoutSecretsAsksForThemBeforeItOpens) {
    signIn();
    toList();
    // A freshly signed-in demo card is not accessible, which is why a tap shows the dialog.
    ASSERT_FALSE(card->IsAccessible());
    // Back: nothing opens, nothing is sent, the card keeps no secret.
    tapCard(card);
    ASSERT_TRUE(securityDialog());
    EXPECT_EQ(securityDialog()->Core(), card);
    closeDialog(VWBaseViewController::kHeaderItemBack);
    EXPECT_EQ(stack(), kHome);
    // Back sends no "cb" command.
    EXPECT_EQ(received("cb"), 0u);
    EXPECT_TRUE(card->PIN().empty());

    tapCard(card);
    typeSecrets(kPin, kCvv, kYear, kMonth);
    shoot("home-card-security");
    closeDialog(VWBaseViewController::kHeaderItemDone);
    // Done opens the card's screen before the bank has accepted the secrets.
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    auto screen = std::dynamic_pointer_cast<WEItemCardViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Corn(), card);
    EXPECT_FALSE(card->IsAccessible()) << "only an accepted request makes it accessible";
    // Only when the bank accepts this request, sent with the typed secrets, does the card become
    // accessible.
    driver.tap(screen->MyFooterItemA());  // the balance, with the typed secrets
    ASSERT_TRUE(runUntil([&] { return card->IsAccessible(); })) << "the card's screen had its secrets accepted";
    driver.settle();
    app->NavigationController()->popViewControllerAnimated(false);
    driver.settle();

    // Accessible: it opens at once.
    tapCard(card);
    EXPECT_FALSE(securityDialog());
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    app->NavigationController()->popViewControllerAnimated(false);
    driver.settle();

    // Leaving home makes it inaccessible and wipes its secrets; back on home
    // the card asks again.
    driver.tap(home->MyHeaderItemA());
    driver.settle();
    answerAlert(0);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
    EXPECT_FALSE(card->IsAccessible());
    // Leaving home clears the PIN, CVV and expiry.
    EXPECT_TRUE(card->PIN().empty() && card->CVV().empty() && card->ExpiresAt().empty());
    // Signs in again so home and the card list are rebuilt.
    signIn();
    toList();
    tapCard(card);
    EXPECT_TRUE(securityDialog()) << "asked again after home was left";
    closeDialog(VWBaseViewController::kHeaderItemBack);
    EXPECT_FALSE(log_.contains(kCard))
        << "a card number is masked in the log, the command with its secrets never logged";
}

TEST_P(HomeCardList, HotCardRunsUnderTheOverlayAndReportsSuccess) {
    signIn();
    toList();
    const auto count = OMCardRepository::Current()->count();
    // Back in the dialog sends nothing.
    press(page, rowOf(card));
    // Entry 3 is the hot-card request.
    choose(3);
    ASSERT_TRUE(securityDialog());
    closeDialog(VWBaseViewController::kHeaderItemBack);
    // Closing the dialog with back sends no "ht" command and raises no alert.
    EXPECT_EQ(received("ht"), 0u);
    EXPECT_FALSE(alertText().has_value());

    // Holding "ht" keeps the request open, so the progress overlay can be seen.
    dispatcher_.scriptFault(sim::Fault::hold("ht"));
    press(page, rowOf(card));
    choose(3);
    typeSecrets(kPin, kCvv, kYear, kMonth);
    closeDialog(VWBaseViewController::kHeaderItemDone);
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    EXPECT_TRUE(home->hudProgressBar->isShowing());
    shoot("home-card-hot-waiting");
    dispatcher_.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return alertText().has_value(); }));
    // Settles after the alert appears, so the overlay has time to hide before the check.
    driver.settle();
    EXPECT_FALSE(home->hudProgressBar->isShowing());
    EXPECT_EQ(alertText(), text("HotCard.Success"));
    // The success alert offers a single OK button.
    EXPECT_EQ(kv::ui::TestDriver::panelButtonTitles(), (std::vector<std::string>{text("Dlg.Transfer.OK")}));
    shoot("home-card-hot-success");
    answerAlert(0);
    EXPECT_EQ(received("ht"), 1u);
    EXPECT_EQ(OMCardRepository::Current()->count(), count) << "the card stays listed";
    EXPECT_EQ(OMCardRepository::Current()->getBySign(kCard), card);
    // A successful request neither removes the card nor makes it accessible.
    EXPECT_FALSE(card->IsAccessible());
    EXPECT_TRUE(card->PIN().empty()) << "secrets typed for the request are not kept on an inaccessible card";
    EXPECT_EQ(stack(), kHome);
}

TEST_P(HomeCardList, HotCardFailureSaysSoAndForgetsTheSecrets) {
    signIn();
    toList();
    const struct {
        const char* pin;
        bool scripted;  // a server error instead of the bank's own check
    } cases[] = {{"97531864", false}, {kPin, true}};
    for (const auto& c : cases) {
        // Marked accessible first, to show that a failure turns access off again.
        card->setAccessible(true);  // even a card accepted before
        if (c.scripted) dispatcher_.scriptFault(sim::Fault::serverError("1001", "ht"));
        press(page, rowOf(card));
        choose(3);
        // This CVV differs from kCvv, so neither case carries the card's real secrets.
        typeSecrets(c.pin, "8642", kYear, kMonth);
        closeDialog(VWBaseViewController::kHeaderItemDone);
        ASSERT_TRUE(waitFor([&] { return alertText().has_value(); }));
        driver.settle();
        EXPECT_FALSE(home->hudProgressBar->isShowing());
        // rfind(prefix, 0) == 0 holds only when the alert starts with the failure text. Any
        // details after it are allowed.
        EXPECT_EQ(alertText()->rfind(text("HotCard.Failure"), 0), 0u) << *alertText();
        // The typed PIN never appears in the alert.
        EXPECT_EQ(alertText()->find(c.pin), std::string::npos);
        if (!c.scripted) shoot("home-card-hot-failure");
        answerAlert(0);
        EXPECT_FALSE(card->IsAccessible());
        EXPECT_TRUE(card->PIN().empty() && card->CVV().empty() && card->ExpiresAt().empty());
    }
    // Neither typed PIN nor CVV reaches the log.
    EXPECT_FALSE(log_.contains("97531864"));
    EXPECT_FALSE(log_.contains("8642"));
    EXPECT_EQ(stack(), kHome);
}

// Both lists: add pushes the form by number and the list is rebuilt when it
// hands back; help opens the list's own page.
TEST_P(HomeCardList, AddOpensTheFormByNumberAndHelpItsPage) {
    // Runs the same checks for the card list and the loan list.
    signIn();
    const struct {
        int logical;
        const char* form;
        const char* help;
    } cases[] = {{kCards, "WENovaCardViewController", "pag_square_c"},
                 {hometest::kLoans, "WENovaLoanViewController", "pag_square_d"}};
    for (const auto& c : cases) {
        // The base helper returns the list page itself, so this works for either list.
        const auto list = HomeListFixture::toList(c.logical);
        ASSERT_TRUE(list);
        driver.tap(home->MyFooterItemB());
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        // stack().back() is compared with the form's name as a string.
        EXPECT_EQ(stack().back(), c.form);
        auto form = std::dynamic_pointer_cast<VWBaseViewController>(app->NavigationController()->topViewController());
        // The form must have a close callback, which is called directly below.
        ASSERT_TRUE(form && form->OnViewControllerClosed());
        const auto rows = list->DataSource().size();
        // Empties the list first, so only the callback can bring the rows back to their earlier
        // count.
        list->populateWithDataSource({});
        form->OnViewControllerClosed()(form, kv::Value());
        EXPECT_EQ(list->DataSource().size(), rows) << "rebuilt from the repository";
        app->NavigationController()->popViewControllerAnimated(false);
        driver.settle();

        // Help presents a page, not a push, so it is found as presentedViewController.
        driver.tap(home->MyFooterItemD());
        driver.settle();
        auto help =
            std::dynamic_pointer_cast<WAHelperViewController>(app->NavigationController()->presentedViewController());
        ASSERT_TRUE(help);
        EXPECT_EQ(help->PageName(), c.help);
        EXPECT_FALSE(help->WebView()->htmlString().empty()) << c.help;
        help->btnBack_Clicked(nullptr);
        driver.settle();
        // Waits until the help page is fully dismissed before the next list's case.
        ASSERT_TRUE(runUntil([&] { return !app->NavigationController()->presentedViewController(); }));
    }
}

// Every test runs under "fa" and "en"; shown() persianizes digits only for "fa".
INSTANTIATE_TEST_SUITE_P(Languages, HomeCardList, ::testing::Values("fa", "en"));

}  // namespace
