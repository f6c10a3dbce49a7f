// The standing-order screen against the demo bank: the checks in the order
// of its validators, the zero and length rules of the term and the count,
// the start date from the date dialog, the "AUTOTRANSFER" words, the dialog
// titled for standing orders, the stored order and the keep question, a
// refused first phase, the hub's button and the two limit pages.
#include <memory>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "platform/render/TextPainter.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMStandingEvent.h"
#include "src/Core/ObjectModel/OMStandingOrder.h"
#include "src/Core/ObjectModel/OMStandingOrderRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewPage.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageA.h"
#include "src/Wapp/Viewers/Standing/WEStandingOEViewPageB.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewController.h"
#include "src/Wapp/Viewers/Standing/WEStandingOIViewPageA.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

constexpr const char* kSource = "0201-4455667-1";
constexpr const char* kOther = "0301-1122334-1";  // another customer's deposit, unknown to the phone

// Each test runs once per language code from the instantiation at the end, and the fixture keeps
// the screen's first page so the helpers below can reach its inputs.
class StandingTransferTest : public transfertest::TransferScreenFixture,
                             public ::testing::WithParamInterface<std::string> {
protected:
    // The fixture's own SetUp runs first, and only then are the deposits loaded for the language
    // under test.
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    // Pushes the screen and settles before reading the page, so the page is built by the time it
    // is stored in the member. EXPECT is used instead of ASSERT because gtest's fatal assertions
    // only work in functions returning void.
    std::shared_ptr<WETransferSOTViewController> open(const OMDepositPtr& source) {
        auto screen = WETransferSOTViewController::initWithSource(source);
        nav->pushViewController(screen, true);
        driver.settle();
        page = screen->ViewPageSOT();
        EXPECT_TRUE(page);
        return screen;
    }
    // Types into the target chooser's entry and presses Done.
    void typeTarget(const std::string& number) {
        // The check confirms that the chooser closed after Done, so the following press acts on
        // the form and not on a modal still on top.
        typeIntoTargetChooser(page->btnTarget->btnButton(), number);
        ASSERT_FALSE(modal());
    }
    // Returns the alert raised by a tap on the transfer button. Callers compare it with the
    // localized text of a validation key.
    std::optional<std::string> press() { return alertAfterTapping(page->btnTransfer); }

    // Set by open; the hub test assigns it from the screen the hub pushed.
    std::shared_ptr<WETransferSOTViewPageA> page;
};

// The validators are walked one at a time, and no order command may be sent while any input is
// missing.
TEST_P(StandingTransferTest, EmptyInputsAreReportedInTheOrderOfTheValidators) {
    auto screen = open(nullptr);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.TransferSOT"));
    EXPECT_EQ(kv::ui::TestDriver::textOf(page->btnStartsAt->ItemTitle()), text("StartsAt"));
    EXPECT_EQ(page->txtTermSize->TextCoeur()->placeholder(), text("Hint.TransferSOT.TermSize"));
    EXPECT_EQ(page->txtCount->TextCoeur()->placeholder(), text("Hint.TransferSOT.Count"));
    EXPECT_EQ(press(), text("Transfer.Validation.Source.Dpos"));
    // The deposit is given both to the screen and to the source button's shown value, because the
    // source check passes once this is done.
    screen->setSource(deposit(kSource));
    page->btnSource->setCoeur(CETitleValue::initWithTitle(kSource, kv::Value(deposit(kSource))));

    // Each step fills one more input; the press then reports the next one.
    const std::vector<std::pair<std::function<void()>, std::string>> steps = {
        {[] {}, "Transfer.Validation.Target.Dpos"},
        {[&] { typeTarget(kOther); }, "Transfer.Validation.TermSize"},
        {[&] { retype(page->txtTermSize->TextCoeur(), "2"); }, "Transfer.Validation.StartsAt"},
        {[&] { pickStandingOrderStart(page, 1404, 1, 5); }, "Transfer.Validation.Count"},
        {[&] { retype(page->txtCount->TextCoeur(), "3"); }, "Transfer.Validation.Amount"},
    };
    // The steps add up: each lambda adds one input to those before it. The first lambda is empty
    // because the source was set above, so that press reports the missing target.
    for (const auto& [step, key] : steps) {
        step();
        EXPECT_EQ(press(), text(key)) << key;
    }
    // No step sent an AUTOTRANSFER command, so every refusal above happened before the bank was
    // asked.
    EXPECT_TRUE(commandsWith("AUTOTRANSFER").empty());
}

// The form starts complete; each case then rewrites term, count and amount. The reported key shows
// which zero check runs first.
TEST_P(StandingTransferTest, ZerosAreRefusedAfterTheSameNumberCheckAndBeforeTheAmount) {
    auto screen = open(deposit(kSource));
    fillStandingOrder(page, kOther);
    const struct {
        const char* termSize;
        const char* count;
        const char* amount;
        const char* key;
    } cases[] = {
        {"0", "12", "250000", "Transfer.TermSize.Invalid"}, {"00", "0", "0", "Transfer.TermSize.Invalid"},
        {"1", "0", "0", "Transfer.Count.Invalid"},          {"1", "000", "250000", "Transfer.Count.Invalid"},
        {"1", "12", "0", "Transfer.Amount.Invalid"},
    };
    // The second case has all three at zero ("00", "0", "0") and still reports the term, so the
    // term is checked first. The third ("1", "0", "0") reports the count before the amount, and
    // "000" counts as zero like "0".
    for (const auto& c : cases) {
        retype(page->txtTermSize->TextCoeur(), c.termSize);
        retype(page->txtCount->TextCoeur(), c.count);
        retype(page->txtAmount->TextField(), c.amount);
        EXPECT_EQ(press(), text(c.key)) << c.termSize << " " << c.count << " " << c.amount;
    }
    // An order to the source itself is refused for that first, whatever the term.
    typeTarget(kSource);
    // With the target equal to the source and a zero term, the equal-deposits error wins, so that
    // check comes before the zero checks.
    retype(page->txtTermSize->TextCoeur(), "0");
    EXPECT_EQ(press(), text("Transfer.Dpos.Error.EqualSourceTarget"));
    EXPECT_TRUE(commandsWith("AUTOTRANSFER").empty());
}

TEST_P(StandingTransferTest, TheTermTakesTwoDigitsAndTheCountThreeDigitsOnly) {
    open(deposit(kSource));
    const struct {
        std::shared_ptr<GTTextField> field;
        const char* typed;
        const char* kept;
    } cases[] = {
        {page->txtTermSize, "123", "12"},
        {page->txtCount, "1234", "123"},
        {page->txtTermSize, "4a", "4"},
        {page->txtCount, "x7", "7"},
    };
    // "123" keeps "12" and "1234" keeps "123", so the extra digits are dropped. "4a" keeps "4" and
    // "x7" keeps "7", so anything that is not a digit is dropped wherever it sits.
    for (const auto& c : cases) {
        retype(c.field->TextCoeur(), c.typed);
        EXPECT_EQ(c.field->Value().value_or(""), c.kept) << c.typed;
        // Shown in the interface's digits.
        EXPECT_EQ(c.field->TextCoeur()->text(), USString::persianizeDigitsInString(c.kept));
    }
}

TEST_P(StandingTransferTest, TheEmptyFormReadsInTheInterfacesDirection) {
    auto screen = open(deposit(kSource));
    // The kinds of term read from the side where the interface's lines start:
    // monthly first, on the left in English and on the right in Persian.
    const auto sgc = page->sgcTermType;
    // Compares the horizontal centres of segments 0 and 2. In Persian the first segment must lie
    // to the right of the last.
    const double first = sgc->rectForSegmentAtIndex(0).midX(), last = sgc->rectForSegmentAtIndex(2).midX();
    if (GetParam() == "fa") EXPECT_GT(first, last);
    else EXPECT_LT(first, last);
    // A hit test at the first segment's drawn centre must give index 0, so taps land on the
    // segment drawn there.
    EXPECT_EQ(sgc->segmentAtPoint({first, sgc->bounds().midY()}), 0);
    // The hints of the narrow term field and of the count show whole.
    kv::render::TextPainter painter;
    for (const auto& field : {page->txtTermSize->TextCoeur(), page->txtCount->TextCoeur()}) {
        // The placeholder is measured only while the field is empty, where it is the text on show.
        ASSERT_TRUE(field->text().empty());
        kv::render::TextStyle style;
        style.font = field->font();
        style.rightToLeft = field->isRightToLeft(field->placeholder());
        // The placeholder is fitted into the field's bounds, shrinking the font no further than
        // the field's minimum size. The fitted font must then not cut the text at the field's
        // width.
        const auto set = painter.fitted(field->placeholder(), field->bounds(), style, field->minimumFontSize());
        EXPECT_FALSE(painter.isCut(field->placeholder(), set.font, field->bounds().width(), 0, 1, set.rightToLeft))
            << field->placeholder();
    }
    shoot("transfer-standing-empty");
}

TEST_P(StandingTransferTest, AnOrderSendsItsWordsConfirmsUnderItsTitleAndStoresTheOrder) {
    auto screen = open(deposit(kSource));
    fillStandingOrder(page, kOther);
    const std::string shownDate = kv::ui::TestDriver::textOf(page->btnStartsAt->ItemTitle());
    // The start date shown is the one built from 1404/1/5, which also appears as the word 14040105
    // below.
    EXPECT_EQ(shownDate, DateExtender::dayTitle(DateExtender::dateFromPersianDateComponent(1404, 1, 5)));
    ASSERT_TRUE(driver.pickSegment(page->sgcTermType, 1));
    shoot("transfer-standing-form");

    driver.tap(page->btnTransfer);
    // Waits for the confirmation dialog. If it never appears, the message shows whatever alert
    // appeared instead.
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }))
        << alertText().value_or("(no alert)");
    driver.settle();
    const auto order = commandsWith("AUTOTRANSFER");
    ASSERT_EQ(order.size(), 1u);
    // Takes words 3 to 9, seven in all: amount, term size, count, start date, the word for term
    // segment 1, source and target, as filled above.
    const std::vector<std::string> words(order[0].words.begin() + 3, order[0].words.begin() + 10);
    EXPECT_EQ(words, (std::vector<std::string>{"250000", "1", "12", "14040105", "W", kSource, kOther}));
    auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    EXPECT_EQ(dialog->MyHeaderText()->text(), text("HT.Confirmation.SOT"));
    // The security code is typed and focus is dropped before OK is tapped.
    driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
    driver.resignFocus();
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    driver.settle();
    // The success says an order was set up, not that money moved.
    EXPECT_EQ(alertText().value_or("").rfind(text("Transfer.Msg.Success.SOT") + "\n", 0), 0u)
        << alertText().value_or("");
    EXPECT_NE(text("Transfer.Msg.Success.SOT"), text("Transfer.Msg.Success"));
    shoot("transfer-standing-success");

    // One transaction of the standing-order type is stored. The typed target is already a
    // persisted deposit owned as a target before the keep question is answered.
    const auto stored = OMTransactionRepository::Current()->items();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Type(), TransactionType::TransferSOT);
    auto target = deposit(kOther);
    ASSERT_TRUE(target && target->isPersisted());
    EXPECT_EQ(target->Ownership(), AccountOwnershipTarget);
    // Dismissing the success brings up the keep question. Declining it leaves the ownership
    // unchanged, and the screen is popped back to the single root controller.
    pressAlertButton(0);
    EXPECT_EQ(alertText(), text("Transfer.Msg.Success.DposNew"));
    pressAlertButton(1);  // no: stays a typed target
    EXPECT_EQ(deposit(kOther)->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// The order just set up, as the report shows it: the bank's answers carry
// its note, and with its runs its target and amount, so its detail shows
// them.
TEST_P(StandingTransferTest, TheNewOrdersDetailShowsItsTargetNoteAndRuns) {
    open(deposit(kSource));
    fillStandingOrder(page, kOther);
    driver.tap(page->btnTransfer);
    ASSERT_TRUE(runUntil([&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr; }));
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
    driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
    driver.resignFocus();
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    // The same order is set up as in the test above, ending with the keep question declined,
    // before the report is opened.
    pressAlertButton(0);  // the success
    ASSERT_EQ(alertText(), text("Transfer.Msg.Success.DposNew"));
    pressAlertButton(1);  // no: stays a typed target
    driver.settle();

    auto report = std::make_shared<WEStandingOIViewController>();
    nav->pushViewController(report, false);
    driver.settle();
    // The footer item's tap starts the load, and the wait lasts until page A stops loading.
    driver.tap(report->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return !report->ViewPageA()->isLoading(); }));
    driver.settle();
    std::shared_ptr<OMStandingOrder> order;
    // Keeps the last order whose serial is none of the three listed, so the new order must be the
    // only other one.
    for (const auto& o : OMStandingOrderRepository::Current()->items())
        if (o->Serial() != "5001" && o->Serial() != "5002" && o->Serial() != "5003") order = o;
    ASSERT_TRUE(order);
    // Monthly (the term's first segment) from 1404/01/05, twelve times: all
    // past, so the bank has run them all.
    const std::string note = "هر ۱ ماه، ۱۲ بار";
    EXPECT_EQ(order->Description(), note);

    auto detail = WEStandingOEViewController::initWithCorn(order);
    nav->pushViewController(detail, false);
    driver.settle();
    driver.tap(detail->MyFooterItemA());
    ASSERT_TRUE(runUntil([&] { return !detail->ViewPageB()->isLoading(); }));
    driver.settle();
    // The target number on page A is shown in Persian digits in both languages.
    const auto target = flowtest::infoValue(*detail->ViewPageA(), "Target.Number");
    EXPECT_EQ(target, USString::persianizeDigitsInString(kOther));
    EXPECT_FALSE(flowtest::infoValue(*detail->ViewPageA(), "Description").value_or("").empty());
    shoot("standing-new-order-detail");
    // All twelve runs succeeded, and each moved the amount filled into the form.
    const auto runs = order->StandingEvents();
    ASSERT_EQ(runs.size(), 12u);
    for (const auto& run : runs) {
        EXPECT_TRUE(run->isSuccess());
        EXPECT_EQ(run->TransactionAmount(), kv::Decimal(250000));
    }
    // After the move to page B without animation, onPageChanged is called by hand with the new
    // index, so the page-change handling runs before the shot.
    detail->setPageTo(detail->positionOfPage(detail->ViewPageB()), false);
    detail->onPageChanged(static_cast<unsigned>(detail->CurrentPageIndex()));
    driver.settle();
    shoot("standing-new-order-runs");
}

TEST_P(StandingTransferTest, ARefusedFirstPhaseShowsTheFailureAndKeepsTheForm) {
    auto screen = open(deposit(kSource));
    fillStandingOrder(page, kOther);
    // The amount is raised on an otherwise valid form, so the refusal comes from the first phase
    // at the bank and not from a validator.
    retype(page->txtAmount->TextField(), "150000000");  // above the bank's largest standing order to others
    driver.tap(page->btnTransfer);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    driver.settle();
    const std::string message = alertText().value_or("");
    EXPECT_EQ(message.rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u) << message;
    // The alert carries readable text, never the raw error code.
    EXPECT_EQ(message.find("transfer_amountOutOfLimits"), std::string::npos) << message;  // a text, not the code
    // After the failure is dismissed the form is still on top, keeps its count of 12, and no
    // transaction is stored.
    pressAlertButton(0);
    EXPECT_FALSE(modal());
    EXPECT_EQ(nav->viewControllers().back(), screen);
    EXPECT_EQ(page->txtCount->Value().value_or(""), "12");
    EXPECT_TRUE(OMTransactionRepository::Current()->items().empty());
}

TEST_P(StandingTransferTest, TheHubOpensItWithItsDepositAndTheLimitPagesShowTheirKinds) {
    auto hub = WEDposTransferViewController::initWithDeposit(deposit(kSource));
    nav->pushViewController(hub, true);
    driver.settle();
    auto hubPage = std::dynamic_pointer_cast<WEDposTransferViewPage>(hub->ViewPage());
    ASSERT_TRUE(hubPage);
    // The hub's standing-order button is found by name, and it pushes the form with the hub's
    // deposit as source, both as a model value and as the button's text.
    driver.tap(hubPage->button("btnTransferSOT"));
    driver.settle();
    auto screen = std::dynamic_pointer_cast<WETransferSOTViewController>(nav->viewControllers().back());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Source(), deposit(kSource));
    page = screen->ViewPageSOT();
    EXPECT_EQ(page->btnSource->Value().value_or(""), kSource);

    // Logical pages B (kind 5) and C (kind 6), reached by swipes; each refresh
    // asks for its own service.
    const struct {
        int logical;
        int kind;
        const char* title;
        const char* service;
        const char* picture;
    } pages[] = {{1, 5, "HT.TransferConstraints.SOI", "525252", "transfer-limits-soi"},
                 {2, 6, "HT.TransferConstraints.SOO", "52", "transfer-limits-soo"}};
    // Each logical page is reached by a swipe. Its page must report its own kind, the header must
    // take its title, and a refresh must return its own service string.
    for (const auto& p : pages) {
        swipeToPage(*screen, p.logical);
        auto limits = std::dynamic_pointer_cast<WETransferConstraintsViewPage>(screen->CurrentPage());
        ASSERT_TRUE(limits);
        EXPECT_EQ(limits->TransferType(), p.kind);
        EXPECT_EQ(screen->MyHeaderText()->text(), text(p.title));
        EXPECT_EQ(refreshLimits(*screen), p.service);
        shoot(p.picture);
    }
}

// Every TEST_P above runs twice: once with "fa" and once with "en".
INSTANTIATE_TEST_SUITE_P(Languages, StandingTransferTest, ::testing::Values("fa", "en"));

}  // namespace
