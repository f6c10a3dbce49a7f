// Home's deposit list: groups and counts, refresh states, the row's icon
// tap, and the long-press menu (rename, delete, transfer).
#include <memory>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "platform/ui/ActionSheet.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionConfirmationArgs.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemDposViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WENovaViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewPageB.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/home/HomeFixture.h"

namespace {

using hometest::kHome;

// Deposit-page fixture. Unlike the card fixture, toList reloads the table, so rows reflect
// deposits added after the page was first built.
class HomeDepositList : public hometest::HomeFixture {
protected:
    // Onto the list (made when first shown), built over the deposits stored now.
    void toList() {
        // Position 3 is the deposit page, the one the card tests call kDeposits.
        swipeTo(3);
        page = home->ViewPageB;
        ASSERT_TRUE(page);
        // Rebuilds the rows from the deposits stored now.
        page->ViewTable()->reloadData();
        // Lays out the window so the table's visible cells exist before tests read them.
        window->layoutIfNeeded();
    }
    // Returns the top sheet's button titles in order, or an empty list when no sheet is open.
    std::vector<std::string> sheetTitles() const {
        std::vector<std::string> out;
        auto sheet = kv::ui::TestDriver::topSheet();
        if (!sheet) return out;
        for (int i = 0; i < sheet->numberOfButtons(); ++i) out.push_back(sheet->buttonTitleAtIndex(i));
        return out;
    }
    // The row of a deposit in the list.
    kv::ui::IndexPath pathOf(const OMDepositPtr& deposit) const {
        // Takes section i to be the i-th entry of arrayOfDepositTypes and searches each type's
        // rows in repository order. A deposit found at index 1 of the second type gives {1, 1}.
        // Any deposit not found gives {-1, -1}, so .row is -1.
        const auto types = OMDepositRepository::arrayOfDepositTypes();
        for (int section = 0; section < static_cast<int>(types.size()); ++section) {
            const auto& repository = *OMDepositRepository::Current();
            for (size_t row = 0; row < repository.countByType(types[section]); ++row)
                if (repository.getByTypeAndIndex(types[section], row) == deposit)
                    return {section, static_cast<int>(row)};
        }
        return {-1, -1};
    }
    // The cell the table shows for a deposit now (not a new one).
    std::shared_ptr<VWViewCell> shownCell(const OMDepositPtr& deposit) const {
        return page->ViewTable()->cellForRowAtIndexPath<VWViewCell>(pathOf(deposit));
    }
    // Persianizes digits under "fa" and leaves text as is under "en".
    std::string shown(const std::string& text) const {
        return GetParam() == "fa" ? USString::persianizeDigitsInString(text) : text;
    }
    // Same conversion for a count, used for the group headers.
    std::string digits(int n) const {
        return GetParam() == "fa" ? USString::persianizeDigitsInString(std::to_string(n)) : std::to_string(n);
    }
    // Set by toList to home's ViewPageB.
    std::shared_ptr<WASquareViewPageB> page;
};

TEST_P(HomeDepositList, GroupsByTypeWithRialAndForeignCounts) {
    signIn();
    // A deposit of type 0 falls into the Unknown group, which is why the table gets a third
    // section.
    auto unknown = OMDeposit::newWithNumberAndOwnership("0999-1111111-1", AccountOwnershipOtherAdded);
    unknown->setDepositType(0);
    OMDepositRepository::Current()->add(unknown);
    toList();
    EXPECT_EQ(home->MyHeaderText()->text(), text("HT.Square.B"));
    auto& table = *page->ViewTable();
    ASSERT_EQ(page->numberOfSectionsInTableView(table), 3) << "an unknown-type deposit adds the third group";
    const char* names[] = {"DepositType.Current", "DepositType.General", "DepositType.Unknown"};
    for (int section = 0; section < 3; ++section) {
        auto header =
            std::dynamic_pointer_cast<WASquareDposGrouper>(page->tableViewViewForHeaderInSection(table, section));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->TypeName->text(), text(names[section]));
        // The Unknown group hides its count text and leaves the count empty.
        if (section == 2) {
            EXPECT_TRUE(header->TextACount->isHidden());
            EXPECT_EQ(header->TypeACount->text(), "");
            continue;
        }
        int rials = 0, foreign = 0;
        // Section 0 counts deposits of type 1 and section 1 those of type 2. A deposit coded IRR
        // counts as rial; any other or missing currency counts as foreign. Two IRR deposits and
        // one without a currency give counts 2 and 1.
        for (auto& d : OMDepositRepository::Current()->toArrayByDepositType(section == 0 ? 1 : 2))
            (d->Currency() && d->Currency()->Code() == "IRR" ? rials : foreign) += 1;
        EXPECT_EQ(header->TypeACount->text(), digits(rials));
        EXPECT_EQ(header->TypeBCount->text(), digits(foreign));
        EXPECT_FALSE(header->TextACount->isHidden());
    }
    // The unknown deposit's row: number as title, empty detail lines, no opening.
    const auto path = pathOf(unknown);
    ASSERT_EQ(path.section, 2);
    auto cell = std::dynamic_pointer_cast<VWViewCell>(page->tableViewCellForRowAtIndexPath(table, path));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lblHeader()->text(),
              GetParam() == "fa" ? USString::persianizeDigitsInString("0999-1111111-1") : "0999-1111111-1");
    EXPECT_EQ(cell->lblParamA()->text(), "");
    // Selecting the unknown deposit's row opens nothing and raises no alert.
    page->tableViewDidSelectRowAtIndexPath(table, path);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(stack(), kHome);
    // Its menu has no transfer; Cancel is last and destructive.
    ASSERT_TRUE(driver.longPressRow(page->ViewTable(), path));
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(sheetTitles(), (std::vector<std::string>{text("PopupMenu.ChangeName"), text("PopupMenu.DeleteItem"),
                                                       text("UIActionSheet.Button.Cancel")}));
    EXPECT_EQ(kv::ui::TestDriver::topSheet()->destructiveButtonIndex(), 2);
    // Dismisses with Cancel, the last entry.
    kv::ui::TestDriver::topSheet()->dismissWithClickedButtonIndex(2, false);
    kv::RunLoop::Current().runUntilIdle();
    shoot("home-deposits");
    // The list reaches the bottom of its page, whatever the screen's height.
    EXPECT_EQ(page->Container()->frame().maxY(), page->frame().height());
    EXPECT_EQ(page->ViewTable()->frame().height(), page->Container()->frame().height());
}

TEST_P(HomeDepositList, RefreshShowsLoadingThenTheListOrTheFailure) {
    signIn();
    toList();
    ASSERT_FALSE(home->MyFooterItemA()->isHidden());
    ASSERT_TRUE(home->MyFooterItemA()->isEnabled());
    // Holds "acc" so the loading state can be seen. before proves the tap sent one more command.
    dispatcher_.scriptFault(sim::Fault::hold("acc"));
    const auto before = received("acc");
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(waitFor([&] { return dispatcher_.heldCount() == 1; }));
    EXPECT_TRUE(page->isLoading());
    EXPECT_FALSE(home->MyFooterItemA()->isEnabled()) << "no second refresh while one runs";
    shoot("home-deposits-loading");
    dispatcher_.releaseHeld();
    ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(received("acc"), before + 1);
    EXPECT_TRUE(home->MyFooterItemA()->isEnabled());
    EXPECT_FALSE(page->ViewTable()->isHidden());
    EXPECT_FALSE(alertText().has_value());

    dispatcher_.scriptFault(sim::Fault::serverError("1001", "acc"));
    driver.tap(home->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_FALSE(page->isLoading());
    EXPECT_TRUE(home->MyFooterItemA()->isEnabled());
    // Return shows because deposits are stored.
    EXPECT_FALSE(page->BackButton()->isHidden()) << "Return shows while deposits are stored";
    EXPECT_FALSE(alertText()->empty());
    shoot("home-deposits-failure-alert");
    answerAlert(0);
    // After the alert is dismissed, the info label stays visible.
    EXPECT_FALSE(page->InfoLabel()->isHidden());
    shoot("home-deposits-failure");
}

TEST_P(HomeDepositList, LongPressRenamesDeletesAndTransfers) {
    signIn();
    toList();
    auto deposits = OMDepositRepository::Current()->toTypedArray();
    OMDepositPtr deposit;
    // Keeps the last deposit with a known type. An unknown-type deposit has no transfer entry, so
    // it would fail the four-entry check in press.
    for (auto& d : deposits)
        if (d->DepositType() != 0) deposit = d;
    ASSERT_TRUE(deposit);
    auto press = [&] {
        ASSERT_TRUE(driver.longPressRow(page->ViewTable(), pathOf(deposit)));
        kv::RunLoop::Current().runUntilIdle();
        // Four entries: rename 0, delete 1, transfer 2, and Cancel 3, which is the destructive
        // one.
        ASSERT_EQ(sheetTitles().size(), 4u);
    };
    press();
    EXPECT_EQ(sheetTitles()[2], text("PopupMenu.Transfer"));
    EXPECT_EQ(kv::ui::TestDriver::topSheet()->destructiveButtonIndex(), 3);
    shoot("home-deposit-menu");
    // Entry 2 pushes the transfer screen for this deposit.
    kv::ui::TestDriver::topSheet()->dismissWithClickedButtonIndex(2, false);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    auto hub =
        std::dynamic_pointer_cast<WEDposTransferViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(hub);
    EXPECT_EQ(hub->Deposit(), deposit);
    app->NavigationController()->popViewControllerAnimated(false);
    kv::RunLoop::Current().runUntilIdle();

    // Rename: the typed name shows and is stored; an empty name shows the number.
    for (const std::string name : {"Savings 2", ""}) {
        press();
        kv::ui::TestDriver::topSheet()->dismissWithClickedButtonIndex(0, false);
        ASSERT_NO_FATAL_FAILURE(renameInDialog(name));
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(deposit->Name(), name);
        // Reloads before reading the cell, so the header reflects the new name.
        page->ViewTable()->reloadData();
        auto cell = std::dynamic_pointer_cast<VWViewCell>(
            page->tableViewCellForRowAtIndexPath(*page->ViewTable(), pathOf(deposit)));
        ASSERT_TRUE(cell);
        const auto number =
            GetParam() == "fa" ? USString::persianizeDigitsInString(deposit->Number()) : deposit->Number();
        const auto shownName = GetParam() == "fa" ? USString::persianizeDigitsInString(name) : name;
        EXPECT_EQ(cell->lblHeader()->text(), name.empty() ? number : shownName);
        // Whether or not the deposit has a name, the icon leaves the number showing.
        cell->imgIcon_Clicked();
        EXPECT_EQ(cell->lblHeader()->text(), number) << "the icon shows the number, or keeps it without a name";
    }

    // Delete: No keeps it, Yes removes it.
    const auto count = OMDepositRepository::Current()->toArray().size();
    // Answer 1 keeps the deposit and answer 0 removes it, so the count drops by exactly one.
    for (int answer : {1, 0}) {
        press();
        kv::ui::TestDriver::topSheet()->dismissWithClickedButtonIndex(1, false);
        kv::RunLoop::Current().runUntilIdle();
        EXPECT_EQ(alertText(), text("UIAlertView.Message.OnDelete"));
        answerAlert(answer);
    }
    EXPECT_EQ(OMDepositRepository::Current()->toArray().size(), count - 1);
    EXPECT_EQ(pathOf(deposit).row, -1);
}

TEST_P(HomeDepositList, ATapOpensTheDepositAndTheListShowsWhatItFetched) {
    signIn();
    OMDepositPtr deposit;
    for (auto& d : OMDepositRepository::Current()->toTypedArray())
        if (!deposit && d->DepositType() != 0) deposit = d;
    ASSERT_TRUE(deposit);
    // Resetting Withdrawable leaves it null, so the row shows the fixed Adapter.Deposit.B text
    // instead of an amount.
    deposit->setWithdrawable(DecimalExtender::defaulValue());  // as if never fetched
    toList();
    ASSERT_TRUE(shownCell(deposit));
    EXPECT_EQ(shownCell(deposit)->lblParamB()->text(), text("Adapter.Deposit.B"));
    shoot("home-deposit-without-balance");
    // The list's refresh brings the list, not the balance: the row says
    // where the balance comes from, and still does after it.
    const auto lists = received("acc");
    driver.tap(home->MyFooterItemA());
    // Waits for exactly one more "acc" command and for loading to end. The balance stays null
    // because the list refresh does not fetch it.
    ASSERT_TRUE(waitFor([&] { return received("acc") == lists + 1 && !page->isLoading(); }));
    window->layoutIfNeeded();
    ASSERT_TRUE(DecimalExtender::isNull(deposit->Withdrawable()));
    ASSERT_TRUE(shownCell(deposit));
    EXPECT_EQ(shownCell(deposit)->lblParamB()->text(), text("Adapter.Deposit.B"));

    ASSERT_TRUE(driver.tapRow(page->ViewTable(), pathOf(deposit)));
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    auto screen = std::dynamic_pointer_cast<WEItemDposViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Corn(), deposit);
    ASSERT_TRUE(runUntil([&] { return !screen->ViewPageA()->isLoading(); }));
    ASSERT_EQ(screen->CurrentPage(), screen->ViewPageA());
    // Footer A on the deposit's screen fetches the balances, which fills Withdrawable.
    driver.tap(screen->MyFooterItemA());  // the balances
    ASSERT_TRUE(runUntil([&] { return !DecimalExtender::isNull(deposit->Withdrawable()); }));
    ASSERT_TRUE(runUntil([&] { return !screen->ViewPageA()->isLoading(); }));
    EXPECT_FALSE(alertText().has_value());

    // Header A goes back. The list is reloaded then, so the row shows the fetched amount.
    driver.tap(screen->MyHeaderItemA());
    ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
    EXPECT_EQ(home->CurrentPage(), page);
    ASSERT_TRUE(shownCell(deposit));
    EXPECT_EQ(shownCell(deposit)->lblParamB()->text(),
              WAHelper::decorateAmount(deposit->Withdrawable(), deposit->Currency()))
        << "the list is reloaded when the deposit's screen closes";
}

TEST_P(HomeDepositList, AddOpensTheFormAndTheListShowsTheNewDeposit) {
    // The scripted failure leaves no deposit stored.
    dispatcher_.scriptFault(sim::Fault::serverError("1001", "acc"));  // the first load finds no deposit
    signIn();
    ASSERT_EQ(OMDepositRepository::Current()->count(), 0u);
    toList();
    EXPECT_FALSE(home->MyFooterItemB()->isHidden());
    EXPECT_TRUE(page->DataSource().empty());
    EXPECT_FALSE(page->InfoLabel()->isHidden()) << "the empty list says so";

    // Another person's deposit is stored at once; one's own is verified by the bank.
    const struct {
        const char* name;
        const char* number;
        bool own;
    } adds[] = {{"Rent", "0401-1234567-1", false}, {"", "0201-4455667-2", true}};
    for (const auto& add : adds) {
        SCOPED_TRACE(add.number);
        ASSERT_TRUE(driver.tap(home->MyFooterItemB()));
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        auto form =
            std::dynamic_pointer_cast<WENovaDposViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(form);
        kv::RunLoop::Current().runUntilIdle();
        form->page()->txtName->TextCoeur()->setText(add.name);
        form->page()->txtNumber->TextCoeur()->setText(add.number);
        form->page()->cbxOwnership->setChecked(add.own);
        ASSERT_TRUE(driver.tap(form->page()->btnAdd));
        // Waits for either the return home or an alert. An alert fails the test and prints its
        // text.
        ASSERT_TRUE(runUntil([&] { return stack() == kHome || alertText().has_value(); }));
        ASSERT_FALSE(alertText().has_value()) << *alertText();
        kv::RunLoop::Current().runUntilIdle();

        auto deposit = OMDepositRepository::Current()->getBySign(add.number);
        ASSERT_TRUE(deposit);
        // Only one's own deposit receives a nonzero type, from the bank.
        EXPECT_EQ(deposit->DepositType() != 0, add.own) << "the bank names the type of one's own deposit";
        EXPECT_EQ(page->DataSource().size(), OMDepositRepository::Current()->count()) << "repopulated";
        EXPECT_TRUE(page->InfoLabel()->isHidden());
        window->layoutIfNeeded();
        ASSERT_TRUE(shownCell(deposit));
        // The header shows the name, or the number when no name was given.
        EXPECT_EQ(shownCell(deposit)->lblHeader()->text(), shown(*add.name ? add.name : add.number));
    }
    shoot("home-deposits-added");
}

// A transfer's listener that notes how the confirmation ended.
struct TransferOutcome : OMTransactionEventHandler {
    // Set when the transfer's command step completes.
    bool commanded = false;
    // Set when the command fails or the confirmation ends either way. The transfer lambda waits on
    // it.
    bool over = false;
    void onCommandStarted() override {}
    void onCommandCompleted(const std::shared_ptr<OMTransaction>&) override { commanded = true; }
    void onCommandException(const std::shared_ptr<OMTransaction>&, const kv::ExceptionPtr&) override { over = true; }
    void onConfirmStarted() override {}
    void onConfirmCompleted(const std::shared_ptr<OMTransaction>&) override { over = true; }
    void onConfirmException(const std::shared_ptr<OMTransaction>&, const kv::ExceptionPtr&) override { over = true; }
};

// Two operations in a row touch one deposit: money comes into it, then leaves
// it, each confirmed or with its answer lost after the bank acted. Whenever
// the list shows again, each deposit the money moved shows the bank's balance
// or that it needs an update, never a figure from before; once the balances
// are fetched again the list and the deposit's details show the bank's.
TEST_P(HomeDepositList, BalancesTheOperationsMovedAreFreshOnTheListAndInTheDetails) {
    signIn();
    const auto from = OMDepositRepository::Current()->getBySign("0201-4455667-1");
    const auto both = OMDepositRepository::Current()->getBySign("0201-4455667-2");
    ASSERT_TRUE(from && both);
    // Asks for the deposit's balance and waits until the request completes or fails.
    const auto fetch = [&](const OMDepositPtr& d) {
        auto handler = std::make_shared<flowtest::ChangeCounter>();
        d->changeWithVerb("balance", {}, handler);
        ASSERT_TRUE(waitFor([&] { return handler->completed + handler->failed > 0; }));
    };
    // Executes a transfer and requires its command step to succeed. It then confirms with a PIN
    // and an OTP and waits for the confirmation to end.
    const auto transfer = [&](int32_t type, const OMDepositPtr& source, const OMDepositPtr& target, const char* amount,
                              const kv::Dictionary& args, bool lost) {
        auto listener = std::make_shared<TransferOutcome>();
        auto t = OMTransaction::initWithTransactionType(type, listener);
        t->setSource(source);
        if (target) t->setTarget(target);
        t->setAmount(*kv::Decimal::parse(amount));
        t->execute(args);
        ASSERT_TRUE(waitFor([&] { return listener->commanded || listener->over; }));
        ASSERT_TRUE(listener->commanded);
        t->ConfirmationArgs()->setPIN("2468");
        t->ConfirmationArgs()->setOTP("135790");
        // When lost, the "tar" answer is dropped after the bank has acted, so the money still
        // moves.
        if (lost) dispatcher_.scriptFault(sim::Fault::closeUnanswered("tar").afterTheBankActs());
        t->confirm();
        ASSERT_TRUE(waitFor([&] { return listener->over; }));
    };
    // Away from the list and back, as the customer swipes.
    const auto showListAgain = [&] {
        swipeTo(2);
        swipeTo(3);
        window->layoutIfNeeded();
    };
    const auto shownAs = [&](const OMDepositPtr& d, const kv::Decimal& amount) {
        return WAHelper::decorateAmount(amount, d->Currency());
    };
    // The four combinations of confirmed and lost for the two operations.
    const struct { bool firstLost, secondLost; } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firstLost ? "lost" : "confirmed") + ", then " +
                     (c.secondLost ? "lost" : "confirmed"));
        // Fresh balances before each case, so every case starts from the bank's figures.
        fetch(from);
        fetch(both);
        const kv::Decimal fromBefore = from->Withdrawable();
        const kv::Decimal bothBefore = both->Withdrawable();
        toList();
        ASSERT_TRUE(shownCell(both));
        ASSERT_EQ(shownCell(both)->lblParamB()->text(), shownAs(both, bothBefore));

        transfer(TransactionType::TransferNFT, from, both, "30000", {}, c.firstLost);
        transfer(TransactionType::TransferACH, both, nullptr, "2000000",
                 {{OMTransferArgs::IBAN, "IR920990000003011122334001"}, {OMTransferArgs::Name, "Ali"}}, c.secondLost);
        // from loses the 30000. both gains 30000 and loses 2000000, so it moves by -1970000. From
        // 5000000, for example, it would end at 3030000.
        const kv::Decimal fromAfter = fromBefore - kv::Decimal(30000);
        const kv::Decimal bothAfter = bothBefore + kv::Decimal(30000) - kv::Decimal(2000000);
        showListAgain();
        for (const auto& [d, after] : {std::pair{from, fromAfter}, std::pair{both, bothAfter}}) {
            ASSERT_TRUE(shownCell(d));
            const std::string text = shownCell(d)->lblParamB()->text();
            // Right after the operations, a row may show either the new figure or the "needs
            // update" text, but never the old amount.
            EXPECT_TRUE(text == shownAs(d, after) || text == this->text("Adapter.Deposit.B"))
                << d->Number() << " " << text;
        }
        // Once no balance request is in progress, both rows must show the exact new figures.
        ASSERT_TRUE(waitFor([&] { return !from->isChangeInProgress() && !both->isChangeInProgress(); }));
        showListAgain();
        EXPECT_EQ(shownCell(from)->lblParamB()->text(), shownAs(from, fromAfter));
        EXPECT_EQ(shownCell(both)->lblParamB()->text(), shownAs(both, bothAfter));
        if (c.secondLost) shoot("home-deposits-after-lost-answer");

        ASSERT_TRUE(driver.tapRow(page->ViewTable(), pathOf(both)));
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        auto details =
            std::dynamic_pointer_cast<WEItemDposViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(details);
        ASSERT_TRUE(runUntil([&] { return !details->ViewPageA()->isLoading(); }));
        // The details screen shows the same new balance as the list.
        EXPECT_EQ(both->Withdrawable(), bothAfter);
        driver.tap(details->MyHeaderItemA());
        ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
    }
}

// Accounts the app learns of only as counterparties (a standing order's
// target, the other side of incoming events, a transfer's typed target) are
// kept as another's: home never lists them among the customer's deposits,
// and adding one by its number adds it.
TEST_P(HomeDepositList, CounterpartiesAreNeverListedAsTheCustomersOwn) {
    signIn();
    // The listed deposits before any counterparty is learned, compared again after.
    const auto own = WASquareViewPageB::listedDeposits();
    auto handler = std::make_shared<flowtest::ChangeCounter>();
    // Fetching standing orders and then each order's detail names their target accounts.
    OMStandingOrderRepository::Current()->changeWithVerb("update", {}, handler);
    ASSERT_TRUE(waitFor([&] { return handler->completed + handler->failed > 0; }));
    for (const auto& order : OMStandingOrderRepository::Current()->items()) {
        auto detail = std::make_shared<flowtest::ChangeCounter>();
        order->changeWithVerb("detail", {}, detail);
        ASSERT_TRUE(waitFor([&] { return detail->completed + detail->failed > 0; }));
    }
    auto incoming = std::make_shared<flowtest::ChangeCounter>();
    // Incoming events add the other sides of the customer's events.
    OMIncomingEventRepository::Current()->changeWithVerb("update", {}, incoming);
    ASSERT_TRUE(waitFor([&] { return incoming->completed + incoming->failed > 0; }));
    const auto counterparty = OMDepositRepository::Current()->getBySign("0301-1122334-1");
    ASSERT_TRUE(counterparty) << "the standing orders name their target";
    EXPECT_TRUE(OMCounterparty::is(*counterparty));

    toList();
    // Learning counterparties leaves the listed deposits unchanged.
    EXPECT_EQ(WASquareViewPageB::listedDeposits(), own);
    EXPECT_EQ(pathOf(counterparty).row, -1);
    // No visible row's header shows the counterparty's number.
    for (int section = 0; section < page->numberOfSectionsInTableView(*page->ViewTable()); ++section) {
        for (int row = 0; row < page->tableViewNumberOfRowsInSection(*page->ViewTable(), section); ++row) {
            auto cell = std::dynamic_pointer_cast<VWViewCell>(
                page->tableViewCellForRowAtIndexPath(*page->ViewTable(), {section, row}));
            ASSERT_TRUE(cell);
            EXPECT_NE(cell->lblHeader()->text(), shown(counterparty->Number()));
        }
    }
    shoot("home-deposits-without-counterparties");

    // The customer adds it as another's: it is added, not refused as listed.
    driver.tap(home->MyFooterItemB());
    ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
    auto form = std::dynamic_pointer_cast<WENovaDposViewController>(app->NavigationController()->topViewController());
    ASSERT_TRUE(form);
    kv::RunLoop::Current().runUntilIdle();
    form->page()->txtName->TextCoeur()->setText("Rent");
    form->page()->txtNumber->TextCoeur()->setText(counterparty->Number());
    // Unchecked means another's deposit.
    form->page()->cbxOwnership->setChecked(false);
    ASSERT_TRUE(driver.tap(form->page()->btnAdd));
    ASSERT_TRUE(runUntil([&] { return stack() == kHome || alertText().has_value(); }));
    ASSERT_FALSE(alertText().has_value()) << *alertText();
    kv::RunLoop::Current().runUntilIdle();
    window->layoutIfNeeded();
    // The same object is reused and becomes AccountOwnershipOtherAdded, which makes it listed.
    EXPECT_EQ(OMDepositRepository::Current()->getBySign(counterparty->Number()), counterparty);
    EXPECT_EQ(counterparty->Ownership(), AccountOwnershipOtherAdded);
    EXPECT_NE(pathOf(counterparty).row, -1);
}

// Every deposit test runs under "fa" and "en".
INSTANTIATE_TEST_SUITE_P(Languages, HomeDepositList, ::testing::Values("fa", "en"));

}  // namespace
