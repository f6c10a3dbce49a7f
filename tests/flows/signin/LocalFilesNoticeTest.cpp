// What the customer hears of their local files: a preferences file that
// cannot be read starts again in the language still known, and says so
// once; a database that can store nothing (read-only, immutable, in a folder
// that takes no journal, in a format only read, on a full storage) is kept
// and used for what it holds, a transfer or payment it cannot record first is
// refused with the same reason home gave as soon as its button is pressed,
// before a secret is asked for or anything is sent; home tells once, until
// it stores again. Against the demo bank on loopback, in Persian and English.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/UserDefaults.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMLoanRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/ObjectModel/OMVerbs.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewController.h"
#include "src/Wapp/Viewers/Accounts/WEItemLoanViewPageB.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGDatePickerViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewController.h"
#include "src/Wapp/Viewers/Payment/WVBillingsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferNFTViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferSOTViewController.h"
#include "tests/flows/FlowFixture.h"
#include "tests/flows/dialogs/DatePickerWheels.h"
#include "tests/support/StorageFaults.h"

namespace {

namespace fs = std::filesystem;

// The variables the system's language list is read from, set for a test and
// put back after it.
class SystemLanguages {
public:
    SystemLanguages() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
    }
    ~SystemLanguages() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    // Only LANG set, to `lang` ("" for none at all).
    void set(const std::string& lang) {
        for (const char* name : kNames) unsetenv(name);
        if (!lang.empty()) setenv("LANG", lang.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::optional<std::string>> saved_;
};

class LocalFilesNotice : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
    }
    void TearDown() override {
        // Whatever a test protected takes writes again, so its folder can go.
        kvtest::refuseWrites(databasePath(), false, true);
        kvtest::refuseWrites(databasePath(), false, false);
        kvtest::refuseWrites(documents_, false, true);
        FlowFixture::TearDown();
    }
    std::string databasePath() const { return kv::files::join(documents_, "kelvad.db"); }
    std::string registryPath() const { return kv::files::join(documents_, "kelvad.plist"); }

    // A list the forms choose from, stored while the database stores: the
    // first load's, or asked for with `verb` when that left it empty.
    template <class Repository>
    void store(const std::shared_ptr<Repository>& repository, const std::string& verb) {
        ASSERT_TRUE(runUntil([&] { return !repository->isChangeInProgress(); }));
        if (repository->count() != 0) return;
        auto handler = std::make_shared<flowtest::ChangeCounter>();
        repository->changeWithVerb(verb, {}, handler);
        ASSERT_TRUE(runUntil([&] { return handler->completed + handler->failed > 0; }));
        ASSERT_EQ(handler->completed, 1);
    }
    // The customer's cards, loans and the payment catalogue.
    void storeCardsLoansAndCatalogue() {
        ASSERT_NO_FATAL_FAILURE(store(OMCardRepository::Current(), "list"));
        ASSERT_NO_FATAL_FAILURE(store(OMLoanRepository::Current(), ""));
        ASSERT_NO_FATAL_FAILURE(store(OMPaymentServiceRepository::Current(), ""));
        ASSERT_TRUE(OMCardRepository::Current()->getBySign(kCard));
        ASSERT_GT(OMLoanRepository::Current()->count(), 0u);
    }
    // Neither the second password's dialog nor the card's secrets' is shown,
    // nor anything else over the form.
    void expectNothingAsked() {
        EXPECT_FALSE(std::dynamic_pointer_cast<WEConfirmationViewController>(presented()));
        EXPECT_FALSE(std::dynamic_pointer_cast<DGCardSecurityViewController>(presented()));
        EXPECT_FALSE(presented());
    }

    void restart() {
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_NO_FATAL_FAILURE(startProcess());
    }
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack().back() == "WASquareViewController" || alertText(); }));
        kv::RunLoop::Current().runUntilIdle();
    }
    // As home's exit does: the session shut, back at the sign-in screen.
    void backToSignIn() {
        if (auto session = EXSession::Current()) session->shut();
        app->NavigationController()->popToRootViewControllerAnimated(false);
        kv::RunLoop::Current().runUntilIdle();
    }
    // Alerts on screen now, bottom first.
    std::vector<std::string> alertTexts() const {
        std::vector<std::string> out;
        for (const auto& panel : kv::ui::ButtonPanel::visiblePanels()) {
            if (auto alert = std::dynamic_pointer_cast<kv::ui::AlertView>(panel)) out.push_back(alert->message());
        }
        return out;
    }

    // A form's screen pushed over home; closeTransfer takes it away.
    template <class Screen>
    std::shared_ptr<Screen> openForm(std::shared_ptr<Screen> screen) {
        transfer_ = screen;
        app->NavigationController()->pushViewController(screen, false);
        driver.settle();
        return screen;
    }
    // The target chooser the button opens: the text typed into its entry, then Done.
    void typeTarget(const std::shared_ptr<kv::ui::Button>& button, const std::string& target) {
        driver.tap(button);
        driver.settle();
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(presented());
        ASSERT_TRUE(chooser);
        driver.type(chooser->txtItem()->TextCoeur(), target);
        driver.tap(chooser->HeaderItemB());
        driver.settle();
    }
    // The chooser the button opens, and in it the row of the entity E numbered `number`.
    template <class E>
    void choose(const std::shared_ptr<kv::ui::View>& button, const std::string& number) {
        driver.tap(button);
        driver.settle();
        ASSERT_NO_FATAL_FAILURE(tapChooserRowOf<E>(number));
    }
    void typeText(const std::shared_ptr<kv::ui::TextField>& field, const std::string& typed) {
        driver.clear(field);
        driver.type(field, typed);
        driver.resignFocus();
        driver.settle();
    }
    void typeAmount(const std::shared_ptr<GTAmountCurrency>& amount) { typeText(amount->TextField(), "30000"); }
    void press(const std::shared_ptr<kv::ui::View>& button) {
        driver.tap(button);
        driver.settle();
    }

    // Each form below is opened over home, filled in as the customer would
    // (to another customer's deposit, card or account, 30,000 where an
    // amount is typed, from the customer's deposit kSource or card kCard)
    // and its button pressed.
    void pressTransfer() {
        auto screen = openForm(WETransferNFTViewController::initWithSource(deposit(kSource)));
        auto page = screen->ViewPageA();
        ASSERT_TRUE(page);
        ASSERT_NO_FATAL_FAILURE(typeTarget(page->btnTarget->btnButton(), kTarget));
        typeAmount(page->txtAmount);
        press(page->btnTransfer);
    }
    void pressStandingOrder() {
        auto screen = openForm(WETransferSOTViewController::initWithSource(deposit(kSource)));
        auto page = screen->ViewPageSOT();
        ASSERT_TRUE(page);
        ASSERT_NO_FATAL_FAILURE(typeTarget(page->btnTarget->btnButton(), kTarget));
        typeText(page->txtTermSize->TextCoeur(), "1");
        press(page->btnStartsAt->Clickable());
        auto picker = std::dynamic_pointer_cast<DGDatePickerViewController>(presented());
        ASSERT_TRUE(picker);
        dialogtest::spinToDayAndDone(driver, *picker, 1404, 1, 5);
        ASSERT_FALSE(presented());
        typeText(page->txtCount->TextCoeur(), "12");
        typeAmount(page->txtAmount);
        press(page->btnTransfer);
    }
    // RTGS or ACH, to another bank's account.
    template <class Screen>
    void pressIbanTransfer() {
        auto screen = openForm(Screen::initWithSource(deposit(kSource)));
        auto page = screen->ViewPageA();
        ASSERT_TRUE(page);
        typeText(page->txtTarget->TextField(), kTargetIban);
        if (auto rtgs = std::dynamic_pointer_cast<WETransferRTGViewPageA>(page)) {
            typeText(rtgs->txtNameFrst->TextCoeur(), "Sara");
            typeText(rtgs->txtNameLast->TextCoeur(), "Ahmadi");
        } else if (auto ach = std::dynamic_pointer_cast<WETransferACHViewPageA>(page)) {
            typeText(ach->txtName->TextCoeur(), "Ali Karimi");
        }
        typeAmount(page->txtAmount);
        press(page->btnTransfer);
    }
    // From the customer's card to another customer's card or deposit.
    void pressCardTransfer(bool toCard) {
        auto screen = openForm(WECardTransferViewController::initWithSource(card()));
        auto page = screen->page();
        ASSERT_TRUE(page);
        const int segment = toCard ? WECardTransferViewPage::kSegmentCard : WECardTransferViewPage::kSegmentDeposit;
        if (page->isCardToCard() != toCard) ASSERT_TRUE(driver.pickSegment(page->sgcTarget, segment));
        driver.settle();
        ASSERT_EQ(page->isCardToCard(), toCard);
        ASSERT_NO_FATAL_FAILURE(typeTarget(page->btnTarget->btnButton(), toCard ? kTargetCard : kTarget));
        typeAmount(page->txtAmount);
        press(page->btnTransfer);
    }
    // An instalment of the customer's first loan, on the loan's payment page.
    // Its details came earlier in this session, so the screen asks for none.
    void pressLoanPayment() {
        auto loan = OMLoanRepository::Current()->items().front();
        loan->setUpdatedInThisSession(true);
        auto screen = openForm(WEItemLoanViewController::initWithCorn(loan));
        if (screen->CurrentPage() != screen->ViewPageB()) {
            ASSERT_TRUE(driver.page(screen->MyScroller(), language() == "fa" ? -1 : 1));
            driver.settle();
        }
        ASSERT_EQ(screen->CurrentPage(), screen->ViewPageB());
        auto page = screen->ViewPageB();
        typeAmount(page->txtAmount);
        ASSERT_NO_FATAL_FAILURE(choose<OMDeposit>(page->btnSource->btnButton(), kSource));
        press(page->btnPayment);
    }
    // The demo bank's water bill.
    void pressBillPayment() {
        auto screen = openForm(std::make_shared<WVBillingsViewController>());
        auto page = screen->page();
        ASSERT_TRUE(page);
        typeText(page->txtBillingId->TextField(), "1234567890113");
        typeText(page->txtPaymentId->TextField(), "185000127");
        ASSERT_NO_FATAL_FAILURE(choose<OMCard>(page->btnSource, kCard));
        press(page->btnPayment);
    }
    // A mobile top-up of the customer's choice from the catalogue.
    void pressServicePayment() {
        auto screen = openForm(std::make_shared<WVPaymentsViewController>());
        auto page = screen->page();
        ASSERT_TRUE(page);
        // Top-up and internet, Mobile top-up, the second operator, its first item.
        for (int row : {0, 0, 1, 0}) {
            auto title = std::dynamic_pointer_cast<WVProfileViewCell>(
                page->Adapter()->tableViewCellForRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(row, 0)));
            ASSERT_TRUE(title);
            press(title->btnTitle->btnButton());
        }
        auto form = page->ElementForm();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->valueRows().size(), 2u);
        typeText(form->valueRows().at(0)->txtValue->TextField(), "09123456789");
        typeText(form->valueRows().at(1)->txtValue->TextField(), "50000");
        ASSERT_NO_FATAL_FAILURE(choose<OMCard>(form->Rows().at(form->Rows().size() - 2)->btnSource, kCard));
        press(form->Rows().back()->btnPayment);
    }
    OMDepositPtr deposit(const std::string& number) const { return OMDepositRepository::Current()->getBySign(number); }
    OMCardPtr card() const { return OMCardRepository::Current()->getBySign(kCard); }
    // The transfer of pressTransfer, sent with its code. Stops at the alert
    // that tells how it went.
    void transfer() {
        ASSERT_NO_FATAL_FAILURE(pressTransfer());
        auto confirmation = [&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(presented()); };
        ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr || alertText(); }))
            << alertText().value_or("(no alert)");
        ASSERT_TRUE(confirmation()) << alertText().value_or("(no alert)");
        driver.settle();
        driver.type(confirmation()->page()->txtSecurityCodeA->TextCoeur(), "2468");
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
        ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
        driver.settle();
    }
    // Back to home, so that each row starts there whatever the one before it
    // did: after a failure, what the row sent is let come back, and every
    // dialog or alert it left goes unanswered.
    void closeTransfer() {
        if (HasFailure()) runUntil([] { return false; }, 0.5);
        kv::ui::ButtonPanel::removeAllPanels();
        auto nav = app->NavigationController();
        if (nav->presentedViewController()) nav->dismissModalViewControllerAnimated(false);
        while (nav->viewControllers().size() > 2) nav->popViewControllerAnimated(false);
        transfer_.reset();
        driver.settle();
    }

    static constexpr const char* kSource = "0201-4455667-1";
    static constexpr const char* kTarget = "0301-1122334-1";  // another customer's deposit
    static constexpr const char* kCard = "9997998234567890";
    static constexpr const char* kTargetCard = "9999867033445566";          // another customer's card
    static constexpr const char* kTargetIban = "470990000000001234567890";  // another bank's account
    std::shared_ptr<kv::ui::ViewController> transfer_;
    kvtest::FullStorage storage_;
};

TEST_P(LocalFilesNotice, DamagedPreferencesKeepTheLanguageStillKnownAndSaySoOnce) {
    SystemLanguages system;
    struct Case {
        const char* what;
        const char* chosen;      // the language the customer had
        bool registryKeepsIt;    // the registry still holds its copy
        const char* systemLang;  // LANG of the system ("" none)
        const char* comesUp;     // the language the next start shows
    };
    const Case cases[] = {
        {"English, kept by the registry", "en", true, "fa_IR.UTF-8", "en"},
        {"Persian, kept by the registry", "fa", true, "en_US.UTF-8", "fa"},
        {"English, from the system's list", "en", false, "en_GB.UTF-8", "en"},
        {"Persian, from the system's list", "fa", false, "fa_IR", "fa"},
        {"unknown: a system language the app does not speak", "en", false, "de_DE.UTF-8", "fa"},
        {"unknown: no system language", "en", false, "C.UTF-8", "fa"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system.set("");
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(c.chosen));
        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_EQ(language(), c.chosen);
        EXPECT_EQ(alertText(), std::nullopt);
        ASSERT_NO_FATAL_FAILURE(stop());

        const std::string path = kv::Paths::preferencesFile();
        for (const auto& aside : {path + ".broken-1", path + ".broken-2"}) fs::remove_all(aside);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "\x01\x02 not a property list";
        if (!c.registryKeepsIt) {
            CERegistry::Current()->setRegistryKeyValue(kv::Value(), "ApplicationLanguage");
            ASSERT_NO_FATAL_FAILURE(stop());
        }
        system.set(c.systemLang);
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(startProcess());

        // The language still known, for the texts and for the direction.
        EXPECT_EQ(language(), c.comesUp);
        EXPECT_EQ(kv::Localization::Current().language(), c.comesUp);
        EXPECT_EQ(app->Window()->textDirection(), std::string(c.comesUp) == "en" ? kv::ui::TextDirection::LeftToRight
                                                                                 : kv::ui::TextDirection::RightToLeft);
        EXPECT_TRUE(fs::exists(path + ".broken-1"));
        // Told once, in that language.
        EXPECT_EQ(alertTexts(), std::vector<std::string>{text("WAWapp.PreferencesReset")});
        EXPECT_NE(text("WAWapp.PreferencesReset"), "WAWapp.PreferencesReset");
        if (std::string(c.what).rfind("English, from", 0) == 0 || std::string(c.what).rfind("Persian, from", 0) == 0)
            shoot(std::string("preferences-reset-") + c.comesUp);
        driver.tapPanelButton(0);
        EXPECT_EQ(alertText(), std::nullopt);
        // The customer signs in as usual; the sign-in screen does not tell again.
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
        EXPECT_EQ(alertText(), std::nullopt);

        // The next start reads the new file: the same language, and nothing told.
        system.set(std::string(c.comesUp) == "en" ? "fa_IR.UTF-8" : "en_US.UTF-8");
        ASSERT_NO_FATAL_FAILURE(restart());
        EXPECT_EQ(language(), c.comesUp);
        EXPECT_EQ(alertText(), std::nullopt);
    }
}

// A preferences file that is missing is a first start, not a reset: Persian,
// whatever the system speaks, and nothing told.
TEST_P(LocalFilesNotice, AMissingPreferencesFileIsAFirstStartInPersian) {
    SystemLanguages system;
    ASSERT_NO_FATAL_FAILURE(stop());
    fs::remove(kv::Paths::preferencesFile());
    fs::remove(registryPath());
    system.set("en_US.UTF-8");
    ASSERT_NO_FATAL_FAILURE(startProcess());
    EXPECT_EQ(language(), "fa");
    EXPECT_EQ(alertText(), std::nullopt);
}

// A database that reads but stores nothing is kept, whoever runs the app:
// the history stays with its transfer of unknown outcome, and home and a
// transfer form's button say the same: nothing is sent from this phone until
// it saves again, and why. The button is refused at once, before the
// question of the transfer of unknown outcome, before a secret is asked for
// and before the first phase goes. Told over home once per cause, until it
// stores again.
TEST_P(LocalFilesNotice, ADatabaseThatStoresNothingIsKeptAndToldOnceWithWhy) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    EXPECT_EQ(alertText(), std::nullopt) << "a database that stores is not told of";
    ASSERT_NO_FATAL_FAILURE(storeCardsLoansAndCatalogue());
    // A transfer whose answer is lost: recorded, of unknown outcome.
    dispatcher_.scriptFault(sim::Fault::dropConnection("tar").afterTheBankActs());
    ASSERT_NO_FATAL_FAILURE(transfer());
    EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
    while (alertText()) driver.tapPanelButton(0);
    const auto history = OMTransactionRepository::Current();
    ASSERT_EQ(history->count(), 1u);
    ASSERT_TRUE(history->items().front()->isOutcomeUnknown());
    const size_t deposits = OMDepositRepository::Current()->count();
    ASSERT_GT(deposits, 0u);
    backToSignIn();

    using Fault = kvtest::StorageFault;
    struct Case {
        const char* what;
        Fault fault;
        const char* told;     // home's notice
        const char* refusal;  // a transfer form's button's
        const char* picture;  // "" for none
    };
    const Case cases[] = {
        {"a read-only file in a writable folder", Fault::ReadOnlyFile, "WAWapp.DataReadOnly",
         "Transaction.NotRecorded.ReadOnly", "read-only"},
        {"an immutable file", Fault::ImmutableFile, "WAWapp.DataReadOnly", "Transaction.NotRecorded.ReadOnly", ""},
        {"a folder that takes no journal", Fault::FolderTakesNoFile, "WAWapp.DataReadOnly",
         "Transaction.NotRecorded.ReadOnly", ""},
        {"a format this SQLite only reads", Fault::FormatOnlyRead, "WAWapp.DataReadOnly",
         "Transaction.NotRecorded.ReadOnly", ""},
        {"a full storage", Fault::FullStorage, "WAWapp.DataStorageFull", "Transaction.NotRecorded.StorageFull",
         "storage-full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(stop());
        kvtest::StorageFaultOn fault(c.fault, databasePath(), documents_, dataRoot_, storage_);
        if (!fault.make(c.what)) continue;
        const std::string stored = kv::files::read(databasePath()).value_or("");
        const auto picture = [&](const std::string& name) {
            if (*c.picture == '\0') return;
            if (auto user = fault.user()) {
                user->asStartingUser([&] { shoot(name + "-" + c.picture); });
            } else {
                shoot(name + "-" + c.picture);
            }
        };
        log_.clear();
        ASSERT_NO_FATAL_FAILURE(startProcess());
        EXPECT_EQ(alertText(), std::nullopt) << "the database is first used at sign-in";

        // The stored rows are shown, and the customer is told over home why
        // nothing can be sent.
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(stack().back(), "WASquareViewController");
        EXPECT_EQ(OMDepositRepository::Current()->count(), deposits);
        EXPECT_EQ(alertTexts(), std::vector<std::string>{text(c.told)});
        EXPECT_NE(text(c.told), c.told);
        picture("home");
        while (alertText()) driver.tapPanelButton(0);
        EXPECT_FALSE(fs::exists(databasePath() + ".broken-1"));
        EXPECT_FALSE(log_.contains("DatabaseFileRecreate"));

        // The history is there with its unknown outcome. The button of each
        // form that moves money or pays is refused at once, in the words of
        // the notice: not asked the deposit transfer's question of unknown
        // outcome first, no second password nor the card's PIN and CVV2
        // typed, no first phase sent.
        ASSERT_EQ(OMTransactionRepository::Current()->count(), 1u);
        ASSERT_TRUE(OMTransactionRepository::Current()->items().front()->isOutcomeUnknown());
        ASSERT_FALSE(OMCardRepository::Current()->getBySign(kCard)->IsAccessible());
        struct Form {
            const char* what;
            std::function<void()> press;
            const char* firstPhase;  // the command word
            const char* picture;
        };
        const Form forms[] = {
            {"deposit to deposit", [this] { pressTransfer(); }, "at", "transfer-refused"},
            {"standing order", [this] { pressStandingOrder(); }, "AUTOTRANSFER", "standing-order-refused"},
            {"RTGS", [this] { pressIbanTransfer<WETransferRTGViewController>(); }, "RT", "rtgs-refused"},
            {"ACH", [this] { pressIbanTransfer<WETransferACHViewController>(); }, "achTransfer", "ach-refused"},
            {"card to card", [this] { pressCardTransfer(true); }, "tr", "card-transfer-refused"},
            {"card to deposit", [this] { pressCardTransfer(false); }, "tr", "card-to-deposit-refused"},
            {"loan instalment", [this] { pressLoanPayment(); }, "LP", "loan-payment-refused"},
            {"bill", [this] { pressBillPayment(); }, "cbp", "bill-refused"},
            {"service", [this] { pressServicePayment(); }, "PAYMENTPREVIEW", "service-refused"},
        };
        const size_t confirmed = received("tar") + received("ar");
        for (const Form& form : forms) {
            SCOPED_TRACE(form.what);
            const size_t started = received(form.firstPhase);
            ASSERT_NO_FATAL_FAILURE(form.press());
            EXPECT_EQ(alertTexts(), std::vector<std::string>{text(c.refusal)});
            EXPECT_NE(text(c.refusal), c.refusal);
            expectNothingAsked();
            picture(form.picture);
            while (alertText()) driver.tapPanelButton(0);
            kv::RunLoop::Current().advance(5);
            driver.settle();
            EXPECT_EQ(alertText(), std::nullopt) << "nothing is asked after the refusal";
            expectNothingAsked();
            EXPECT_EQ(received(form.firstPhase), started);
            closeTransfer();
        }
        EXPECT_EQ(received("tar") + received("ar"), confirmed);
        EXPECT_EQ(OMTransactionRepository::Current()->count(), 1u);
        EXPECT_EQ(kv::files::read(databasePath()).value_or(""), stored);

        // Not told again in this process, nor at the next start while it lasts.
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
        ASSERT_NO_FATAL_FAILURE(restart());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();

        // Mended, the same file stores again and nothing is told; the next
        // case is told afresh.
        ASSERT_NO_FATAL_FAILURE(stop());
        ASSERT_TRUE(fault.mend());
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::Writable);
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(OMTransactionRepository::Current()->count(), 1u);
        backToSignIn();
    }
    EXPECT_FALSE(log_.contains("demo1234"));
}

// A phone that stopped storing while the customer used it shows the bank's
// answers unstored; once it stores again (space freed, files made writable),
// those answers still hold a transfer back, in words that say what helps:
// signing in again, never the storage that is no longer full or read-only.
// A transfer whose confirmation was open before the answer went unstored is
// not sent either. Home's exit lets go of the session's lists, and after the
// next sign-in the transfer goes, once, and what the bank answers is stored.
TEST_P(LocalFilesNotice, APhoneThatStoresAgainMovesMoneyAfterTheNextSignIn) {
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(storeCardsLoansAndCatalogue());
    backToSignIn();
    using Fault = kvtest::StorageFault;
    struct Case {
        const char* what;
        Fault fault;
        const char* told;
        const char* refusal;    // while the phone stores nothing
        bool confirmationOpen;  // the transfer's confirmation open before the answer goes unstored
    };
    const Case cases[] = {
        {"a storage filled and freed", Fault::FullStorage, "WAWapp.DataStorageFull",
         "Transaction.NotRecorded.StorageFull", true},
        {"a read-only file made writable", Fault::ReadOnlyFile, "WAWapp.DataReadOnly",
         "Transaction.NotRecorded.ReadOnly", false},
    };
    auto confirmation = [&] { return std::dynamic_pointer_cast<WEConfirmationViewController>(presented()); };
    const auto drainStorageText = [&](const char* told) {
        while (auto said = alertText()) {
            EXPECT_EQ(*said, text(told));
            driver.tapPanelButton(0);
            driver.settle();
        }
    };
    const auto pressedRefusal = [&](const std::string& picture) {
        EXPECT_NO_FATAL_FAILURE(pressTransfer());
        const auto said = alertTexts();
        expectNothingAsked();
        if (!picture.empty()) shoot(picture);
        closeTransfer();
        return said;
    };
    // The source deposit's IBAN, asked for again: its row changes.
    const auto askIban = [&] {
        auto source = deposit(kSource);
        ASSERT_TRUE(source);
        ASSERT_TRUE(runUntil([&] { return !source->isChangeInProgress(); }));
        source->setIBAN("");
        auto asked = std::make_shared<flowtest::ChangeCounter>();
        source->changeWithVerb(OMVerbs::Iban, {}, asked);
        ASSERT_TRUE(runUntil([&] { return asked->completed + asked->failed > 0; }));
        EXPECT_EQ(asked->completed, 1);
        EXPECT_FALSE(source->IBAN().empty());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(stop());
        kvtest::StorageFaultOn fault(c.fault, databasePath(), documents_, dataRoot_, storage_);
        if (c.fault != Fault::FullStorage && !fault.make(c.what)) continue;
        ASSERT_NO_FATAL_FAILURE(startProcess());
        ASSERT_NO_FATAL_FAILURE(signIn());
        drainStorageText(c.told);
        ASSERT_EQ(stack().back(), "WASquareViewController");
        const size_t history = OMTransactionRepository::Current()->count();
        const size_t sent = received("tar");
        if (c.confirmationOpen) {
            ASSERT_NO_FATAL_FAILURE(pressTransfer());
            ASSERT_TRUE(runUntil([&] { return confirmation() != nullptr || alertText(); }));
            ASSERT_TRUE(confirmation()) << alertText().value_or("(no alert)");
        }
        if (c.fault == Fault::FullStorage) ASSERT_TRUE(fault.make(c.what));

        // The bank's answer is shown, not stored.
        ASSERT_NO_FATAL_FAILURE(askIban());
        ASSERT_NE(DTDataContext::Current()->heldUnstored(), DTStorage::Writable);
        drainStorageText(c.told);
        if (!c.confirmationOpen) EXPECT_EQ(pressedRefusal(""), std::vector<std::string>{text(c.refusal)});

        // The customer frees space, or makes the files writable again.
        ASSERT_TRUE(fault.mend());
        const std::string stored = kv::files::read(databasePath()).value_or("");
        if (c.confirmationOpen) {
            driver.type(confirmation()->page()->txtSecurityCodeA->TextCoeur(), "2468");
            driver.resignFocus();
            driver.tapText(text("Confirmation.Button.OK"));
            ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
            EXPECT_EQ(alertTexts(), std::vector<std::string>{text("Transaction.NotRecorded.SignInAgain")});
            shoot("sign-in-again-confirmation");
            closeTransfer();
        }
        EXPECT_EQ(pressedRefusal(c.confirmationOpen ? "" : "sign-in-again-transfer"),
                  std::vector<std::string>{text("Transaction.NotRecorded.SignInAgain")});
        EXPECT_NE(text("Transaction.NotRecorded.SignInAgain"), "Transaction.NotRecorded.SignInAgain");
        EXPECT_EQ(received("tar"), sent);
        EXPECT_EQ(kv::files::read(databasePath()).value_or(""), stored) << "no pending record, nothing else";

        // Signed out by home's exit and in again: the transfer goes, once,
        // and the bank's answers are stored.
        auto home =
            std::dynamic_pointer_cast<WASquareViewController>(app->NavigationController()->viewControllers().back());
        ASSERT_TRUE(home);
        driver.tap(home->MyHeaderItemA());
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_EQ(alertText(), text("Confirm.Exit"));
        driver.tapPanelButton(0);
        ASSERT_TRUE(runUntil([&] { return stack().size() == 1; }));
        EXPECT_EQ(DTDataContext::Current()->heldUnstored(), DTStorage::Writable);
        ASSERT_NO_FATAL_FAILURE(signIn());
        EXPECT_EQ(alertText(), std::nullopt);
        EXPECT_EQ(DTDataContext::Current()->storage(), DTStorage::Writable);
        ASSERT_NO_FATAL_FAILURE(transfer());
        EXPECT_EQ(received("tar"), sent + 1);
        while (alertText()) driver.tapPanelButton(0);
        closeTransfer();
        ASSERT_EQ(OMTransactionRepository::Current()->count(), history + 1);
        for (const auto& record : OMTransactionRepository::Current()->items()) EXPECT_FALSE(record->isOutcomeUnknown());
        ASSERT_NO_FATAL_FAILURE(askIban());
        EXPECT_EQ(DTDataContext::Current()->heldUnstored(), DTStorage::Writable) << "the answer was stored";
        EXPECT_EQ(alertText(), std::nullopt);
        backToSignIn();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalFilesNotice, ::testing::Values("fa", "en"));

}  // namespace
