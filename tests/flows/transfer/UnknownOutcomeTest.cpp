// A confirmation whose answer is lost: the bank carried it out, then the
// answer never came back whole: the kept-alive connection closed before its
// first byte, closed mid-answer, or the web server answered an error status.
// For every two-phase operation the customer reads that the outcome is
// unknown, the confirmation reached the bank once (neither the app nor its
// transport sent it again) and the bank acted on it once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMCounterparty.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewController.h"
#include "src/Wapp/Viewers/Payment/WVConfirmsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewPage.h"
#include "src/Wapp/Viewers/Payment/WVPaymentAdapters.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

constexpr const char* kSource = "0201-4455667-1";
constexpr const char* kRich = "0201-9999000-1";
constexpr const char* kOther = "0301-1122334-1";  // another customer's deposit
// Another customer's IBAN: what is sent leaves the customer's deposits.
constexpr const char* kAchIban = "920990000003011122334001";
constexpr const char* kRtgsIban = "920990000003011122334001";
constexpr const char* kCard = "9997998234567890";          // the customer's, secrets below
constexpr const char* kStrangerCard = "9999867033445566";  // another customer's
constexpr const char* kOneTimePassword = "135790";
constexpr const char* kSecondPassword = "2468";

class UnknownOutcomeTest : public transfertest::TransferScreenFixture,
                           public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
        const auto load = [this](const auto& list) {
            auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
            list->changeWithVerb("update", {}, handler);
            ASSERT_TRUE(waitFor(handler));
        };
        load(OMCardRepository::Current());
        load(OMLoanRepository::Current());
        load(OMPaymentServiceRepository::Current());
        card = OMCardRepository::Current()->getBySign(kCard);
        ASSERT_TRUE(card);
        ASSERT_FALSE(OMLoanRepository::Current()->items().empty());
        // As the card security dialog leaves them.
        card->setPIN("1234");
        card->setCVV("567");
        card->setExpiresAt("0512");
        card->setAccessible(true);
        limits = atTheBank([](sim::bank::DemoBank& b) { return b.limits; });
    }

    template <class Screen>
    std::shared_ptr<Screen> push(const std::shared_ptr<Screen>& screen) {
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    // Picks the chooser's row of the account with that number.
    template <class Account>
    void pickRowOf(const std::string& number) {
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(modal());
        ASSERT_TRUE(chooser);
        const auto& items = chooser->DataSource();
        for (size_t row = 0; row < items.size(); ++row) {
            auto account = items[row]->Value().template objectAs<Account>();
            if (!account || account->Number() != number) continue;
            ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(static_cast<int>(row), 0)));
            driver.settle();
            return;
        }
        FAIL() << number << " is not offered";
    }
    void typeDigits(const std::shared_ptr<GTTextField>& field, const std::string& digits) {
        driver.focus(field->TextField());
        driver.type(digits);
        driver.settle();
    }
    // The deposit confirmation: the second password, the OTP where asked, OK.
    void confirmWithCodes(bool oneTimePassword) {
        auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
        ASSERT_TRUE(dialog) << alertText().value_or("(no alert)");
        driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), kSecondPassword);
        if (oneTimePassword) driver.type(dialog->page()->txtSecurityCodeB->TextCoeur(), kOneTimePassword);
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
    }
    // Whether the alert up is the question asked before an operation like one
    // of unknown outcome goes again: every literal piece of its text is there.
    bool isAgainQuestion() {
        const auto shown = alertText();
        if (!shown) return false;
        for (const char* key : {"Transaction.OutcomeUnknown.Again", "Transaction.OutcomeUnknown.AgainPayment"}) {
            const std::string question = text(key);
            bool all = true;
            size_t from = 0;
            while (all && from < question.size()) {
                const size_t open = question.find('{', from);
                const std::string piece =
                    question.substr(from, open == std::string::npos ? std::string::npos : open - from);
                if (!piece.empty() && shown->find(piece) == std::string::npos) all = false;
                if (open == std::string::npos) break;
                from = question.find('}', open) + 1;
            }
            if (all) return true;
        }
        return false;
    }
    // Waits for the next dialog or alert. An earlier fault run of the same row
    // left a record of unknown outcome, so the same operation asks first
    // whether to go again: the customer answers Yes.
    bool waitForModal() {
        for (;;) {
            if (!runUntil([&] { return modal() != nullptr || alertText().has_value(); })) return false;
            driver.settle();
            if (!isAgainQuestion()) return true;
            pressAlertButton(0);
            driver.settle();
        }
    }
    // A service profile's title cell.
    void openTitle(const std::shared_ptr<WVPaymentsViewPage>& page, int row) {
        auto title = std::dynamic_pointer_cast<WVProfileViewCell>(
            page->Adapter()->tableViewCellForRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(title);
        driver.tap(title->btnTitle->btnButton());
        driver.settle();
    }

    double depositAtTheBank(const char* number) {
        return atTheBank([&](sim::bank::DemoBank& b) { return b.deposit(number)->balance; });
    }
    double cardAtTheBank(const char* pan) {
        return atTheBank([&](sim::bank::DemoBank& b) { return b.card(pan)->balance; });
    }
    // Every deposit of the customer, together.
    double customersDepositsAtTheBank() {
        return atTheBank([](sim::bank::DemoBank& b) {
            const size_t owner = b.deposit(kSource)->owner;
            double sum = 0;
            for (const auto& d : b.deposits) sum += d.owner == owner ? d.balance : 0;
            return sum;
        });
    }
    double standingOrdersAtTheBank() {
        return atTheBank([](sim::bank::DemoBank& b) { return static_cast<double>(b.standingOrders.size()); });
    }
    // Each round starts with the money and the limits it needs, and unpaid bills.
    void refill() {
        atTheBank([&](sim::bank::DemoBank& b) {
            b.limits = limits;
            b.deposit(kRich)->balance = 2750000000.0;
            for (auto& bill : b.bills) bill.paid = false;
            return 0;
        });
    }

    // The bank's figure for an account the app stores (a deposit's available
    // balance, a card's balance); none for one the bank does not hold.
    std::optional<double> bankFigure(const OMAccount& account) {
        return atTheBank([&](sim::bank::DemoBank& b) -> std::optional<double> {
            if (auto* d = b.deposit(account.Number())) return d->available();
            if (auto* c = b.card(account.Number())) return c->balance;
            return std::nullopt;
        });
    }
    std::vector<std::shared_ptr<OMAccount>> ownAccounts() {
        std::vector<std::shared_ptr<OMAccount>> out;
        for (const auto& d : OMDepositRepository::Current()->items()) {
            if (!OMCounterparty::is(*d)) out.push_back(d);
        }
        for (const auto& c : OMCardRepository::Current()->items()) {
            if (!OMCounterparty::is(*c)) out.push_back(c);
        }
        return out;
    }
    // As if every balance had just been fetched.
    void storeTheBanksFigures() {
        for (const auto& account : ownAccounts()) {
            if (auto figure = bankFigure(*account)) account->setWithdrawable(kv::Decimal::fromDouble(*figure));
        }
    }
    // Every balance the app holds for the customer is the bank's figure now,
    // or shown as needing an update: none is left as it was before the money moved.
    void expectFreshBalances() {
        ASSERT_TRUE(runUntil([] {
            for (const auto& d : OMDepositRepository::Current()->items()) {
                if (d->isChangeInProgress()) return false;
            }
            return true;
        }));
        for (const auto& account : ownAccounts()) {
            const auto figure = bankFigure(*account);
            if (!figure || DecimalExtender::isNull(account->Withdrawable())) continue;
            EXPECT_EQ(account->Withdrawable(), kv::Decimal::fromDouble(*figure)) << account->Number();
        }
    }

    OMCardPtr card;
    std::vector<sim::bank::TransferLimit> limits;
};

struct Row {
    const char* what;
    const char* confirmWord;
    // What the bank holds that the operation changes, and by how much.
    std::function<double()> atTheBank;
    double change;
    // Opens the screen, fills it in and goes as far as the confirmation.
    std::function<void()> start;
    // Confirms as the customer does.
    std::function<void()> confirm;
};

TEST_P(UnknownOutcomeTest, ALostConfirmationAnswerIsAnUnknownOutcomeAndReachesTheBankOnce) {
    const auto acceptPayment = [this] {
        ASSERT_TRUE(waitForModal()) << alertText().value_or("(nothing)");
        if (auto bill = std::dynamic_pointer_cast<WVConfirmsViewController>(modal())) {
            driver.tap(bill->page()->btnAccept);
        } else if (auto service = std::dynamic_pointer_cast<WVConfirmzViewController>(modal())) {
            auto page = std::dynamic_pointer_cast<WVConfirmzViewPage>(service->page());
            ASSERT_TRUE(page);
            driver.tap(page->btnAccept);
        } else {
            FAIL() << "no payment confirmation: " << alertText().value_or("(no alert)");
        }
    };
    // Card transfers ask for no code.
    const auto confirmPlain = [this] {
        ASSERT_TRUE(std::dynamic_pointer_cast<WEConfirmationViewController>(modal()))
            << alertText().value_or("(no alert)");
        driver.tapText(text("Confirmation.Button.OK"));
    };
    const auto cardTransfer = [this](int segment, const std::string& target, const std::string& amount) {
        auto screen = push(WECardTransferViewController::initWithSource(card));
        auto page = screen->page();
        ASSERT_TRUE(page);
        if (page->sgcTarget->selectedSegmentIndex() != segment)
            ASSERT_TRUE(driver.pickSegment(page->sgcTarget, segment));
        driver.settle();
        typeIntoTargetChooser(page->btnTarget->btnButton(), target);
        retype(page->txtAmount->TextField(), amount);
        driver.tap(page->btnTransfer);
    };
    const std::vector<Row> rows = {
        {"deposit to deposit", "tar", [this] { return depositAtTheBank(kSource); }, -250000,
         [this] {
             auto screen = push(WETransferNFTViewController::initWithSource(deposit(kSource)));
             typeIntoTargetChooser(screen->ViewPageA()->btnTarget->btnButton(), kOther);
             retype(screen->ViewPageA()->txtAmount->TextField(), "250000");
             driver.tap(screen->ViewPageA()->btnTransfer);
         },
         [this] { confirmWithCodes(false); }},
        // The confirmation makes the order at the bank.
        {"standing order", "tar", [this] { return standingOrdersAtTheBank(); }, 1,
         [this] {
             auto screen = push(WETransferSOTViewController::initWithSource(deposit(kSource)));
             fillStandingOrder(screen->ViewPageSOT(), kOther);
             driver.tap(screen->ViewPageSOT()->btnTransfer);
         },
         [this] { confirmWithCodes(false); }},
        {"RTGS", "tar", [this] { return depositAtTheBank(kRich); }, -1500000000.0,
         [this] {
             auto screen = push(WETransferRTGViewController::initWithSource(deposit(kRich)));
             auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(screen->ViewPageA());
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), kRtgsIban);
             retype(page->txtAmount->TextField(), "1500000000");
             retype(page->txtNameFrst->TextCoeur(), "Sara");
             retype(page->txtNameLast->TextCoeur(), "Ahmadi");
             driver.tap(page->btnTransfer);
         },
         [this] { confirmWithCodes(true); }},
        {"ACH", "tar", [this] { return depositAtTheBank(kSource); }, -150000,
         [this] {
             auto screen = push(WETransferACHViewController::initWithSource(deposit(kSource)));
             auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(screen->ViewPageA());
             ASSERT_TRUE(page);
             retype(page->txtTarget->TextField(), kAchIban);
             retype(page->txtName->TextCoeur(), "SaraAhmadi");
             retype(page->txtAmount->TextField(), "150000");
             driver.tap(page->btnTransfer);
         },
         [this] { confirmWithCodes(true); }},
        {"card to deposit", "ar", [this] { return cardAtTheBank(kCard); }, -40000,
         [cardTransfer] { cardTransfer(0, kSource, "40000"); }, confirmPlain},
        {"card to card", "ar", [this] { return cardAtTheBank(kCard); }, -125000,
         [cardTransfer] { cardTransfer(1, kStrangerCard, "125000"); }, confirmPlain},
        {"bill", "ar", [this] { return cardAtTheBank(kCard); }, -185000,
         [this] {
             auto screen = push(std::make_shared<WVBillingsViewController>());
             auto page = screen->page();
             ASSERT_TRUE(page);
             typeDigits(page->txtBillingId, "1234567890113");
             typeDigits(page->txtPaymentId, "185000127");
             driver.tap(page->btnSource);
             driver.settle();
             pickRowOf<OMCard>(kCard);
             driver.tap(page->btnPayment);
         },
         acceptPayment},
        {"service", "PAYMENT", [this] { return cardAtTheBank(kCard); }, -50000,
         [this] {
             auto screen = push(std::make_shared<WVPaymentsViewController>());
             auto page = screen->page();
             ASSERT_TRUE(page);
             // Top-up and internet, mobile top-up, the first operator, its first profile.
             for (int row : {0, 0, 1, 0}) openTitle(page, row);
             auto form = page->ElementForm();
             ASSERT_TRUE(form);
             typeDigits(form->valueRows().at(0)->txtValue, "09123456789");
             typeDigits(form->valueRows().at(1)->txtValue, "50000");
             driver.tap(form->Rows().at(form->Rows().size() - 2)->btnSource);
             driver.settle();
             pickRowOf<OMCard>(kCard);
             driver.tap(form->Rows().back()->btnPayment);
         },
         acceptPayment},
        {"loan instalment", "tar", [this] { return customersDepositsAtTheBank(); }, -150000,
         [this] {
             auto loan = OMLoanRepository::Current()->items().front();
             auto screen = push(WEItemLoanViewController::initWithCorn(loan));
             ASSERT_TRUE(runUntil([&] { return !loan->isChangeInProgress(); }));
             driver.settle();
             swipeToPage(*screen, 1);
             auto page = screen->ViewPageB();
             // As the source chooser leaves it.
             page->btnSource->setCoeur(deposit(kSource)->titleValue());
             screen->setSource(deposit(kSource));
             page->txtAmount->setAmount(kv::Decimal(150000));
             driver.tap(page->btnPayment);
         },
         // The question whether to pay: Yes.
         [this] {
             ASSERT_TRUE(alertText().has_value());
             ASSERT_TRUE(driver.tapPanelButton(0)) << *alertText();
         }},
    };
    const std::function<sim::Fault(const char*)> faults[] = {
        [](const char* word) { return sim::Fault::closeUnanswered(word).afterTheBankActs(); },
        [](const char* word) { return sim::Fault::dropConnection(word).afterTheBankActs(); },
        [](const char* word) { return sim::Fault::httpStatus(502, "Bad gateway", word).afterTheBankActs(); },
    };
    const char* const faultNames[] = {"closed unanswered", "dropped mid-answer", "error status"};
    for (const auto& row : rows) {
        for (size_t f = 0; f < std::size(faults); ++f) {
            SCOPED_TRACE(std::string(row.what) + ", " + faultNames[f]);
            refill();
            storeTheBanksFigures();
            const double before = row.atTheBank();
            dispatcher_.clearReceived();
            dispatcher_.scriptFault(faults[f](row.confirmWord));
            row.start();
            ASSERT_TRUE(waitForModal()) << alertText().value_or("(no alert)");
            if (HasFatalFailure()) return;
            row.confirm();
            if (HasFatalFailure()) return;
            ASSERT_TRUE(runUntil([&] { return alertText().has_value() && !commandsWith(row.confirmWord).empty(); }));
            ASSERT_TRUE(runUntil([&] { return alertText().has_value() && !modal(); }));
            driver.settle();
            // Others may add to the alert: it says the outcome is unknown.
            const std::string unknown = text("Transaction.OutcomeUnknown");
            EXPECT_NE(alertText().value_or("").find(unknown), std::string::npos) << alertText().value_or("");
            if (f == 0)
                shoot(std::string("unknown-outcome-") + row.confirmWord + "-" + std::to_string(&row - &rows[0]));
            pressAlertButton(0);

            // Time passes: nothing is sent again, and the bank acted once.
            kv::RunLoop::Current().advance(60);
            settle();
            EXPECT_EQ(commandsWith(row.confirmWord).size(), 1u);
            EXPECT_EQ(row.atTheBank(), before + row.change);
            expectFreshBalances();
            for (int i = 0; i < 3 && alertText().has_value(); ++i) pressAlertButton(0);
            if (modal()) nav->dismissModalViewControllerAnimated(false);
            nav->popToRootViewControllerAnimated(false);
            driver.settle();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, UnknownOutcomeTest, ::testing::Values("fa", "en"));

}  // namespace
