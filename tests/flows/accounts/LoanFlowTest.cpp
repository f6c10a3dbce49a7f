// The loan screen: pages by ownership and the payment switch, details fetched
// once a session, the source list with the automatic payment deposit, and
// the two-phase payment with its question, cancel, refusal and success.

#include "halvik/Core/USString.h"
#include "platform/ui/AlertView.h"
#include "src/Core/ObjectModel/OMCurrencyRepository.h"
#include "src/Core/ObjectModel/OMLoanPayment.h"
#include "src/Core/ObjectModel/OMTransaction.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWInfoViewItem.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageA.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"
#include "src/Wapp/Viewers/Shared/WETransactionsViewPageValueProvider.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/InfoRows.h"
#include "tests/flows/accounts/AccountsFlow.h"

namespace {

using accountsflow::AccountsFlow;

// Fixture for the loan screen: it opens screens on the navigation stack, counts stored loan
// payments, and fills the payment form. It is run once in Persian and once in English by the
// instantiation at the end.
class LoanFlow : public AccountsFlow {
protected:
    // Cases below set the payment switch to false or clear it, so it is put back to true before
    // the base teardown and each later test starts with payment offered.
    void TearDown() override {
        CERegistry::Current()->setRegistryKeyValue(kv::Value(true), "LoanPaymentIsAvailable");
        AccountsFlow::TearDown();
    }
    // Uses the first stored loan, so the repository must hold at least one; front() on an empty
    // list is undefined.
    std::shared_ptr<OMLoan> loan() { return OMLoanRepository::Current()->items().front(); }
    std::shared_ptr<WEItemLoanViewController> open(const std::shared_ptr<OMLoan>& shown) {
        auto screen = WEItemLoanViewController::initWithCorn(shown);
        push(screen);
        return screen;
    }
    // Counts records of type 7 whose outcome is known, so a payment still waiting for its answer
    // adds nothing.
    size_t storedLoanPayments() const {
        size_t n = 0;
        // Paid ones: a record stands pending while its confirmation is on its way.
        for (auto& t : OMTransactionRepository::Current()->items()) {
            n += t->Type() == 7 && !t->isOutcomeUnknown() ? 1 : 0;
        }
        return n;
    }
    // Goes to the payment page, types the amount and picks the source at `row`.
    void fillPayment(const std::shared_ptr<WEItemLoanViewController>& screen, const std::string& amount, int row) {
        // Swipes only when the payment page is not already shown, because a second swipe from it
        // would go past. Forward is -1 in Persian because its pages run right to left. The
        // assertion below stops the caller if one swipe did not reach page B.
        if (screen->CurrentPage() != screen->ViewPageB()) {
            driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
            settle();
        }
        ASSERT_EQ(screen->CurrentPage(), screen->ViewPageB());
        auto page = screen->ViewPageB();
        // The parsed decimal is dereferenced unchecked, so `amount` must be a number the parser
        // accepts.
        page->txtAmount->setAmount(*kv::Decimal::parse(amount));
        // The source button presents a modal list. Row 0 is the loan's automatic deposit when it
        // has one, and row 1 is then the first of the customer's own sources.
        driver.tap(page->btnSource->btnButton());
        settle();
        auto list =
            std::dynamic_pointer_cast<VWListViewController>(app->NavigationController()->presentedViewController());
        ASSERT_TRUE(list);
        ASSERT_TRUE(driver.tapRow(list->TableView(), {0, row}));
        settle();
    }
};

TEST_P(LoanFlow, PagesFollowOwnershipAndThePaymentSwitch) {
    // One row per case: the loan's ownership, the payment switch (nullopt removes the key), the
    // pages expected, and whether opening sends the "T" details request.
    struct Case {
        int32_t ownership;
        std::optional<bool> available;
        size_t pages;
        bool detailsAsked;
    } cases[] = {
        {0, true, 2, true}, {2, std::nullopt, 2, true}, {0, false, 1, true}, {1, true, 1, false}, {3, false, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ownership);
        CERegistry::Current()->setRegistryKeyValue(c.available ? kv::Value(*c.available) : kv::Value(),
                                                   "LoanPaymentIsAvailable");
        auto shown = loan();
        shown->setOwnership(c.ownership);
        // Clearing the session flag makes each opening fetch again. Without it, the first case's
        // fetch would keep the later own-loan cases from sending "T".
        shown->setUpdatedInThisSession(false);
        // Requests are counted from here, so "T" requests from earlier cases do not count.
        const size_t before = received("T");
        auto screen = open(shown);
        ASSERT_EQ(screen->MyViews().size(), c.pages);
        // Own loans open on the details page A. Any other ownership opens on the payment page B.
        const bool own = c.ownership == 0 || c.ownership == 2;
        EXPECT_EQ(screen->CurrentPage(), own ? std::static_pointer_cast<VWBaseView>(screen->ViewPageA())
                                             : std::static_pointer_cast<VWBaseView>(screen->ViewPageB()));
        if (c.pages == 2) {
            // In Persian the two pages are laid out reversed, so page A is at index 1.
            EXPECT_EQ(screen->CurrentPageIndex(), language() == "fa" ? 1 : 0);
        }
        // Waits for the details fetch to end before the request count is checked.
        ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
        EXPECT_EQ(received("T") - before, c.detailsAsked ? 1u : 0u);
        if (own) {
            EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
            EXPECT_FALSE(screen->MyFooterItemD()->isHidden());
            EXPECT_TRUE(screen->MyFooterItemA()->isEnabled());
        }
        if (c.ownership == 0 && c.available == false) shoot("loan-a-alone");
        screen->onHeaderItemClicked(1);
        settle();
    }
}

// Opening twice in one session sends one "T" request. Only the refresh footer sends a second.
TEST_P(LoanFlow, DetailsComeOnceASessionAndRefreshAsksAgain) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    EXPECT_EQ(received("T"), 1u);
    EXPECT_TRUE(shows(screen->ViewPageA(), WAHelper::translateFromBlock("LoanStatus", shown->Status())));
    EXPECT_FALSE(shown->AutomaticPaymentDepositNumber().empty());
    shoot("loan-a");
    // Footer D presents a modal screen, which is dismissed without animation before the loan
    // screen is closed.
    driver.tap(screen->MyFooterItemD());
    settle();
    EXPECT_TRUE(app->NavigationController()->presentedViewController());
    app->NavigationController()->dismissModalViewControllerAnimated(false);
    settle();
    screen->onHeaderItemClicked(1);
    settle();

    // The second opening only settles and the count stays at 1, showing the stored details are
    // reused.
    screen = open(shown);
    settle();
    EXPECT_EQ(received("T"), 1u);
    driver.tap(screen->MyFooterItemA());
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    EXPECT_EQ(received("T"), 2u);
}

// Details that failed to load read "needs update" where a figure is not
// known, the amounts as plainly as the rest, and are asked for again at the
// next opening.
TEST_P(LoanFlow, DetailsThatFailedToLoadAreAskedForAgainWhenOpenedAgain) {
    auto shown = loan();
    // The fault is scripted on "T", so the first details request fails.
    dispatcher_.scriptFault(sim::Fault::serverError("E100", "T"));
    auto screen = open(shown);
    // Both the end of the change and the alert are awaited, since the alert may come after the
    // change stops.
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress() && alertText().has_value(); }));
    EXPECT_EQ(received("T"), 1u);
    driver.tapPanelButton(0);
    settle();
    const auto stale = text("NullValueRequiresUpdate");
    auto& details = *screen->ViewPageA();
    EXPECT_EQ(flowtest::infoValue(details, "OverduedAmount"), stale);
    EXPECT_EQ(flowtest::infoValue(details, "PenaltysAmount"), stale);
    // Any row that shows the stale text must show only that text, never a figure mixed with it.
    for (const auto& row : flowtest::infoRows(details)) {
        if (row.value.find(stale) != std::string::npos) EXPECT_EQ(row.value, stale) << row.title;
    }
    // The amount the list brought is known, and keeps its currency.
    const auto amount = USString::persianizeDigitsInString(WAHelper::decorateAmount(shown->Amount(), nullptr));
    EXPECT_EQ(flowtest::infoValue(details, "Amount"), amount);
    const auto irr = OMCurrencyRepository::Current()->getBySign("IRR");
    ASSERT_TRUE(irr);
    const std::string currency = " " + (language() == "fa" ? irr->Description() : irr->Code());
    EXPECT_TRUE(amount.ends_with(currency)) << amount;
    shoot("loan-a-details-failed");
    screen->onHeaderItemClicked(1);
    settle();

    screen = open(shown);
    // The count reaching 2 shows the failed fetch did not count as this session's details, so
    // opening again asks again.
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    EXPECT_EQ(received("T"), 2u);
    EXPECT_EQ(alertText(), std::nullopt);
    EXPECT_TRUE(shows(screen->ViewPageA(), WAHelper::translateFromBlock("LoanStatus", shown->Status())));
}

TEST_P(LoanFlow, SourceListOffersTheAutomaticDepositFirst) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    // Row 0 picks the automatic deposit: the button shows its title and Source() stays empty. Row
    // 1 sets a real source.
    fillPayment(screen, "150000", 0);
    EXPECT_EQ(screen->ViewPageB()->btnSource->Title(), text("Loan.AutomaticDeposit"));
    EXPECT_FALSE(screen->Source());
    fillPayment(screen, "150000", 1);
    ASSERT_TRUE(screen->Source());
    EXPECT_EQ(screen->Source()->Number(), OMDepositRepository::Current()->getAsSource().front()->Title());

    // Without an automatic deposit only the customer's own deposits are offered.
    shown->setAutomaticPaymentDepositNumber("");
    driver.tap(screen->ViewPageB()->btnSource->btnButton());
    settle();
    auto list = std::dynamic_pointer_cast<VWListViewController>(app->NavigationController()->presentedViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->DataSource().size(), OMDepositRepository::Current()->getAsSource().size());
    EXPECT_NE(list->DataSource().front()->Title(), text("Loan.AutomaticDeposit"));
    shoot("loan-source-list");
    // The list is dismissed directly so no modal screen stays over the loan screen at teardown.
    list->dismissModalViewControllerAnimated(false);
    settle();
}

TEST_P(LoanFlow, EmptyAmountIsRefusedBeforeTheSource) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1);
    settle();
    // Paying with no amount typed is refused by validation before any source is checked, and no
    // "LP" request is sent.
    driver.tap(screen->ViewPageB()->btnPayment);
    settle();
    EXPECT_EQ(alertText(), text("Transfer.Validation.Amount"));
    EXPECT_EQ(received("LP"), 0u);
    driver.tapPanelButton(0);
    settle();
}

TEST_P(LoanFlow, AZeroInstalmentIsRefusedAsAZeroTransferIs) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    // A zero amount with a source chosen passes the empty check but is refused with the transfer's
    // invalid-amount message.
    fillPayment(screen, "0", 1);
    driver.tap(screen->ViewPageB()->btnPayment);
    settle();
    EXPECT_EQ(alertText(), text("Transfer.Amount.Invalid"));
    shoot("loan-payment-zero");
    EXPECT_EQ(received("LP"), 0u);
    driver.tapPanelButton(0);
    settle();
    EXPECT_FALSE(alertText());
}

// Paying has two phases: "LP" is sent first and its answer becomes a question, then confirming
// sends "tar".
TEST_P(LoanFlow, PaymentAsksThenCancelSendsNothingAndConfirmStoresTheRecord) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    fillPayment(screen, "150000", 0);
    shoot("loan-b");

    // Cancel: the question is dropped with the payment. It asks as every
    // question does: the going-ahead answer first, the refusal second.
    driver.tap(screen->ViewPageB()->btnPayment);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    EXPECT_EQ(received("LP"), 1u);
    auto args = lastArgs("LP");
    ASSERT_GE(args.size(), 3u);
    EXPECT_EQ(args[2], "");  // the automatic deposit travels as an empty field
    EXPECT_NE(alertText()->find(USString::persianizeDigitsInString(shown->Number())), std::string::npos);
    EXPECT_NE(alertText()->find(WAHelper::decorateAmount(kv::Decimal(150000), nullptr)), std::string::npos)
        << "the amount reads as everywhere: grouped, with the currency";
    shoot("loan-b-question");
    ASSERT_TRUE(kv::ui::AlertView::topAlert());
    EXPECT_EQ(kv::ui::AlertView::topAlert()->buttonTitleAtIndex(0), text("Dlg.Transfer.OK"));
    EXPECT_EQ(kv::ui::AlertView::topAlert()->buttonTitleAtIndex(1), text("UIActionSheet.Button.Cancel"));
    // Button 1 is Cancel. The run loop is advanced five seconds so a late confirmation would show
    // up; none is sent and nothing is stored.
    driver.tapPanelButton(1);
    settle();
    kv::RunLoop::Current().advance(5);
    settle();
    EXPECT_EQ(received("tar"), 0u);
    EXPECT_EQ(storedLoanPayments(), 0u);

    // A confirmation the bank refuses: its message, nothing stored, the form
    // kept as typed.
    dispatcher_.scriptFault(sim::Fault::serverError("transfer_insufficientFunds", "tar"));
    driver.tap(screen->ViewPageB()->btnPayment);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    driver.tapPanelButton(0);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    // rfind at position 0 checks that the message begins with the failure text.
    EXPECT_EQ(alertText()->rfind(text("Transaction.Failure"), 0), 0u);
    EXPECT_EQ(storedLoanPayments(), 0u);
    // After the refusal the typed amount is still in the form, so the customer can try again
    // without retyping.
    EXPECT_FALSE(screen->ViewPageB()->txtAmount->Value().value_or("").empty());
    driver.tapPanelButton(0);
    settle();

    // Approved as the screen sends it, with no code: the bank pays.
    driver.tap(screen->ViewPageB()->btnPayment);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    driver.tapPanelButton(0);
    ASSERT_TRUE(answered([&] { return storedLoanPayments() == 1; }));
    const auto confirmation = lastArgs("tar");
    ASSERT_GE(confirmation.size(), 4u);
    // Fields 1 to 3 of the confirmation are the literal string "null", since no code was entered.
    EXPECT_EQ(std::vector<std::string>(confirmation.begin() + 1, confirmation.begin() + 4),
              (std::vector<std::string>{"null", "null", "null"}));
    ASSERT_TRUE(alertText().has_value());
    // The newest record is last in the repository, the one this confirmation stored.
    auto record = OMTransactionRepository::Current()->items().back();
    EXPECT_EQ(record->Type(), 7);
    // Paid from the loan's automatic deposit: the receipt's "From" names it.
    ASSERT_FALSE(shown->AutomaticPaymentDepositNumber().empty());
    EXPECT_EQ(record->SourceTag(), shown->AutomaticPaymentDepositNumber());
    // The transactions value provider's "Source" row is checked too, so the receipt shows the same
    // deposit as the record's source tag.
    EXPECT_EQ(
        WETransactionsViewPageValueProvider().getValueForCorn(
            record, *VWInfoViewItem::initWithArgs(kv::Value(kv::Dictionary{{"PropertyName", kv::Value("Source")}}))),
        shown->AutomaticPaymentDepositNumber());
    EXPECT_EQ(record->TargetTag(), shown->Number());
    EXPECT_EQ(record->Amount(), *kv::Decimal::parse("150000"));
    EXPECT_FALSE(record->ReferralNumber().empty());
    EXPECT_NE(alertText()->find(USString::persianizeDigitsInString(record->ReferralNumber())), std::string::npos);
    shoot("loan-b-paid");
    driver.tapPanelButton(0);
    settle();
    // Success clears the amount field.
    EXPECT_TRUE(screen->ViewPageB()->txtAmount->Value().value_or("").empty());
    // Persian: B, A, so the next page is the details; English: B is last.
    EXPECT_EQ(screen->CurrentPage(), language() == "fa" ? std::static_pointer_cast<VWBaseView>(screen->ViewPageA())
                                                        : std::static_pointer_cast<VWBaseView>(screen->ViewPageB()));
}

TEST_P(LoanFlow, ALostConfirmationAnswerIsAnUnknownOutcomeAndIsNotSentAgain) {
    auto shown = loan();
    auto screen = open(shown);
    ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
    fillPayment(screen, "150000", 0);
    // The connection drops after the bank has acted, so the payment may have gone through while
    // the answer is lost.
    dispatcher_.scriptFault(sim::Fault::dropConnection("tar").afterTheBankActs());
    driver.tap(screen->ViewPageB()->btnPayment);
    ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
    driver.tapPanelButton(0);
    ASSERT_TRUE(answered([&] { return alertText().has_value() && received("tar") == 1; }));
    settle();
    EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
    shoot("loan-unknown-outcome");
    driver.tapPanelButton(0);
    // A minute passes without a second "tar", showing the app does not send the confirmation again
    // on its own.
    kv::RunLoop::Current().advance(60);
    settle();
    EXPECT_EQ(received("tar"), 1u);
    // Back at the payment page with the amount cleared.
    EXPECT_EQ(screen->CurrentPage(), screen->ViewPageB());
    EXPECT_TRUE(screen->ViewPageB()->txtAmount->Value().value_or("").empty());
    // The unknown-outcome record is kept with its loan and source. That is how the next attempt
    // can ask about it.
    auto record = OMTransactionRepository::Current()->lastItem();
    ASSERT_TRUE(record && record->isOutcomeUnknown());
    EXPECT_EQ(record->Type(), TransactionType::PaymentLoan);
    EXPECT_EQ(record->TargetSign(), shown->Number());
    // Its "From" names the automatic deposit, as a paid one's does.
    ASSERT_FALSE(shown->AutomaticPaymentDepositNumber().empty());
    EXPECT_EQ(record->SourceTag(), shown->AutomaticPaymentDepositNumber());
    EXPECT_EQ(
        WETransactionsViewPageValueProvider().getValueForCorn(
            record, *VWInfoViewItem::initWithArgs(kv::Value(kv::Dictionary{{"PropertyName", kv::Value("Source")}}))),
        shown->AutomaticPaymentDepositNumber());

    // The same instalment again asks first: No sends nothing, Yes sends the command once.
    const size_t commands = received("LP");
    // Answer 1 (No) is tried first, then 0 (Yes). Each time the question text must match
    // WEUnknownOutcome's text for this record.
    for (int answer : {1, 0}) {
        fillPayment(screen, "150000", 0);
        driver.tap(screen->ViewPageB()->btnPayment);
        settle();
        ASSERT_TRUE(alertText().has_value());
        EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
        if (answer == 1) shoot("loan-unknown-outcome-again");
        driver.tapPanelButton(answer);
        // After No nothing is awaited. After Yes the wait ends once a new "LP" request arrives.
        ASSERT_TRUE(answered([&] { return answer == 1 || received("LP") > commands; }));
        settle();
    }
    // Over both rounds one "LP" request is sent and "tar" stays at one.
    EXPECT_EQ(received("LP"), commands + 1);
    EXPECT_EQ(received("tar"), 1u);
}

// The customer leaves the loan while the approved payment is on its way: it
// is recorded once all the same, and the closed screen is freed once its
// message is read.
TEST_P(LoanFlow, AScreenClosedBeforeTheAnswerStillRecordsThePaymentOnce) {
    auto shown = loan();
    std::weak_ptr<WEItemLoanViewController> closed;
    {
        auto screen = open(shown);
        closed = screen;
        ASSERT_TRUE(answered([&] { return !shown->isChangeInProgress(); }));
        fillPayment(screen, "150000", 0);
        driver.tap(screen->ViewPageB()->btnPayment);
        ASSERT_TRUE(answered([&] { return alertText().has_value(); }));
        driver.tapPanelButton(0);
    }
    // The stack size expected once the loan screen is popped.
    const size_t below = stack().size() - 1;
    app->NavigationController()->popViewControllerAnimated(false);
    ASSERT_EQ(stack().size(), below);
    // The pop comes before the answer, so nothing is stored yet.
    EXPECT_EQ(storedLoanPayments(), 0u);

    // The answer still arrives: one record with its referral number in the alert, though no loan
    // screen is showing.
    ASSERT_TRUE(answered([&] { return storedLoanPayments() == 1 && alertText().has_value(); }));
    EXPECT_EQ(received("tar"), 1u);
    auto record = OMTransactionRepository::Current()->items().back();
    EXPECT_EQ(record->TargetTag(), shown->Number());
    EXPECT_NE(alertText()->find(USString::persianizeDigitsInString(record->ReferralNumber())), std::string::npos);
    driver.tapPanelButton(0);
    settle();
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(stack().size(), below);
    // The closed screen is released only after its message has been dismissed.
    EXPECT_TRUE(closed.expired());
    // A further minute brings no second record.
    kv::RunLoop::Current().advance(60);
    settle();
    EXPECT_EQ(storedLoanPayments(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LoanFlow, ::testing::Values("fa", "en"));

}  // namespace
