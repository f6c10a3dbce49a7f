// Service payments against the demo bank's catalogue: the levels and the
// back stack, the profile forms, the checks, the two phases with the
// confirmation between them, and the receipt (also as rebuilt from storage
// through the payment history).
#include <optional>

#include "halvik/Core/USString.h"
#include "src/Core/ObjectModel/OMAccount.h"
#include "src/Core/ObjectModel/OMPaymentElement.h"
#include "src/Core/ObjectModel/OMPaymentProfileRepository.h"
#include "src/Core/ObjectModel/OMPaymentServiceRepository.h"
#include "src/Core/ObjectModel/OMShopingProfileRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/DecimalExtender.h"
#include "src/View/VWItemViewController.h"
#include "src/View/VWViewCell.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewController.h"
#include "src/Wapp/Viewers/Payment/WVConfirmzViewPage.h"
#include "src/Wapp/Viewers/Payment/WVPaymentCells.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewController.h"
#include "src/Wapp/Viewers/Payment/WVPaymentsViewPage.h"
#include "src/Wapp/Viewers/Payment/WVReceipt.h"
#include "src/Wapp/Viewers/Payment/WVShopingViewList.h"
#include "src/Wapp/Viewers/Payment/WVShopingsViewController.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/payment/PaymentFlowSupport.h"

namespace paymentflow {
namespace {

class ServiceFlow : public PaymentFlow {
protected:
    void SetUp() override {
        PaymentFlow::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(ensureLoaded(OMPaymentServiceRepository::Current(), ""));
        ASSERT_EQ(OMPaymentServiceRepository::Current()->RootServices().size(), 3u);
        screen = push<WVPaymentsViewController>();
        page = screen->page();
        ASSERT_TRUE(page);
    }
    int rows() { return page->TableView->numberOfRowsInSection(0); }
    std::shared_ptr<kv::ui::TableViewCell> cell(int row) {
        return page->TableView->cellForRowAtIndexPath(kv::ui::IndexPath::forRow(row, 0));
    }
    // The title button of a group or profile row.
    void openTitle(int row) {
        auto title = std::dynamic_pointer_cast<WVProfileViewCell>(
            page->Adapter()->tableViewCellForRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(row, 0)));
        ASSERT_TRUE(title);
        driver.tap(title->btnTitle->btnButton());
        driver.settle();
    }
    std::string title(int row) {
        auto c = std::dynamic_pointer_cast<WVProfileViewCell>(
            page->Adapter()->tableViewCellForRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(row, 0)));
        return c ? c->btnTitle->Text() : "<none>";
    }
    std::string header() { return screen->MyHeaderText()->text(); }
    std::string nameOf(const std::string& englishName) {
        for (const auto& g : OMPaymentServiceRepository::Current()->items()) {
            if (g->EnglishName() == englishName) return GetParam() == "en" ? g->EnglishName() : g->PersianName();
        }
        return "<unknown " + englishName + ">";
    }
    std::shared_ptr<WVPaymentElementAdapter> form() { return page->ElementForm(); }
    // The length refusal of `key` for a field: its sizes in the interface's
    // digits, and its name as the field shows it.
    std::string lengthMessage(const std::string& key, const std::string& min, const std::string& max,
                              const std::shared_ptr<GTTextField>& field) {
        auto message = text(key);
        if (auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, min);
        if (auto at = message.find("{1}"); at != std::string::npos) message.replace(at, 3, max);
        const auto name = field->TextCoeur()->placeholder();
        EXPECT_FALSE(name.empty());
        if (auto at = message.find("{2}"); at != std::string::npos) message.replace(at, 3, name);
        message = USString::persianizeDigitsInString(message);
        EXPECT_NE(message.find(USString::persianizeDigitsInString(name)), std::string::npos)
            << key << " names its field";
        return message;
    }
    // Root, Top-up and internet, Mobile top-up, then the operator and the profile.
    void openProfile(int operatorRow, int profileRow) {
        openTitle(0);
        openTitle(0);
        openTitle(operatorRow);
        openTitle(profileRow);
        ASSERT_TRUE(form());
    }
    void typeInto(const std::shared_ptr<GTTextField>& field, const std::string& digits) {
        driver.focus(field->TextField());
        driver.type(digits);
        driver.settle();
    }
    void pickCard() {
        auto cardRow = form()->Rows().at(form()->Rows().size() - 2);
        driver.tap(cardRow->btnSource);
        driver.settle();
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(presented());
        ASSERT_TRUE(chooser);
        for (size_t i = 0; i < chooser->DataSource().size(); ++i) {
            auto c = chooser->DataSource()[i]->Value().objectAs<OMCard>();
            if (c && c->Number() == kCard) {
                ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(static_cast<int>(i), 0)));
            }
        }
        driver.settle();
        ASSERT_EQ(screen->Source(), card);
    }
    void pay() {
        driver.tap(form()->Rows().back()->btnPayment);
        driver.settle();
    }
    // The screen on top as a receipt; none when it is another.
    std::shared_ptr<VWItemViewController> topReceipt() const {
        return std::dynamic_pointer_cast<VWItemViewController>(app->NavigationController()->topViewController());
    }
    // Pays on the confirmation and waits for the receipt (none when an alert
    // came instead).
    std::shared_ptr<VWItemViewController> acceptUntilReceipt(const std::shared_ptr<WVConfirmzViewPage>& confirm) {
        driver.tap(confirm->btnAccept);
        runUntil([&] { return topReceipt() != nullptr || alertText().has_value(); });
        driver.settle();
        return topReceipt();
    }
    // The payment history, read again from storage.
    std::shared_ptr<WVShopingViewList> paymentHistory() {
        OMShopingProfileRepository::freeCurrent();
        auto history = push<WVShopingsViewController>();
        return std::dynamic_pointer_cast<WVShopingViewList>(history->ViewPage());
    }
    // The receipt a row of the history opens.
    std::shared_ptr<VWItemViewController> openHistoryRow(const std::shared_ptr<WVShopingViewList>& list, int row) {
        if (!driver.tapRow(list->ViewTable(), kv::ui::IndexPath::forRow(row, 2))) return nullptr;
        driver.settle();
        return topReceipt();
    }
    // The first operator's mobile top-up, filled in, with the demo card chosen.
    void fillTopUp() {
        giveSecrets();
        openProfile(1, 0);
        typeInto(form()->valueRows().at(0)->txtValue, "09123456789");
        typeInto(form()->valueRows().at(1)->txtValue, "50000");
        pickCard();
    }
    // Pays and returns the confirmation the bank's preview opens; none (and a
    // failure naming the alert) when something else came up.
    std::shared_ptr<WVConfirmzViewController> payUntilConfirmation() {
        pay();
        EXPECT_TRUE(runUntil([&] { return presented() != nullptr || alertText().has_value(); }));
        driver.settle();
        auto dialog = std::dynamic_pointer_cast<WVConfirmzViewController>(presented());
        EXPECT_TRUE(dialog) << alertText().value_or("no alert");
        return dialog;
    }

    std::shared_ptr<WVPaymentsViewController> screen;
    std::shared_ptr<WVPaymentsViewPage> page;
};

TEST_P(ServiceFlow, LevelsFollowTheNamesAndBackUnwindsWhatTheTitleButtonsOpened) {
    EXPECT_EQ(header(), text("HT.Payment"));
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(title(0), nameOf("Top-up and internet"));
    look("service-root");

    openTitle(0);  // A
    EXPECT_EQ(header(), nameOf("Top-up and internet"));
    EXPECT_TRUE(screen->MyFooterItemA()->isHidden());
    EXPECT_EQ(rows(), 2);
    openTitle(0);  // B
    EXPECT_EQ(header(), nameOf("Mobile top-up"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(title(1), nameOf("Irancell"));
    look("service-group");
    // A row tapped outside its title button is not remembered.
    page->Adapter()->tableViewDidSelectRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(0, 0));
    driver.settle();
    EXPECT_EQ(header(), nameOf("MCI"));
    EXPECT_EQ(screen->BackStack().size(), 2u);

    screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    EXPECT_EQ(header(), nameOf("Top-up and internet"));
    EXPECT_EQ(rows(), 2);
    screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    EXPECT_EQ(header(), text("HT.Payment"));
    EXPECT_EQ(rows(), 3);
    EXPECT_FALSE(screen->MyFooterItemA()->isHidden());
    screen->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    ASSERT_TRUE(runUntil([&] { return stack().size() == 2; }));
}

TEST_P(ServiceFlow, AFixedAmountProfileShowsItsAmountTheCardAndThePayRow) {
    openProfile(0, 0);  // MCI, the 100,000 rial top-up
    ASSERT_EQ(rows(), 3);
    const double heights[] = {44, 50, 46};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(form()->tableViewHeightForRowAtIndexPath(*page->TableView, kv::ui::IndexPath::forRow(r, 0)),
                  heights[r]);
    auto amount = form()->Rows().at(0)->txtAmount;
    ASSERT_TRUE(amount);
    EXPECT_FALSE(amount->enabled());
    EXPECT_EQ(amount->Amount().toString(), "100000");
    look("service-fixed-amount");
}

TEST_P(ServiceFlow, AProfileWithoutElementsHasOnlyTheCardAndPayRows) {
    auto bare = std::make_shared<OMPaymentProfile>();
    bare->setEnglishName("Bare");
    bare->setPersianName("بدون ورودی");
    page->onSelectPaymentProfile(bare);
    ASSERT_TRUE(form());
    EXPECT_EQ(rows(), 2);
    EXPECT_TRUE(form()->Rows().at(0)->btnSource);
    EXPECT_TRUE(form()->Rows().at(1)->btnPayment);
}

// A length refusal names its value as the customer reads it beside the
// field, with the sizes in the interface's digits; a value without a
// maximum is refused only below its minimum, and says so.
TEST_P(ServiceFlow, ALengthRefusalNamesItsValueAndItsSizes) {
    giveSecrets();
    auto bounded = std::make_shared<OMPaymentElement>();
    bounded->setEnglishName("Policy number");
    bounded->setPersianName("شماره بیمه‌نامه");
    bounded->setValueMinSize(6);
    bounded->setValueMaxSize(10);
    auto open = std::make_shared<OMPaymentElement>();
    open->setEnglishName("Customer code");
    open->setPersianName("کد مشتری");
    open->setValueMinSize(3);
    open->setValueMaxSize(0);
    auto profile = std::make_shared<OMPaymentProfile>();
    profile->setEnglishName("Insurance");
    profile->setPersianName("بیمه");
    page->populatePaymentElements({bounded, open}, profile);
    ASSERT_TRUE(form());
    ASSERT_EQ(form()->valueRows().size(), 2u);
    auto first = form()->valueRows().at(0)->txtValue;
    auto second = form()->valueRows().at(1)->txtValue;
    struct Case {
        const char* what;
        std::string typedFirst, typedSecond;
        std::optional<std::string> refusal;  // none: the length checks pass
    };
    const Case cases[] = {
        {"the first too short", "12345", "123", lengthMessage("Payment.VLV", "6", "10", first)},
        {"the first long enough", "123456", "123", std::nullopt},
        {"no maximum: too short", "123456", "12", lengthMessage("Payment.VLV.Min", "3", "0", second)},
        {"no maximum: any length above", "1234567890", "123456789012345", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        first->TextCoeur()->setText("");
        second->TextCoeur()->setText("");
        typeInto(first, c.typedFirst);
        typeInto(second, c.typedSecond);
        pay();
        if (c.refusal) {
            EXPECT_EQ(alertText(), c.refusal);
            if (std::string(c.what) == "no maximum: too short") look("service-length-no-maximum");
        } else {
            // Past the lengths, the next check speaks: the card.
            EXPECT_EQ(alertText(), text("Billing.Validation.Card"));
        }
        ASSERT_TRUE(pressAlertButton(0));
    }
    EXPECT_EQ(received("PAYMENTPREVIEW"), 0u);
}

TEST_P(ServiceFlow, EmptyAndShortValuesAreRefusedWithTheSizesFilledIn) {
    giveSecrets();
    openProfile(1, 0);  // Irancell: mobile number (11), amount (4 to 12)
    ASSERT_EQ(rows(), 4);
    look("service-form");
    // An empty value is named by the element the customer reads beside it.
    const auto emptyMessage = [&](size_t row) {
        auto message = text("Payment.EVV");
        message.replace(message.find("{0}"), 3, form()->valueRows().at(row)->txtValue->TextCoeur()->placeholder());
        return message;
    };
    pay();
    EXPECT_EQ(alertText(), emptyMessage(0));
    EXPECT_NE(emptyMessage(0), emptyMessage(1));
    ASSERT_TRUE(pressAlertButton(0));
    auto mobile = form()->valueRows().at(0)->txtValue;
    typeInto(mobile, "09123456789");
    pay();
    EXPECT_EQ(alertText(), emptyMessage(1)) << "the empty amount is named";
    ASSERT_TRUE(pressAlertButton(0));
    mobile->TextCoeur()->setText("");
    typeInto(mobile, "0912");
    pay();
    // A fixed length is named once ("takes 11 characters", not "11 to 11"), in the interface's digits.
    EXPECT_EQ(alertText(), lengthMessage("Payment.VLV.Exact", "11", "11", mobile));
    look("service-length-exact");
    ASSERT_TRUE(pressAlertButton(0));
    mobile->TextCoeur()->setText("");
    typeInto(mobile, "091234567890");  // the 12th digit is refused
    EXPECT_EQ(mobile->Value(), "09123456789");
    // Setting up the rows again adds no validators twice.
    const auto validators = screen->Validators().size();
    page->TableView->reloadData();
    driver.settle();
    EXPECT_EQ(screen->Validators().size(), validators);
    EXPECT_EQ(received("PAYMENTPREVIEW"), 0u);
}

// The customer leaves the payments while the payment is on its way: its
// record, receipt and lines are stored once all the same, and the closed
// screen is freed.
TEST_P(ServiceFlow, AScreenClosedBeforeTheAnswerStillKeepsTheReceiptOnce) {
    fillTopUp();
    auto dialog = payUntilConfirmation();
    ASSERT_TRUE(dialog);
    auto confirm = std::dynamic_pointer_cast<WVConfirmzViewPage>(dialog->page());
    ASSERT_TRUE(confirm);
    driver.tap(confirm->btnAccept);
    confirm.reset();
    dialog.reset();
    std::weak_ptr<WVPaymentsViewController> closed = screen;
    page.reset();
    screen.reset();
    app->NavigationController()->popViewControllerAnimated(false);
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_EQ(OMShopingProfileRepository::Current()->count(), 0u);

    ASSERT_TRUE(runUntil([&] { return OMShopingProfileRepository::Current()->count() == 1; }));
    driver.settle();
    EXPECT_EQ(received("PAYMENT"), 1u);
    EXPECT_EQ(OMTransactionRepository::Current()->countByType(TransactionType::PaymentShop), 1u);
    EXPECT_FALSE(OMShopingProfileRepository::Current()->leadItem()->ShopingElements().empty());
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(stack().size(), 2u);  // no receipt is pushed over the screen below
    EXPECT_TRUE(closed.expired());
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(OMShopingProfileRepository::Current()->count(), 1u);
}

TEST_P(ServiceFlow, EachValueGetsTheKeyboardAndFilterOfItsKind) {
    using kv::ui::TestDriverInput;
    giveSecrets();
    // Root, Charity, Vows, the food vow: an amount (NUMERIC) and an intention (TEXT, 0 to 40).
    openTitle(1);
    openTitle(0);
    openTitle(0);
    ASSERT_TRUE(form());
    ASSERT_EQ(form()->valueRows().size(), 2u);
    auto amount = form()->valueRows().at(0)->txtValue;
    auto intention = form()->valueRows().at(1)->txtValue;
    const auto& element = form()->valueRows().at(1)->Element();
    ASSERT_TRUE(element);
    EXPECT_EQ(element->InputStyle(), "TEXT");
    EXPECT_EQ(intention->TextCoeur()->placeholder(), GetParam() == "en" ? "Intention" : "نیت");

    // Digits on the number pad; letters are dropped.
    ASSERT_TRUE(driver.focus(amount->TextField()));
    EXPECT_EQ(TestDriverInput::keyboardState().type, kv::ui::KeyboardType::NumberPad);
    driver.type("5a0b000");
    EXPECT_EQ(amount->Value(), "50000");
    // Letters on the letters keyboard of the interface language, typed by
    // the drawn keys, shown as typed.
    ASSERT_TRUE(driver.focus(intention->TextField()));
    EXPECT_EQ(TestDriverInput::keyboardState().type, kv::ui::KeyboardType::Default);
    const bool persian = language() == "fa";
    const std::vector<std::string> keys =
        persian ? std::vector<std::string>{"ن", "ذ", "ر"} : std::vector<std::string>{"shift", "N", "a", "z", "r"};
    for (const auto& key : keys) EXPECT_TRUE(driver.tapKey(key)) << key;
    EXPECT_EQ(intention->Value(), persian ? "نذر" : "Nazr");
    look("service-text-value");
    driver.resignFocus();
    pickCard();

    // The value travels unescaped: a space, a separator or any direction or
    // format control, at its start or inside it, is refused, naming the field.
    std::vector<std::string> refused = {"Nazr Emam", "Nazr#1"};
    for (const char* control : {"\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c", "\u202d", "\u202e",
                                "\u2066", "\u2067", "\u2068", "\u2069"}) {
        refused.push_back(std::string(control) + "Nazr");
        refused.push_back(std::string("Na") + control + "zr");
    }
    for (const auto& bad : refused) {
        intention->TextCoeur()->setText(bad);
        pay();
        EXPECT_EQ(alertText(),
                  Extender::replace(text("Invalid.Characters.Field"), "{0}", intention->TextCoeur()->placeholder()))
            << bad;
        ASSERT_TRUE(pressAlertButton(0));
    }
    EXPECT_EQ(received("PAYMENTPREVIEW"), 0u);
    intention->TextCoeur()->setText("");
    ASSERT_TRUE(driver.focus(intention->TextField()));
    driver.type("\u0646\u0630\u0631");  // Persian letters
    driver.resignFocus();
    pay();
    ASSERT_TRUE(runUntil([&] { return presented() != nullptr || alertText().has_value(); }));
    ASSERT_EQ(received("PAYMENTPREVIEW"), 1u) << alertText().value_or("no alert");
    const auto preview = dispatcher_.received().back().words;
    ASSERT_GE(preview.size(), 8u);
    EXPECT_EQ(preview[4], "Amount");
    EXPECT_EQ(preview[5], "50000");
    EXPECT_EQ(preview[6], "Note");
    EXPECT_EQ(preview[7], "\u0646\u0630\u0631");
}

// A value the bank marks protected (a service account's password) is typed
// as a secret: shown as bullets, the others as typed.
TEST_P(ServiceFlow, AProtectedValueIsTypedAsASecret) {
    giveSecrets();
    // Root, Charity, Vows, the food vow: its intention marked protected.
    std::shared_ptr<OMPaymentProfile> vow;
    for (const auto& p : OMPaymentProfileRepository::Current()->items())
        if (p->EnglishName() == "Food vow") vow = p;
    ASSERT_TRUE(vow);
    ASSERT_EQ(vow->PaymentElements().size(), 2u);
    vow->PaymentElements().at(1)->setIsProtected(true);
    openTitle(1);
    openTitle(0);
    openTitle(0);
    ASSERT_TRUE(form());
    auto amount = form()->valueRows().at(0)->txtValue;
    auto intention = form()->valueRows().at(1)->txtValue;
    EXPECT_FALSE(amount->TextCoeur()->isSecureTextEntry());
    EXPECT_TRUE(intention->TextCoeur()->isSecureTextEntry());
    ASSERT_TRUE(driver.focus(intention->TextField()));
    driver.type("secret12");
    EXPECT_EQ(intention->Value(), "secret12");
    look("service-protected-value");
}

TEST_P(ServiceFlow, ALostConfirmationAnswerIsAnUnknownOutcomeAndIsNotSentAgain) {
    fillTopUp();
    dispatcher_.scriptFault(sim::Fault::httpStatus(502, "Bad gateway", "PAYMENT").afterTheBankActs());
    auto dialog = payUntilConfirmation();
    ASSERT_TRUE(dialog);
    auto confirm = std::dynamic_pointer_cast<WVConfirmzViewPage>(dialog->page());
    ASSERT_TRUE(confirm);
    driver.tap(confirm->btnAccept);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
    look("service-unknown-outcome");
    ASSERT_TRUE(pressAlertButton(0));
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(received("PAYMENT"), 1u);
    // Back at the catalogue's root, where a payment starts: the form is gone.
    EXPECT_EQ(header(), text("HT.Payment"));
    EXPECT_EQ(rows(), 3);
    EXPECT_FALSE(form());
    auto record = OMTransactionRepository::Current()->lastItem();
    ASSERT_TRUE(record && record->isOutcomeUnknown());
    EXPECT_EQ(record->Type(), TransactionType::PaymentShop);

    // The payment history lists it after the receipts, marked, by the service's name.
    auto history = push<WVShopingsViewController>();
    auto list = history->ViewPage();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(*list->ViewTable(), 2), 1);
    auto row = std::dynamic_pointer_cast<VWViewCell>(
        list->tableViewCellForRowAtIndexPath(*list->ViewTable(), kv::ui::IndexPath::forRow(0, 2)));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->lblHeader()->text(),
              GetParam() == "en"
                  ? record->TargetTag()
                  : OMPaymentProfileRepository::Current()->getBySign(record->TargetTag())->PersianName());
    EXPECT_EQ(row->lblParamA()->text().rfind(text("Transaction.Outcome.Unknown"), 0), 0u);
    look("payment-history-unknown-outcome");
    app->NavigationController()->popViewControllerAnimated(false);
    driver.settle();

    // The same payment again, its card's secrets no longer in memory (as
    // after a restart), asks as soon as its button is pressed: before the
    // card's PIN and CVV2 are asked for and before the preview goes. No
    // sends nothing, Yes goes on to the card's secrets, the preview and the
    // confirmation.
    card->setAccessible(false);
    for (int answer : {1, 0}) {
        SCOPED_TRACE(answer == 1 ? "No" : "Yes");
        openProfile(1, 0);
        typeInto(form()->valueRows().at(0)->txtValue, "09123456789");
        typeInto(form()->valueRows().at(1)->txtValue, "50000");
        pickCard();
        const size_t previews = received("PAYMENTPREVIEW");
        pay();
        EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
        EXPECT_FALSE(std::dynamic_pointer_cast<DGCardSecurityViewController>(presented()));
        EXPECT_FALSE(presented());
        EXPECT_EQ(received("PAYMENTPREVIEW"), previews);
        if (answer == 1) look("service-unknown-outcome-again");
        ASSERT_TRUE(pressAlertButton(answer));
        driver.settle();
        if (answer == 1) {
            kv::RunLoop::Current().advance(5);
            driver.settle();
            EXPECT_FALSE(presented());
            EXPECT_FALSE(form());
            EXPECT_EQ(received("PAYMENTPREVIEW"), previews);
            continue;
        }
        auto secrets = std::dynamic_pointer_cast<DGCardSecurityViewController>(presented());
        ASSERT_TRUE(secrets);
        EXPECT_EQ(received("PAYMENTPREVIEW"), previews);
        driver.type(secrets->page()->txtPIN->TextCoeur(), "1234");
        driver.type(secrets->page()->txtCVV->TextCoeur(), "567");
        driver.resignFocus();
        driver.tap(secrets->MyHeaderItemB());
        driver.settle();
        ASSERT_TRUE(runUntil([&] {
            return std::dynamic_pointer_cast<WVConfirmzViewController>(presented()) != nullptr;
        })) << alertText().value_or("no alert");
        driver.settle();
        EXPECT_EQ(received("PAYMENTPREVIEW"), previews + 1);
        EXPECT_FALSE(alertText().has_value()) << "asked once";
    }
    EXPECT_EQ(received("PAYMENT"), 1u);

    // Another mobile number with the same amount is another payment: it goes
    // to its confirmation without a question.
    auto asked = std::dynamic_pointer_cast<WVConfirmzViewController>(presented());
    ASSERT_TRUE(asked);
    driver.tap(std::dynamic_pointer_cast<WVConfirmzViewPage>(asked->page())->btnReject);
    driver.settle();
    ASSERT_FALSE(presented());
    ASSERT_TRUE(form());
    giveSecrets();
    driver.clear(form()->valueRows().at(0)->txtValue->TextField());
    typeInto(form()->valueRows().at(0)->txtValue, "09351234567");
    EXPECT_EQ(form()->valueRows().at(0)->txtValue->Value(), "09351234567");
    auto other = payUntilConfirmation();
    EXPECT_TRUE(other);
    EXPECT_EQ(received("PAYMENT"), 1u);
}

TEST_P(ServiceFlow, APaidServiceShowsItsReceiptAndTheHistoryRebuildsTheSame) {
    fillTopUp();
    auto dialog = payUntilConfirmation();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(received("PAYMENTPREVIEW"), 1u);
    auto confirm = std::dynamic_pointer_cast<WVConfirmzViewPage>(dialog->page());
    ASSERT_TRUE(confirm);
    // The service named as the catalogue named it, in the interface's language.
    const auto& profile = dialog->Payment()->PaymentProfile();
    ASSERT_NE(profile->EnglishName(), profile->PersianName());
    EXPECT_EQ(confirm->lblInfo()->text(), GetParam() == "en" ? profile->EnglishName() : profile->PersianName());
    EXPECT_EQ(confirm->lblCardNumber->text(), USString::persianizeDigitsInString(kCard));
    look("service-confirm");

    auto receipt = acceptUntilReceipt(confirm);
    EXPECT_EQ(received("PAYMENT"), 1u);
    ASSERT_TRUE(receipt) << alertText().value_or("no alert");
    const auto shown = receipt->DataSource();
    ASSERT_TRUE(shown.isArray());
    ASSERT_GE(shown.array().size(), 2u);
    // Each line's heading is in the interface's language.
    const auto stored = OMShopingProfileRepository::Current()->toTypedArray();
    ASSERT_EQ(stored.size(), 1u);
    const auto lines = stored[0]->ShopingElements();
    ASSERT_EQ(shown.array().size(), lines.size() + 1);
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto& line = *lines[i];
        ASSERT_FALSE(line.ForeignTitle().empty());
        ASSERT_NE(line.ForeignTitle(), line.Title());
        EXPECT_EQ(shown.array()[i].array().at(0)["Title"].asText(),
                  GetParam() == "en" ? line.ForeignTitle() : line.Title());
    }
    // The amount paid (typed as 50000) reads as every amount does: grouped,
    // with the currency of the card; the other lines as the bank sent them.
    const auto& paid = stored[0]->Transaction();
    ASSERT_TRUE(paid && paid->SourceAccount());
    const auto amountText = WAHelper::decorateAmount(kv::Decimal(50000), paid->SourceAccount()->Currency());
    std::vector<std::string> values;
    for (size_t i = 0; i < lines.size(); ++i) values.push_back(shown.array()[i].array().at(1)["Value"].asText());
    EXPECT_EQ(values, (std::vector<std::string>{"09123456789", amountText}));
    EXPECT_NE(amountText.find(USString::persianizeDigitsInString("50,000")), std::string::npos) << amountText;
    const auto& last = shown.array().back().array();
    EXPECT_EQ(last.at(0)["Title"].asText(), text("RefNum"));
    EXPECT_FALSE(last.at(1)["Value"].asText().empty());
    EXPECT_EQ(screen->BackStack().size(), 0u);
    look("service-receipt");

    // Back from the receipt: the root groups under "HT.Payment".
    receipt->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    EXPECT_EQ(app->NavigationController()->topViewController(), screen);
    EXPECT_EQ(header(), text("HT.Payment"));
    EXPECT_EQ(rows(), 3);

    // From storage, through the payment history: the same rows.
    auto list = paymentHistory();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(*list->ViewTable(), 2), 1);
    look("payment-history-receipt");
    auto rebuilt = openHistoryRow(list, 0);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->DataSource(), shown);
}

TEST_P(ServiceFlow, APreviewWithoutTheAmountSaysSoAndOffersNoPay) {
    fillTopUp();
    auto previewed = payUntilConfirmation();
    ASSERT_TRUE(previewed);
    auto payment = previewed->Payment();
    auto withAmount = std::dynamic_pointer_cast<WVConfirmzViewPage>(previewed->page());
    ASSERT_TRUE(withAmount);
    EXPECT_TRUE(withAmount->HasAmount());
    EXPECT_FALSE(withAmount->btnAccept->isHidden());
    driver.tap(withAmount->btnReject);
    driver.settle();
    ASSERT_FALSE(presented());

    // The wire always carries a preview's amount; a payment the model hands
    // over without one keeps the no-value amount, and nothing can be agreed to.
    payment->setAmount(DecimalExtender::defaulValue());
    screen->onCommandCompleted(payment);
    ASSERT_TRUE(runUntil([&] { return presented() != nullptr; }));
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<WVConfirmzViewController>(presented());
    ASSERT_TRUE(dialog);
    auto confirm = std::dynamic_pointer_cast<WVConfirmzViewPage>(dialog->page());
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->HasAmount());
    EXPECT_EQ(confirm->lblAmount->text(), text("Payment.Confirm.NoAmount"));
    EXPECT_EQ(confirm->lblAmount->text().find("4"), std::string::npos);
    EXPECT_EQ(confirm->lblAmount->text().find("\u06F4"),
              std::string::npos);  // nor the no-value amount in Persian digits
    EXPECT_TRUE(confirm->btnAccept->isHidden());
    EXPECT_FALSE(confirm->btnReject->isHidden());
    look("service-confirm-no-amount");
    confirm->btnAccept_Clicked(nullptr);  // even pressed some other way, nothing is paid
    driver.settle();
    EXPECT_EQ(presented(), dialog);
    driver.tap(confirm->btnReject);
    driver.settle();
    EXPECT_FALSE(presented());
    EXPECT_EQ(received("PAYMENT"), 0u);
}

// A fixed-price item asks the customer to type nothing: its form is the
// price, the card and pay. Bought with the card's security codes, it tops up
// the mobile number the bank holds for the customer, and its receipt is kept
// in the payment history.
TEST_P(ServiceFlow, AFixedPriceTopUpIsBoughtWithTheCardsCodesAndItsReceiptIsKept) {
    openProfile(0, 0);  // MCI, the 100,000 rial top-up
    ASSERT_EQ(rows(), 3);
    EXPECT_TRUE(form()->valueRows().empty());
    pickCard();
    ASSERT_FALSE(card->IsAccessible());
    pay();

    // The card's codes, as the customer gives them: PIN, CVV2 and the expiry
    // (the card's "0512": month 12 of 1405) on the wheels.
    auto security = std::dynamic_pointer_cast<DGCardSecurityViewController>(presented());
    ASSERT_TRUE(security) << alertText().value_or("no alert");
    auto codes = security->page();
    ASSERT_TRUE(codes);
    driver.focus(codes->txtPIN->TextCoeur());
    driver.type(codes->txtPIN->TextCoeur(), "1234");
    driver.focus(codes->txtCVV->TextCoeur());
    driver.type(codes->txtCVV->TextCoeur(), "567");
    driver.resignFocus();
    ASSERT_TRUE(driver.spin(codes->pcvEXD, 0, 1454 - 1405));
    ASSERT_TRUE(driver.spin(codes->pcvEXD, 1, 12 - 1));
    look("service-fixed-codes");
    driver.tap(security->MyHeaderItemB());
    codes.reset();
    security.reset();
    ASSERT_TRUE(runUntil([&] {
        return std::dynamic_pointer_cast<WVConfirmzViewController>(presented()) != nullptr || alertText().has_value();
    }));
    driver.settle();
    auto dialog = std::dynamic_pointer_cast<WVConfirmzViewController>(presented());
    ASSERT_TRUE(dialog) << alertText().value_or("no alert");
    auto confirm = std::dynamic_pointer_cast<WVConfirmzViewPage>(dialog->page());
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->lblAmount->text(), WAHelper::decorateAmount(kv::Decimal(100000), card->Currency()));
    look("service-fixed-confirm");

    auto receipt = acceptUntilReceipt(confirm);
    ASSERT_TRUE(receipt) << alertText().value_or("no alert");
    // Paid once, with the codes typed and nothing typed for the item.
    ASSERT_EQ(received("PAYMENT"), 1u);
    std::vector<std::string> sent;
    for (const auto& c : dispatcher_.received())
        if (!c.isSignIn && c.word() == "PAYMENT") sent = c.words;
    ASSERT_GE(sent.size(), 18u);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + 3, sent.begin() + 8),
              (std::vector<std::string>{"1234", kCard, "567", "0512", "1111"}));
    for (size_t i = 8; i < 18; ++i) EXPECT_EQ(sent[i], "null") << i;

    // The receipt names the number topped up, the one the bank holds for
    // the customer, then the reference number.
    const auto stored = OMShopingProfileRepository::Current()->toTypedArray();
    ASSERT_EQ(stored.size(), 1u);
    ASSERT_TRUE(stored[0]->Transaction());
    EXPECT_EQ(stored[0]->Transaction()->Amount(), kv::Decimal(100000));
    const auto shown = receipt->DataSource();
    ASSERT_TRUE(shown.isArray());
    ASSERT_EQ(shown.array().size(), 2u);
    EXPECT_EQ(shown.array()[0].array().at(0)["Title"].asText(), GetParam() == "en" ? "Mobile number" : "شماره همراه");
    EXPECT_EQ(shown.array()[0].array().at(1)["Value"].asText(), "09127654321");
    EXPECT_EQ(shown.array()[1].array().at(0)["Title"].asText(), text("RefNum"));
    EXPECT_EQ(shown.array()[1].array().at(1)["Value"].asText(), stored[0]->Transaction()->ReferralNumber());
    EXPECT_FALSE(stored[0]->Transaction()->ReferralNumber().empty());
    look("service-fixed-receipt");

    // The payment history lists it by the item's name and opens the same receipt.
    receipt->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    auto list = paymentHistory();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->tableViewNumberOfRowsInSection(*list->ViewTable(), 2), 1);
    auto row = std::dynamic_pointer_cast<VWViewCell>(
        list->tableViewCellForRowAtIndexPath(*list->ViewTable(), kv::ui::IndexPath::forRow(0, 2)));
    ASSERT_TRUE(row);
    const auto& bought = stored[0]->PaymentProfile();
    ASSERT_TRUE(bought);
    EXPECT_EQ(bought->EnglishName(), "100,000 rial top-up");
    EXPECT_EQ(row->lblHeader()->text(), GetParam() == "en" ? bought->EnglishName() : bought->PersianName());
    look("payment-history-fixed");
    auto rebuilt = openHistoryRow(list, 0);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->DataSource(), shown);
}

INSTANTIATE_TEST_SUITE_P(Languages, ServiceFlow, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace paymentflow
