// The standing-order report against the bank simulator: the orders and the
// incoming events refreshed and filtered, their failure states, cancelling
// an active order, an order's detail with its executions, and the two
// filter dialogs' results.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "halvik/Core/USString.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMIncomingEventRepository.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/Utilitys/CETitleValue.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWListViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterIEViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGFilterSOViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageB.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/CannotStore.h"
#include "tests/flows/FlowFixture.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/dialogs/DatePickerWheels.h"

namespace {

class StandingFlow : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Order matters: the base setup runs first, then the app starts in the test's language, then
    // the demo customer signs in. The wait ends only once the square screen is on top of the
    // stack, and settling afterwards lets every test begin on a quiet screen.
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
        signInAsDemo();
        // The first-load page hands over to the screen after sign-in once the lists are in.
        ASSERT_TRUE(runUntil([&] { return !stack().empty() && stack().back() == "WASquareViewController"; }));
        driver.settle();
    }

    // Each call pushes a new report screen, animated, onto the app's navigation controller. Its
    // lists start empty, so every test fills them with its own refresh.
    std::shared_ptr<WEStandingOIViewController> openReport() {
        auto screen = std::make_shared<WEStandingOIViewController>();
        app->NavigationController()->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    // The cast gives null when the top controller is of another type. Because of this, the tests
    // use ASSERT_TRUE(top<T>()) both to find the screen and to check which screen it is.
    template <class T>
    std::shared_ptr<T> top() {
        return std::dynamic_pointer_cast<T>(app->NavigationController()->viewControllers().back());
    }
    // The customer taps a filter's date button and turns the picker's wheels to the day.
    void pickFilterDay(const std::shared_ptr<GTDatePicker>& button, int year, int month, int day) {
        // The ASSERTs inside this helper return only from the helper itself, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE. The tap must hit, a date picker must be presented, and after
        // Done nothing may be presented. The button's title must then read the day title of that
        // Persian date.
        ASSERT_TRUE(driver.tap(button->Clickable()));
        driver.settle();
        auto picker = std::dynamic_pointer_cast<DGDatePickerViewController>(presented());
        ASSERT_TRUE(picker);
        dialogtest::spinToDayAndDone(driver, *picker, year, month, day);
        ASSERT_FALSE(presented());
        EXPECT_EQ(kv::ui::TestDriver::textOf(button->ItemTitle()),
                  DateExtender::dayTitle(DateExtender::dateFromPersianDateComponent(year, month, day)));
    }
    // The customer taps a filter's deposit button and the deposit's row in the list it opens.
    void pickFilterDeposit(const std::shared_ptr<GTChooser>& button, const std::string& number) {
        // The chooser list must hold the deposit, so deposits are fetched beforehand. Coeur is
        // what the button then shows, and its number must be the one tapped.
        ASSERT_TRUE(driver.tap(button->btnButton()));
        driver.settle();
        tapChooserRowOf<OMDeposit>(number);
        auto shown = button->Coeur();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->Value().objectAs<OMDeposit>()->Number(), number);
    }
    // Shows the page at a logical position (0 orders or information, 1 events or executions).
    void showPage(VWPanoViewController& screen, int logical) {
        // ListedPages are in logical order; positionOfPage maps one to where it actually sits,
        // which differs by language (on page A the Persian screen is at index 1, the English one
        // at 0). The screen is then told the index it shows, and later checks read the header text
        // and footer state of that page.
        screen.setPageTo(screen.positionOfPage(screen.ListedPages().at(static_cast<size_t>(logical))), false);
        screen.onPageChanged(static_cast<unsigned>(screen.CurrentPageIndex()));
        driver.settle();
    }
    // The last command with this word: its arguments.
    std::vector<std::string> lastArgs(const std::string& word) const {
        // Every received command is scanned and each match overwrites the previous one, so the
        // last matching command wins; sign-in commands are skipped. Arguments are the words from
        // index 3 onward. When there is no match the result is empty.
        std::vector<std::string> args;
        for (auto& c : dispatcher_.received())
            if (!c.isSignIn && c.word() == word) args.assign(c.words.begin() + 3, c.words.end());
        // Leave out the language word the session appends.
        if (!args.empty() && args.back().rfind("L=", 0) == 0) args.pop_back();
        return args;
    }
    std::shared_ptr<VWViewCell> cellAt(VWListView& page, int row) {
        // Rows are in section 0. Callers check the result wherever a missing cell would matter.
        return page.MyTable()->cellForRowAtIndexPath<VWViewCell>(kv::ui::IndexPath{0, row});
    }
    // Footer item A is the screen's refresh. Only the wait is asserted, not the tap; the page's
    // isLoading going false marks the answer as handled, whether it succeeded or failed.
    void refresh(WEStandingOIViewController& screen, WEStandingOIListPage& page) {
        driver.tap(screen.MyFooterItemA());
        ASSERT_TRUE(runUntil([&] { return !page.isLoading(); }));
        driver.settle();
    }
    // Searches the repository's current items by serial and gives nullptr when none matches. The
    // pages list these same objects, which is why rowOf can compare pointers.
    std::shared_ptr<OMStandingOrder> orderWithSerial(const std::string& serial) {
        for (auto& o : OMStandingOrderRepository::Current()->items())
            if (o->Serial() == serial) return o;
        return nullptr;
    }
    // Row lookup is by object identity, not by serial, and gives -1 when the order is not listed.
    // A tap on row -1 would fail, so callers assert on the tap or on the row.
    int rowOf(VWListView& page, const std::shared_ptr<OMStandingOrder>& order) {
        for (size_t i = 0; i < page.DataSource().size(); ++i)
            if (page.DataSource()[i].object() == order) return static_cast<int>(i);
        return -1;
    }
};

// Before any refresh the orders page is the current page and is empty. One refresh sends exactly
// one list request and yields the simulator's three orders.
TEST_P(StandingFlow, UpdateListsTheOrdersWithTheirStatusTexts) {
    auto screen = openReport();
    auto page = screen->ViewPageA();
    ASSERT_TRUE(page);
    EXPECT_EQ(screen->CurrentPage(), page);
    // On the Persian screen the pages sit in reverse order, so page A is at index 1.
    EXPECT_EQ(screen->CurrentPageIndex(), GetParam() == "fa" ? 1 : 0);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.StandingOrder"));
    EXPECT_TRUE(page->DataSource().empty());

    refresh(*screen, *page);
    EXPECT_EQ(received("AUTOTRANSFERLIST"), 1u);
    ASSERT_EQ(page->DataSource().size(), 3u);
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
    EXPECT_TRUE(screen->MyFooterItemB()->isEnabled());
    auto suspended = orderWithSerial("5003");
    ASSERT_TRUE(suspended);
    auto cell = cellAt(*page, rowOf(*page, suspended));
    ASSERT_TRUE(cell);
    // The status cell shows the translated text from the StandingOrderStatus block, never the raw
    // code, and the cell's tag holds the order's id.
    EXPECT_EQ(cell->lblParamA()->text(), WAHelper::translateFromBlock("StandingOrderStatus", "SUSPENDED"));
    EXPECT_NE(cell->lblParamA()->text(), "SUSPENDED");
    EXPECT_EQ(cell->tag(), suspended->Id());
    shoot("standing-orders");

    // Page A's help.
    ASSERT_FALSE(screen->MyFooterItemD()->isHidden());
    // The helper may be presented by the screen or by the navigation controller; either one
    // passes.
    driver.tap(screen->MyFooterItemD());
    driver.settle();
    EXPECT_TRUE(
        std::dynamic_pointer_cast<WAHelperViewController>(screen->presentedViewController()) ||
        std::dynamic_pointer_cast<WAHelperViewController>(app->NavigationController()->presentedViewController()));
}

TEST_P(StandingFlow, TheTransferMenuOpensTheReport) {
    auto menu = std::make_shared<WETransferViewController>();
    app->NavigationController()->pushViewController(menu, true);
    driver.settle();
    auto page = std::dynamic_pointer_cast<WETransferViewPage>(menu->ViewPage());
    ASSERT_TRUE(page);
    // The button named btnTConstraints on the transfer menu's page is the one that opens the
    // standing-order report.
    ASSERT_TRUE(driver.tap(page->button("btnTConstraints")->btnButton()));
    driver.settle();
    EXPECT_TRUE(top<WEStandingOIViewController>());
    shoot("standing-report-from-menu");
}

// A failed refresh with nothing stored hides the return button, shows the page's label, raises an
// alert and leaves refresh enabled so the customer can try again.
TEST_P(StandingFlow, ARefreshThatFailsWithNothingStoredOffersNoReturn) {
    auto screen = openReport();
    auto page = screen->ViewPageA();
    dispatcher_.scriptFault(sim::Fault::serverError("9001", "AUTOTRANSFERLIST"));
    refresh(*screen, *page);
    EXPECT_TRUE(page->MyButton()->isHidden());
    EXPECT_FALSE(page->MyLabel()->isHidden());
    EXPECT_TRUE(alertText().has_value());
    EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());

    // With stored orders a failure offers "Return" to them.
    driver.tapPanelButton(0);
    refresh(*screen, *page);
    dispatcher_.scriptFault(sim::Fault::serverError("9001", "AUTOTRANSFERLIST"));
    refresh(*screen, *page);
    EXPECT_FALSE(page->MyButton()->isHidden());
    driver.tapPanelButton(0);
    driver.tap(page->MyButton());
    EXPECT_EQ(page->DataSource().size(), 3u);
}

// Page B is the incoming events page: its header changes and its help button is hidden. One
// refresh sends one destination list request and yields four events, which between them show both
// states.
TEST_P(StandingFlow, IncomingEventsShowSuccessAndFailureAndTheirDetails) {
    auto screen = openReport();
    auto page = screen->ViewPageB();
    showPage(*screen, 1);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.IncomingEvent"));
    EXPECT_TRUE(screen->MyFooterItemD()->isHidden());
    refresh(*screen, *page);
    EXPECT_EQ(received("DESTINATIONAUTOTRANSFERLIST"), 1u);
    ASSERT_EQ(page->DataSource().size(), 4u);
    std::set<std::string> states;
    for (int i = 0; i < 4; ++i) states.insert(cellAt(*page, i)->lblParamA()->text());
    EXPECT_EQ(states, (std::set<std::string>{text("IncomingEvent.Success"), text("IncomingEvent.Failure")}));
    shoot("standing-events");

    // A failed event: its amount paid is 0 and shows without a sign.
    int failed = -1;
    // Keeps the last failed row. A failed event's detail shows its reference in either digit form,
    // because the Persian run persianizes digits.
    for (int i = 0; i < 4; ++i)
        if (cellAt(*page, i)->lblParamA()->text() == text("IncomingEvent.Failure")) failed = i;
    ASSERT_GE(failed, 0);
    ASSERT_TRUE(driver.tapRow(page->MyTable(), kv::ui::IndexPath{0, failed}));
    driver.settle();
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->MyHeaderText()->text(), text("ViewName.StandingOrder.Item"));
    EXPECT_TRUE(driver.viewWithText(USString::persianizeDigitsInString("E-8100-2")) || driver.viewWithText("E-8100-2"));
    // It says that it failed, and shows no paid date for what was not paid
    // (the answer carried one).
    auto& rows = *item->ViewPage();
    EXPECT_EQ(flowtest::infoValue(rows, "Status"), text("IncomingEvent.Failure"));
    // The simulator's answer carries a transfer date even for the failed event, so an empty value
    // here shows that the detail hides it for an unpaid event.
    EXPECT_EQ(flowtest::infoValue(rows, "TransferredAt"), "");
    EXPECT_NE(flowtest::infoValue(rows, "TransactionAt"), "");
    shoot("standing-event-detail");

    // A paid event says so and shows when it was paid.
    item->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    int paid = -1;
    for (int i = 0; i < 4; ++i)
        if (cellAt(*page, i)->lblParamA()->text() == text("IncomingEvent.Success")) paid = i;
    ASSERT_GE(paid, 0);
    ASSERT_TRUE(driver.tapRow(page->MyTable(), kv::ui::IndexPath{0, paid}));
    driver.settle();
    item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(flowtest::infoValue(*item->ViewPage(), "Status"), text("IncomingEvent.Success"));
    EXPECT_NE(flowtest::infoValue(*item->ViewPage(), "TransferredAt"), "");
}

TEST_P(StandingFlow, OnlyAnActiveOrderOffersCancelAndItIsSentOnlyOnYes) {
    auto screen = openReport();
    auto page = screen->ViewPageA();
    refresh(*screen, *page);
    auto active = orderWithSerial("5001");
    auto suspended = orderWithSerial("5003");
    ASSERT_TRUE(active && suspended);

    // A long press on the suspended order opens no action sheet at all. On the active order it
    // offers Cancel as the first button.
    ASSERT_TRUE(driver.longPressRow(page->MyTable(), kv::ui::IndexPath{0, rowOf(*page, suspended)}));
    EXPECT_FALSE(kv::ui::ActionSheet::topSheet());

    ASSERT_TRUE(driver.longPressRow(page->MyTable(), kv::ui::IndexPath{0, rowOf(*page, active)}));
    ASSERT_TRUE(kv::ui::ActionSheet::topSheet());
    EXPECT_EQ(kv::ui::ActionSheet::topSheet()->buttonTitleAtIndex(0), text("PopupMenu.Cancel"));
    // Cancel asks for confirmation; button 1 is No, and it sends nothing.
    driver.tapPanelButton(0);
    EXPECT_EQ(alertText(), text("MsgBox.CancelStandingOrder"));
    driver.tapPanelButton(1);  // No
    driver.settle();
    EXPECT_EQ(received("CANCELAUTOTRANSFER"), 0u);

    ASSERT_TRUE(driver.longPressRow(page->MyTable(), kv::ui::IndexPath{0, rowOf(*page, active)}));
    // Cancel and then Yes, which is button 0 of the confirmation. The one request carries the
    // order's serial as its first argument. The list still has three rows afterwards.
    driver.tapPanelButton(0);
    driver.tapPanelButton(0);  // Yes
    ASSERT_TRUE(runUntil([&] { return received("CANCELAUTOTRANSFER") == 1; }));
    driver.settle();
    EXPECT_EQ(lastArgs("CANCELAUTOTRANSFER").at(0), "5001");
    EXPECT_TRUE(runUntil([&] { return screen->hudProgressBar()->isHidden(); }));
    EXPECT_EQ(page->DataSource().size(), 3u);
}

// The server refuses the cancel. The order held in memory stays ACTIVE, and after free() the order
// looked up again from the repository is ACTIVE too.
TEST_P(StandingFlow, ACancelRefusedByTheServerKeepsTheOrder) {
    auto screen = openReport();
    auto page = screen->ViewPageA();
    refresh(*screen, *page);
    auto active = orderWithSerial("5002");
    ASSERT_TRUE(active);
    dispatcher_.scriptFault(sim::Fault::serverError("9001", "CANCELAUTOTRANSFER"));
    ASSERT_TRUE(driver.longPressRow(page->MyTable(), kv::ui::IndexPath{0, rowOf(*page, active)}));
    driver.tapPanelButton(0);
    driver.tapPanelButton(0);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    driver.settle();
    EXPECT_TRUE(runUntil([&] { return screen->hudProgressBar()->isHidden(); }));
    EXPECT_EQ(active->Status(), "ACTIVE");
    OMStandingOrderRepository::Current()->free();
    auto reloaded = orderWithSerial("5002");
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->Status(), "ACTIVE");
}

// Tapping an order opens its detail on page A with that order as Corn, and opening the detail
// sends no detail request. The target deposit arrives only with the executions, so its number is
// empty at first.
TEST_P(StandingFlow, TheDetailRefreshesBothPagesWithOneRequest) {
    auto screen = openReport();
    auto list = screen->ViewPageA();
    refresh(*screen, *list);
    auto order = orderWithSerial("5001");
    ASSERT_TRUE(driver.tapRow(list->MyTable(), kv::ui::IndexPath{0, rowOf(*list, order)}));
    driver.settle();
    auto detail = top<WEStandingOEViewController>();
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->Corn(), order);
    EXPECT_EQ(detail->CurrentPage(), detail->ViewPageA());
    EXPECT_EQ(detail->MyHeaderText()->text(), text("ViewName.StandingOrder.Item"));
    EXPECT_EQ(received("AUTOTRANSFERDETAIL"), 0u);
    // The order's target deposit comes with its executions.
    EXPECT_EQ(flowtest::infoValue(*detail->ViewPageA(), "Target.Number"), "");

    // From page B: both pages change, one request.
    showPage(*detail, 1);
    EXPECT_EQ(detail->MyHeaderText()->text(), text("ViewName.StandingEvent.List"));
    EXPECT_TRUE(detail->ViewPageB()->DataSource().empty());
    // The second tap lands while the first request runs and refresh is disabled, so it adds
    // nothing: only one detail request is counted. That one request fills the executions page with
    // five rows and page A's information as well.
    driver.tap(detail->MyFooterItemA());
    driver.tap(detail->MyFooterItemA());  // disabled while the request runs
    EXPECT_FALSE(detail->MyFooterItemA()->isEnabled());
    ASSERT_TRUE(runUntil([&] { return !detail->ViewPageB()->isLoading(); }));
    driver.settle();
    EXPECT_EQ(received("AUTOTRANSFERDETAIL"), 1u);
    EXPECT_TRUE(detail->MyFooterItemA()->isEnabled());
    ASSERT_EQ(detail->ViewPageB()->DataSource().size(), 5u);
    // A row built here with the Status property, style 2 and a value provider reads the order's
    // status as translated words from page A.
    auto statusRow = VWInfoViewItem::initWithArgs(
        kv::Value(kv::Dictionary{{"PropertyName", "Status"}, {"Style", 2}, {"HasValueProvider", 1}}));
    EXPECT_EQ(detail->ViewPageA()->valueTextOf(*statusRow),
              WAHelper::translateFromBlock("StandingOrderStatus", "ACTIVE"));
    shoot("standing-order-executions");
    showPage(*detail, 0);
    // After the detail request, every information row on page A has a value, and none of them
    // still shows the text asking for an update.
    for (const auto& row : flowtest::infoRows(*detail->ViewPageA())) {
        EXPECT_FALSE(row.value.empty()) << row.title;
        EXPECT_EQ(row.value.find(text("NullValueRequiresUpdate")), std::string::npos) << row.title;
    }
    EXPECT_EQ(flowtest::infoValue(*detail->ViewPageA(), "Target.Number"),
              USString::persianizeDigitsInString("0301-1122334-1"));
    shoot("standing-order-detail");

    showPage(*detail, 1);
    // Row 3 opens one execution's own item screen.
    ASSERT_TRUE(driver.tapRow(detail->ViewPageB()->MyTable(), kv::ui::IndexPath{0, 3}));
    driver.settle();
    auto item = top<VWItemViewController>();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->MyHeaderText()->text(), text("ViewName.StandingEvent.Item"));
    // The execution's own status reads as words, never a placeholder.
    EXPECT_TRUE(driver.viewWithText(WAHelper::translateFromBlock("StandingOrderStatus", "FAILED")) ||
                driver.viewWithText(WAHelper::translateFromBlock("StandingOrderStatus", "DONE")));
    // A missing translation shows as "?", so FAILED must translate to something else.
    EXPECT_NE(WAHelper::translateFromBlock("StandingOrderStatus", "FAILED"), "?");
    shoot("standing-execution-detail");
}

// Deposits of the demo customer, fetched as the home page does.
class DepositsFetched : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override { done = true; }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { done = true; }
    bool done = false;
};

// Fills the deposit repository that the filters' deposit chooser lists. It asserts inside a free
// function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
void fetchDeposits() {
    auto fetched = std::make_shared<DepositsFetched>();
    OMDepositRepository::Current()->changeWithVerb("update", {}, fetched);
    // 10 is the limit given to runUntil; the assertion fails if the deposits do not arrive within
    // it.
    ASSERT_TRUE(kv::RunLoop::Current().runUntil([&] { return fetched->done; }, 10));
}

TEST_P(StandingFlow, TheOrderFilterSendsOnlyTheFilledCriteriaAndShowsTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(fetchDeposits());
    auto screen = openReport();
    auto page = screen->ViewPageA();
    refresh(*screen, *page);
    ASSERT_EQ(page->DataSource().size(), 3u);

    driver.tap(screen->MyFooterItemB());
    driver.settle();
    auto dialog = top<DGFilterSOViewController>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->MyHeaderText()->text(), text("HT.Dialog.FilterInfo"));
    // Applying the filter with nothing filled shows the filter message, and the dialog stays open.
    driver.tap(dialog->MyHeaderItemB());
    EXPECT_EQ(alertText(), text("Msg.Filter"));
    driver.tapPanelButton(0);
    EXPECT_TRUE(top<DGFilterSOViewController>());

    // A typed amount that is erased counts as not filled.
    auto form = dialog->page();
    driver.type(form->txtMaxAmount->TextField(), "5");
    driver.clear(form->txtMaxAmount->TextField());
    driver.type(form->txtMinAmount->TextField(), "20000000");
    // Max was typed and then cleared, so only MinAmount remains, as a decimal of 20000000.
    EXPECT_EQ(dialog->result(), (kv::Dictionary{{"MinAmount", kv::Value(kv::Decimal(20000000))}}));

    // A deposit of another currency switches both amounts to it.
    ASSERT_NO_FATAL_FAILURE(pickFilterDeposit(form->btnDeposit, "0201-8800112-1"));
    // The USD deposit moves both amount fields to USD; the next, IRR, deposit moves them back.
    EXPECT_EQ(form->txtMinAmount->Currency()->Code(), "USD");
    EXPECT_EQ(form->txtMaxAmount->Currency()->Code(), "USD");
    ASSERT_NO_FATAL_FAILURE(pickFilterDeposit(form->btnDeposit, "0201-4455667-2"));
    EXPECT_EQ(form->txtMinAmount->Currency()->Code(), "IRR");
    ASSERT_NO_FATAL_FAILURE(pickFilterDay(form->btnMinDate, 1402, 1, 5));
    shoot("standing-order-filter");
    const auto result = dialog->result();
    // Day 1402/1/5 is sent as year, month and day in eight digits: 14020105. The result then holds
    // exactly MinAmount, Deposit and MinDate.
    EXPECT_EQ(result.at("MinDate").asText(), "14020105");
    EXPECT_EQ(result.at("Deposit").object(), OMDepositRepository::Current()->getBySign("0201-4455667-2"));
    EXPECT_EQ(result.size(), 3u);

    // Applying closes the dialog and reloads the report. The request has four argument slots; the
    // minimum amount is first and the deposit number is last. The simulator answers with the one
    // order 5003.
    driver.tap(dialog->MyHeaderItemB());
    driver.settle();
    EXPECT_EQ(top<WEStandingOIViewController>(), screen);
    ASSERT_TRUE(runUntil([&] { return !page->isLoading(); }));
    driver.settle();
    const auto args = lastArgs("AUTOTRANSFERLIST");
    ASSERT_EQ(args.size(), 4u) << ::testing::PrintToString(args);
    EXPECT_EQ(args[0], "20000000");
    EXPECT_EQ(args[3], "0201-4455667-2");
    ASSERT_EQ(page->DataSource().size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<OMStandingOrder>(page->DataSource()[0].object())->Serial(), "5003");
}

TEST_P(StandingFlow, TheEventFilterSendsTheDatesAndTheTarget) {
    ASSERT_NO_FATAL_FAILURE(fetchDeposits());
    auto screen = openReport();
    auto page = screen->ViewPageB();
    showPage(*screen, 1);
    driver.tap(screen->MyFooterItemB());
    driver.settle();
    auto dialog = top<DGFilterIEViewController>();
    ASSERT_TRUE(dialog);
    // The lambda's ASSERTs return only from the lambda, hence the ASSERT_NO_FATAL_FAILURE around
    // each call.
    auto pickAll = [&] {
        auto form = dialog->page();
        ASSERT_TRUE(form);
        ASSERT_NO_FATAL_FAILURE(pickFilterDeposit(form->btnDeposit, "0201-4455667-2"));
        ASSERT_NO_FATAL_FAILURE(pickFilterDay(form->btnMinDate, 1402, 12, 1));
        ASSERT_NO_FATAL_FAILURE(pickFilterDay(form->btnMaxDate, 1402, 12, 29));
    };
    ASSERT_NO_FATAL_FAILURE(pickAll());
    shoot("standing-event-filter");
    const auto target = OMDepositRepository::Current()->getBySign("0201-4455667-2");
    EXPECT_EQ(dialog->result().at("Target").object(), target);

    // Back forgets the criteria and calls nobody.
    driver.tap(dialog->MyHeaderItemA());
    driver.settle();
    EXPECT_EQ(received("DESTINATIONAUTOTRANSFERLIST"), 0u);

    driver.tap(screen->MyFooterItemB());
    driver.settle();
    dialog = top<DGFilterIEViewController>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->Target());
    ASSERT_NO_FATAL_FAILURE(pickAll());
    // Applying sends eight arguments: the minimum and maximum days first, as 14021201 and
    // 14021229, and the target deposit's number last. The answer holds one event.
    driver.tap(dialog->MyHeaderItemB());
    ASSERT_TRUE(runUntil([&] { return received("DESTINATIONAUTOTRANSFERLIST") == 1 && !page->isLoading(); }));
    driver.settle();
    const auto args = lastArgs("DESTINATIONAUTOTRANSFERLIST");
    ASSERT_EQ(args.size(), 8u);
    EXPECT_EQ(args[0], "14021201");
    EXPECT_EQ(args[1], "14021229");
    EXPECT_EQ(args[7], "0201-4455667-2");
    ASSERT_EQ(page->DataSource().size(), 1u);
}

// Every StandingFlow test runs once in Persian and once in English.
INSTANTIATE_TEST_SUITE_P(Languages, StandingFlow, ::testing::Values("fa", "en"));

// The report on a phone that cannot store: the orders, the incoming events
// and an order's detail show what the bank answers, without storing it; no
// "try again", no list that could not be loaded, at most the storage's text.
class StandingOnAPhoneThatCannotStore : public flowtest::CannotStore<StandingFlow> {
protected:
    void reopen() override {}
};

// For each kind of storage fault, the command counts and the database bytes are taken before the
// report opens. Each list, and the detail, must then cost exactly one more request and show the
// bank's answer. A full storage alone raises the storage text as an alert.
TEST_P(StandingOnAPhoneThatCannotStore, OrdersEventsAndAnOrdersDetailShowTheBanksAnswer) {
    const std::string failure = text("ErrorMessage.ListView.FailureLoading");
    for (const Fault kind : kFaults) {
        // Names the fault kind in every failure inside this loop iteration.
        SCOPED_TRACE(nameOf(kind));
        ASSERT_NO_FATAL_FAILURE(makeFault(kind));
        const std::string stored = databaseBytes();
        const size_t list = received("AUTOTRANSFERLIST"), events = received("DESTINATIONAUTOTRANSFERLIST"),
                     detail = received("AUTOTRANSFERDETAIL");
        auto screen = openReport();
        auto orders = screen->ViewPageA();
        ASSERT_TRUE(orders->DataSource().empty());
        ASSERT_NO_FATAL_FAILURE(refresh(*screen, *orders));
        EXPECT_EQ(received("AUTOTRANSFERLIST"), list + 1);
        if (kind == Fault::FullStorage) EXPECT_EQ(alertText(), storageText());
        expectAtMostTheStorageText("orders");
        EXPECT_EQ(orders->DataSource().size(), 3u);
        EXPECT_TRUE(shows(orders, WAHelper::translateFromBlock("StandingOrderStatus", "SUSPENDED")));
        EXPECT_TRUE(orders->MyButton()->isHidden());
        EXPECT_FALSE(shows(orders, failure));
        EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
        picture(std::string("unstored-standing-orders-") + nameOf(kind));

        showPage(*screen, 1);
        auto incoming = screen->ViewPageB();
        ASSERT_NO_FATAL_FAILURE(refresh(*screen, *incoming));
        EXPECT_EQ(received("DESTINATIONAUTOTRANSFERLIST"), events + 1);
        expectAtMostTheStorageText("events");
        EXPECT_EQ(incoming->DataSource().size(), 4u);
        EXPECT_TRUE(shows(incoming, text("IncomingEvent.Success")));
        EXPECT_TRUE(incoming->MyButton()->isHidden());
        EXPECT_FALSE(shows(incoming, failure));

        // An order's detail: its information and executions from one request.
        showPage(*screen, 0);
        // The detail's request fills both pages even when storage fails: five executions, and the
        // target number on page A.
        const int row = rowOf(*orders, orderWithSerial("5001"));
        ASSERT_GE(row, 0);
        ASSERT_TRUE(driver.tapRow(orders->MyTable(), kv::ui::IndexPath{0, row}));
        calm();
        auto item = top<WEStandingOEViewController>();
        ASSERT_TRUE(item);
        showPage(*item, 1);
        driver.tap(item->MyFooterItemA());
        ASSERT_TRUE(runUntil([&] { return !item->ViewPageB()->isLoading(); }));
        calm();
        EXPECT_EQ(received("AUTOTRANSFERDETAIL"), detail + 1);
        expectAtMostTheStorageText("detail");
        EXPECT_EQ(item->ViewPageB()->DataSource().size(), 5u);
        EXPECT_TRUE(item->ViewPageB()->MyButton()->isHidden());
        EXPECT_FALSE(shows(item->ViewPageB(), failure));
        EXPECT_TRUE(item->MyFooterItemA()->isEnabled());
        showPage(*item, 0);
        EXPECT_EQ(flowtest::infoValue(*item->ViewPageA(), "Target.Number"),
                  USString::persianizeDigitsInString("0301-1122334-1"));
        picture(std::string("unstored-standing-detail-") + nameOf(kind));
        // Both screens are closed before the bytes are compared, so anything written on the way
        // out would also show up. The fault is then mended before the next kind.
        item->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
        calm();
        screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
        calm();
        // Nothing of it was written.
        EXPECT_EQ(databaseBytes(), stored);
        ASSERT_NO_FATAL_FAILURE(mendFault());
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StandingOnAPhoneThatCannotStore, ::testing::Values("fa", "en"));

}  // namespace
