// The card-transfer screen against the demo bank: the checks in their order
// for both kinds of target, the typed target that would split the command,
// the card's secrets asked first and carried by the command alone, the two
// phases ("tr", then "ar" with the request id), what a confirmed transfer
// stores and the keep question, failures that keep the form, the switch that
// hides the kinds, and the ways in.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "halvik/Core/USString.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Shared/WEUnknownOutcome.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WECardTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WETransferViewPage.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

// Source card for most tests; adjustBank checks that it is the demo customer's first card before
// giving it the secrets below.
constexpr const char* kCard = "9997998234567890";          // the customer's, with the secrets below
constexpr const char* kOtherOwnCard = "9992107122334455";  // the customer's too
constexpr const char* kStrangerCard = "9999867033445566";  // another customer's, unknown to the phone
// Picked as a target from the chooser and also typed, where its number resolves to this stored
// deposit rather than a new one.
constexpr const char* kDeposit = "0201-4455667-1";         // the customer's
// Secrets no other stored value holds, so a leak is found wherever it lands.
constexpr const char* kPin = "739158";
constexpr const char* kCvv = "4826";
constexpr const char* kExpiry = "0512";  // year 1405, month 12 on the wheels

// Each test runs once per interface language given at instantiation ("fa" and "en"). Helpers act
// on the screen last opened through open, via the page field.
class CardTransferTest : public transfertest::TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Writes the PIN and CVV2 that the tests type into the bank's copy of the demo customer's
    // first card, so the bank accepts them; the ASSERT_EQ stops here if that card is not kCard.
    void adjustBank(sim::BankData& bank) override {
        auto* demo = bank.customerNamed("demo");
        ASSERT_TRUE(demo);
        auto& card = demo->record["Cards"].mutableArray().at(0).mutableDictionary();
        ASSERT_EQ(card["PAN"].asText(), kCard);
        card["PIN"] = kv::Value(std::string(kPin));
        card["CVV2"] = kv::Value(std::string(kCvv));
    }
    // The order matters: the language is set before any screen exists, and the card repository's
    // "update" must finish before card() can find the customer's two cards; only then is a plain
    // root shown.
    void SetUp() override {
        TransferScreenFixture::SetUp();
        setLanguage(GetParam());
        loadDeposits();
        auto handler = std::make_shared<kvtest::RecordingChangeHandler>();
        // The handler records the change's result; waitFor fails the setup if that result never
        // comes.
        OMCardRepository::Current()->changeWithVerb("update", {}, handler);
        ASSERT_TRUE(waitFor(handler));
        ASSERT_TRUE(card(kCard) && card(kOtherOwnCard));
        showRoot(std::make_shared<kv::ui::ViewController>());
    }

    // Looked up by number; null when no such card is stored, as for kStrangerCard until a transfer
    // stores it.
    OMCardPtr card(const std::string& number) { return OMCardRepository::Current()->getBySign(number); }
    // Gives the local card the secrets and marks it accessible; a transfer from such a card goes
    // to the bank without the security dialog.
    void makeAccessible(const OMCardPtr& c) {
        c->setPIN(kPin);
        c->setCVV(kCvv);
        c->setExpiresAt(kExpiry);
        c->setAccessible(true);
    }

    // Pushes a new screen and settles it, then keeps its page in the page field, which every form
    // helper below reads, so open must come first.
    std::shared_ptr<WECardTransferViewController> open(const OMCardPtr& source) {
        auto screen = WECardTransferViewController::initWithSource(source);
        nav->pushViewController(screen, true);
        driver.settle();
        page = screen->page();
        EXPECT_TRUE(page);
        return screen;
    }
    // The controller presented over the stack, or null when nothing is on top.
    std::shared_ptr<kv::ui::ViewController> modal() const { return nav->presentedViewController(); }
    template <class Dialog>
    std::shared_ptr<Dialog> modalAs() const {
        return std::dynamic_pointer_cast<Dialog>(modal());
    }
    // Taps only when another segment is showing, so asking for the current one changes nothing; it
    // settles in both cases.
    void pickSegment(int segment) {
        if (page->sgcTarget->selectedSegmentIndex() != segment) {
            ASSERT_TRUE(driver.pickSegment(page->sgcTarget, segment));
        }
        driver.settle();
    }
    // Opens the target chooser.
    std::shared_ptr<VWListViewController> openTargetChooser() {
        driver.tap(page->btnTarget->btnButton());
        driver.settle();
        auto chooser = modalAs<VWListViewController>();
        EXPECT_TRUE(chooser);
        return chooser;
    }
    // Types into the target chooser's entry (or, asTyped false, puts the text
    // there as it stands, past the keyboard) and presses Done.
    void typeTarget(const std::string& text, bool asTyped = true) {
        auto chooser = openTargetChooser();
        ASSERT_TRUE(chooser);
        if (asTyped) {
            driver.type(chooser->txtItem()->TextCoeur(), text);
        } else {
            chooser->txtItem()->TextCoeur()->setText(text);
        }
        // HeaderItemB is the chooser's Done; its other header item leaves without taking the
        // entry.
        driver.tap(chooser->HeaderItemB());
        driver.settle();
    }
    // Picks the row with this title in the target chooser.
    void pickTarget(const std::string& title) {
        auto chooser = openTargetChooser();
        ASSERT_TRUE(chooser);
        const auto& items = chooser->DataSource();
        for (size_t row = 0; row < items.size(); ++row) {
            if (items[row]->Title() != title) continue;
            // The row index goes in as an int, in section 0.
            ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(static_cast<int>(row), 0)));
            driver.settle();
            return;
        }
        FAIL() << title << " is not offered";
    }
    // Clears first, so each call replaces the amount; empty digits leave the field empty. Focus is
    // resigned before settling, so the field ends its editing.
    void typeAmount(const std::string& digits) {
        driver.clear(page->txtAmount->TextField());
        if (!digits.empty()) driver.type(page->txtAmount->TextField(), digits);
        driver.resignFocus();
        driver.settle();
    }
    void pressTransfer() {
        driver.tap(page->btnTransfer);
        driver.settle();
    }
    // Answers the card security dialog on top and presses Done.
    void giveSecrets(const std::string& pin, const std::string& cvv) {
        auto dialog = modalAs<DGCardSecurityViewController>();
        ASSERT_TRUE(dialog);
        auto secrets = dialog->page();
        driver.focus(secrets->txtPIN->TextCoeur());
        driver.type(secrets->txtPIN->TextCoeur(), pin);
        driver.focus(secrets->txtCVV->TextCoeur());
        driver.type(secrets->txtCVV->TextCoeur(), cvv);
        // First wheel: row 1454 − 1405 = 49.
        ASSERT_TRUE(driver.spin(secrets->pcvEXD, 0, 1454 - 1405));
        // Second wheel: row 12 − 1 = 11, month 12 counted from row 0.
        ASSERT_TRUE(driver.spin(secrets->pcvEXD, 1, 12 - 1));
        driver.resignFocus();
        shoot("card-transfer-secrets");
        driver.tap(dialog->MyHeaderItemB());
        driver.settle();
    }
    // Polls until a confirmation dialog is on top; the comma expression settles only after that
    // succeeds and still yields true.
    bool waitForConfirmation() {
        return runUntil([&] { return modalAs<WEConfirmationViewController>() != nullptr; }) && (driver.settle(), true);
    }
    // The same for an alert: settles once one shows, and returns false if none ever does.
    bool waitForAlert() {
        return runUntil([&] { return alertText().has_value(); }) && (driver.settle(), true);
    }

    // Files of the data folder that hold the text.
    std::vector<std::string> filesHolding(const std::string& text) const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataRoot_)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (bytes.find(text) != std::string::npos) found.push_back(entry.path().string());
        }
        return found;
    }

    // Set by open. A test that must let its screen be freed resets it itself.
    std::shared_ptr<WECardTransferViewPage> page;
};

// Segment 0 is card to deposit and 1 is card to card, as the segment titles show. Every case opens
// a new screen and pops back afterward, and the test ends by checking that no "tr" command left.
TEST_P(CardTransferTest, TheChecksRunInOrderForEachKindOfTargetAndSendNothing) {
    struct Case {
        int segment;
        std::optional<std::string> target;  // put into the target chooser's entry (then Done); none: not opened
        std::string amount;
        std::string typedAlert;  // the alert when the entry is taken, "" for none
        std::string pressAlert;  // the alert of the transfer button
    };
    const std::vector<Case> cases = {
        {0, std::nullopt, "", "", "Transfer.Validation.Amount"},  // the amount before the target
        {0, std::nullopt, "1000", "", "Transfer.Validation.Target.Dpos"},
        {1, std::nullopt, "1000", "", "Transfer.Validation.Target.Card"},
        {1, "", "1000", "", "Transfer.Validation.Target.Card"},  // Done on an empty entry names nothing
        // A number holding a separator would split the command: refused, no target.
        {1, "9999 8670 3344 5566", "1000", "Chooser.Title.TrgCard", "Transfer.Validation.Target.Card"},
        {1, "9999867033445566#", "1000", "Chooser.Title.TrgCard", "Transfer.Validation.Target.Card"},
        {0, "0301:1122334-1", "1000", "Chooser.Title.TrgDpos", "Transfer.Validation.Target.Dpos"},
        {0, "0301-1122334-1,", "1000", "Chooser.Title.TrgDpos", "Transfer.Validation.Target.Dpos"},
        {0, "0301-\u202e1-4332211", "1000", "Chooser.Title.TrgDpos", "Transfer.Validation.Target.Dpos"},
        {1, kCard, "1000", "", "Transfer.Card.Error.EqualSourceTarget"},
        {1, kStrangerCard, "0", "", "Transfer.Amount.Invalid"},
        {0, kDeposit, "0", "", "Transfer.Amount.Invalid"},
    };
    // The source is accessible, so no security dialog can stand in for the check alerts, and
    // modal() must be null after each press.
    makeAccessible(card(kCard));
    for (const auto& c : cases) {
        // Names the case in failures, for example "1 [9999867033445566#] 1000", with "-" when the
        // chooser stays closed.
        SCOPED_TRACE(std::to_string(c.segment) + " [" + c.target.value_or("-") + "] " + c.amount);
        auto screen = open(card(kCard));
        pickSegment(c.segment);
        if (c.target) {
            // Set as it stands: the keyboard already drops separators (below),
            // so this is text that came past it.
            typeTarget(*c.target, false);
            // A refusal names the field it is about.
            EXPECT_EQ(alertText().value_or(""), c.typedAlert.empty() ? "" : refusalOf(c.typedAlert));
            // Closes the refusal before the amount is typed.
            if (alertText()) pressAlertButton(0);
            // No target after an empty entry or a refusal. Otherwise one is set: kCard at segment
            // 1 becomes the target and is then refused by the equal-source check.
            EXPECT_EQ(screen->Target() == nullptr, c.target->empty() || !c.typedAlert.empty());
        }
        typeAmount(c.amount);
        pressTransfer();
        // Each case expects exactly one alert on the press, the localized text of its key.
        EXPECT_EQ(alertText().value_or(""), text(c.pressAlert));
        if (alertText()) pressAlertButton(0);
        // A refused press leaves no dialog behind.
        EXPECT_FALSE(modal());
        // Back to the root, so the next case starts from a fresh form.
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    // Typed on the keyboard, the separators never reach the entry.
    open(card(kCard));
    pickSegment(1);
    auto chooser = openTargetChooser();
    ASSERT_TRUE(chooser);
    // Space, '#', ':' and ',' among the digits.
    driver.type(chooser->txtItem()->TextCoeur(), "9999 8670#3344:5566,");
    // Only the digits are left, which is exactly kStrangerCard.
    EXPECT_EQ(chooser->txtItem()->Value().value_or(""), kStrangerCard);
    // Leaves the chooser without Done, so nothing is taken.
    driver.tap(chooser->HeaderItemA());
    driver.settle();
    // Drains pending work before the commands are counted.
    settle();
    EXPECT_TRUE(commandsWith("tr").empty());
}

// Segment 1 is the card kind, which keeps digits only; segment 0 is the deposit kind, which also
// keeps '-', so "0301x-11(22)334-1." becomes "0301-1122334-1".
TEST_P(CardTransferTest, TheTargetEntryOpensThePadOfItsNumberAndTakesNothingElse) {
    struct Case {
        int segment;
        kv::ui::KeyboardType pad;
        std::string typed;  // from the desktop's keyboard
        std::string kept;   // what the entry holds, in ASCII digits
    };
    const std::vector<Case> cases = {
        {1, kv::ui::KeyboardType::NumberPad, "9999abc8670(3344)-5566[]", kStrangerCard},
        {0, kv::ui::KeyboardType::PhonePad, "0301x-11(22)334-1.", "0301-1122334-1"},
    };
    // In Persian the drawn pad labels its digit keys in Persian digits.
    const bool persian = GetParam() == std::string("fa");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        open(card(kCard));
        pickSegment(c.segment);
        auto chooser = openTargetChooser();
        ASSERT_TRUE(chooser);
        auto entry = chooser->txtItem()->TextCoeur();
        // The typed text holds characters the entry refuses, and the test expects type to return
        // false for it.
        EXPECT_FALSE(driver.type(entry, c.typed));
        EXPECT_EQ(chooser->txtItem()->Value().value_or(""), c.kept);
        // The card kind opens the number pad, and the deposit kind the phone pad.
        EXPECT_EQ(kv::ui::Keyboard::Current().type(), c.pad);
        // The drawn pad: digits in the interface's script, and no letter key.
        EXPECT_FALSE(driver.tapKey("a"));
        // The key's label follows the language, but what the entry stores is the ASCII digit, as
        // the next check shows.
        EXPECT_TRUE(driver.tapKey(persian ? "۷" : "7"));
        EXPECT_EQ(chooser->txtItem()->Value().value_or(""), c.kept + "7");
        shoot(c.segment == 1 ? "card-target-pad" : "card-target-dpos-pad");
        // Leaves without Done before popping back.
        driver.tap(chooser->HeaderItemA());
        driver.settle();
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// Without a source, card to deposit is selected and the amount is in IRR until a card is picked.
TEST_P(CardTransferTest, WithoutASourceTheOwnCardsAreOfferedAndTheSegmentKeepsTheTargetButNotItsKind) {
    auto screen = open(nullptr);
    EXPECT_EQ(screen->MyHeaderText()->text(), text("HT.TransferCFT"));
    EXPECT_FALSE(page->sgcTarget->isHidden());
    EXPECT_EQ(page->sgcTarget->selectedSegmentIndex(), 0);
    EXPECT_EQ(page->sgcTarget->titleForSegmentAtIndex(0), text("Transfer.Card.Segment.Dpos"));
    EXPECT_EQ(page->sgcTarget->titleForSegmentAtIndex(1), text("Transfer.Card.Segment.Card"));
    EXPECT_EQ(page->btnTarget->Title(), text("Chooser.Title.TrgDpos"));
    EXPECT_EQ(page->txtAmount->Currency()->Code(), "IRR");
    // The amount is empty here, yet the source's alert comes, so the source check runs before the
    // amount check.
    pressTransfer();
    EXPECT_EQ(alertText(), text("Transfer.Validation.Source.Card"));
    pressAlertButton(0);

    driver.tap(page->btnSource->btnButton());
    driver.settle();
    auto list = modalAs<VWListViewController>();
    ASSERT_TRUE(list);
    // The Done item is hidden: a source is picked from the list and never typed.
    EXPECT_TRUE(list->HeaderItemB()->isHidden());  // picked only, never typed
    std::vector<std::string> offered;
    for (const auto& item : list->DataSource()) offered.push_back(item->Title());
    // Only the customer's own cards are offered, in the order stored.
    EXPECT_EQ(offered, (std::vector<std::string>{kCard, kOtherOwnCard}));
    shoot("card-transfer-source-chooser");
    // Row 1 is kOtherOwnCard.
    ASSERT_TRUE(driver.tapRow(list->TableView(), kv::ui::IndexPath::forRow(1, 0)));
    driver.settle();
    EXPECT_EQ(screen->Source(), card(kOtherOwnCard));
    // The amount's currency follows the picked source.
    EXPECT_EQ(page->txtAmount->Currency(), card(kOtherOwnCard)->Currency());

    // A deposit picked for card to deposit stays when the kind changes, but
    // is no card to send to: the card target's check speaks.
    pickTarget(kDeposit);
    // The target button's Coeur before the kind changes, to compare after.
    const auto kept = page->btnTarget->Coeur();
    pickSegment(1);
    // The button shows the card kind's placeholder title, but keeps its Coeur and the screen keeps
    // the deposit as target.
    EXPECT_EQ(page->btnTarget->Title(), text("Chooser.Title.TrgCard"));
    EXPECT_EQ(page->btnTarget->Coeur(), kept);
    EXPECT_EQ(screen->Target(), deposit(kDeposit));
    typeAmount("1000");
    pressTransfer();
    // The deposit is kept, yet card to card refuses it as no card.
    EXPECT_EQ(alertText(), text("Transfer.Validation.Target.Card"));
    pressAlertButton(0);
    // And back: the deposit fits card to deposit again and shows.
    pickSegment(0);
    EXPECT_EQ(page->btnTarget->Title(), persian ? USString::persianizeDigitsInString(kDeposit) : kDeposit);
    EXPECT_FALSE(modal());
    // Nothing was sent while the screen was used.
    settle();
    EXPECT_TRUE(commandsWith("tr").empty());
}

// Covers the whole path: the typed card target, the secrets dialog, "tr", the confirmation, "ar",
// what is stored, and the keep question answered Yes.
TEST_P(CardTransferTest, SecretsFirstThenTrAndArAndATypedCardIsKeptOnYes) {
    const auto source = card(kCard);
    // The card starts without secrets, so the first press must open the security dialog.
    ASSERT_FALSE(source->IsAccessible());
    auto screen = open(source);
    EXPECT_EQ(page->btnSource->Value().value_or(""), kCard);  // the preset passes its check
    pickSegment(1);
    typeTarget(kStrangerCard);
    ASSERT_TRUE(screen->Target());
    // A typed card is a new target that is not stored yet.
    EXPECT_FALSE(screen->Target()->isPersisted());
    typeAmount("125000");
    shoot("card-transfer-card");

    // Back from the secrets sends nothing and changes nothing.
    pressTransfer();
    ASSERT_TRUE(modalAs<DGCardSecurityViewController>());
    // MyHeaderItemA leaves the dialog without giving the secrets.
    driver.tap(modalAs<DGCardSecurityViewController>()->MyHeaderItemA());
    driver.settle();
    // Lets time pass so that any delayed work would have run before the checks.
    kv::RunLoop::Current().advance(5);
    driver.settle();
    EXPECT_FALSE(modal());
    EXPECT_TRUE(commandsWith("tr").empty());
    EXPECT_FALSE(source->IsAccessible());

    // The card is still not accessible, so the dialog comes again.
    pressTransfer();
    giveSecrets(kPin, kCvv);
    ASSERT_TRUE(waitForConfirmation());
    const auto tr = commandsWith("tr");
    ASSERT_EQ(tr.size(), 1u);
    // The words from index 3 up to, but not including, the last: PIN at 3, amount at 4, source at
    // 5, CVV at 6, expiry at 7 and target at 8, the index the other tests read.
    EXPECT_EQ(std::vector<std::string>(tr[0].words.begin() + 3, tr[0].words.end() - 1),
              (std::vector<std::string>{kPin, "125000", kCard, kCvv, kExpiry, kStrangerCard}));
    EXPECT_FALSE(source->IsAccessible()) << "accessible only once the bank has confirmed";

    auto dialog = modalAs<WEConfirmationViewController>();
    EXPECT_EQ(dialog->MyHeaderText()->text(), text("HT.Confirmation.CFT"));
    // All three security code fields are hidden for a card transfer, whose secrets were given
    // before "tr".
    EXPECT_TRUE(dialog->page()->txtSecurityCodeA->isHidden());
    EXPECT_TRUE(dialog->page()->txtSecurityCodeB->isHidden());
    EXPECT_TRUE(dialog->page()->txtSecurityCodeC->isHidden());
    EXPECT_FALSE(dialog->page()->lblTargetName->text().empty());  // the holder's name from the bank
    // The request tag of the first phase is what the second phase must carry.
    const std::string requestId = dialog->Transaction()->RequestTag();
    ASSERT_FALSE(requestId.empty());
    shoot("card-transfer-confirmation");
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(waitForAlert());
    const auto ar = commandsWith("ar");
    ASSERT_EQ(ar.size(), 1u);
    // "ar" carries the request id and nothing else.
    EXPECT_EQ(std::vector<std::string>(ar[0].words.begin() + 3, ar[0].words.end() - 1),
              std::vector<std::string>{requestId});
    // Accessible only now, after the bank has confirmed.
    EXPECT_TRUE(source->IsAccessible());

    auto stored = OMTransactionRepository::Current()->items();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Type(), TransactionType::TransferCCT);
    const std::string referral = stored[0]->ReferralNumber();
    ASSERT_FALSE(referral.empty());
    // The success text and the referral number on the next line, the number in Persian digits in
    // Persian.
    EXPECT_EQ(alertText(), text("Transfer.Msg.Success") + "\n" +
                               (persian ? USString::persianizeDigitsInString(referral) : referral));
    shoot("card-transfer-success");
    auto target = card(kStrangerCard);
    ASSERT_TRUE(target && target->isPersisted());
    // Stored by the transfer with target ownership before the keep question, and not stored as a
    // deposit.
    EXPECT_EQ(target->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(deposit(kStrangerCard), nullptr);

    pressAlertButton(0);
    // The keep question for a typed target follows the success alert.
    EXPECT_EQ(alertText(), text("Transfer.Msg.Success.DposNew"));
    pressAlertButton(0);  // Yes
    // After the answer the screen is gone and only the root remains.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Drops the current repositories, so the lookups below are answered afresh rather than from
    // the objects held in memory.
    OMRepository::freeCurrentRepositories();
    ASSERT_TRUE(card(kStrangerCard));
    // Yes turns the stored target into an added card of another customer, and the transfer points
    // to that card.
    EXPECT_EQ(card(kStrangerCard)->Ownership(), AccountOwnershipOtherAdded);
    ASSERT_EQ(OMTransactionRepository::Current()->items().size(), 1u);
    EXPECT_EQ(OMTransactionRepository::Current()->items()[0]->Target(), card(kStrangerCard));

    // The secrets went to the bank and nowhere else.
    for (const std::string secret : {kPin, kCvv}) {
        EXPECT_FALSE(log_.contains(secret)) << secret;
        EXPECT_EQ(filesHolding(secret), std::vector<std::string>{}) << secret;
    }
}

// The customer leaves the screen while the confirmation is on its way: the
// transfer and the typed card are stored once all the same, the card is
// accessible, and the closed screen is freed once its success is read.
TEST_P(CardTransferTest, AScreenClosedBeforeTheAnswerStillStoresTheTransferAndItsTargetOnce) {
    const auto source = card(kCard);
    // A weak pointer, so the test can see whether the screen is freed.
    std::weak_ptr<WECardTransferViewController> closed = open(source);
    pickSegment(1);
    typeTarget(kStrangerCard);
    typeAmount("125000");
    pressTransfer();
    giveSecrets(kPin, kCvv);
    ASSERT_TRUE(waitForConfirmation());
    driver.tapText(text("Confirmation.Button.OK"));
    // Drops the test's own hold on the page, otherwise the screen could not be freed.
    page.reset();
    nav->popToRootViewControllerAnimated(false);
    // Recorded before it went, pending until the answer.
    ASSERT_EQ(OMTransactionRepository::Current()->items().size(), 1u);
    EXPECT_TRUE(OMTransactionRepository::Current()->items()[0]->isOutcomePending());

    // The answer still raises the success alert after the screen has left the stack.
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(commandsWith("ar").size(), 1u);
    auto stored = OMTransactionRepository::Current()->items();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0]->isOutcomeUnknown());
    EXPECT_EQ(stored[0]->Type(), TransactionType::TransferCCT);
    auto target = card(kStrangerCard);
    ASSERT_TRUE(target && target->isPersisted());
    EXPECT_EQ(stored[0]->Target(), target);
    // The typed card has exactly one row in the cards table.
    EXPECT_EQ(peek().scalar("SELECT COUNT(*) FROM cards WHERE number = '" + std::string(kStrangerCard) + "'"), "1");
    EXPECT_TRUE(source->IsAccessible());
    pressAlertButton(0);  // the success
    pressAlertButton(1);  // keep the typed card? No
    EXPECT_FALSE(alertText().has_value());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    // Freed once both alerts have been answered.
    EXPECT_TRUE(closed.expired());
    // Later time stores nothing more and sends no second "ar".
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(OMTransactionRepository::Current()->items().size(), 1u);
    EXPECT_EQ(commandsWith("ar").size(), 1u);
}

// The bank acts on "ar" but its answer is lost.
TEST_P(CardTransferTest, ALostConfirmationAnswerIsAnUnknownOutcomeAndIsNotSentAgain) {
    auto screen = open(card(kCard));
    pickSegment(1);
    typeTarget(kStrangerCard);
    typeAmount("125000");
    // Scripted before the press, so the fault hits this transfer's "ar".
    dispatcher_.scriptFault(sim::Fault::dropConnection("ar").afterTheBankActs());
    pressTransfer();
    giveSecrets(kPin, kCvv);
    ASSERT_TRUE(waitForConfirmation());
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText(), text("Transaction.OutcomeUnknown"));
    shoot("card-transfer-unknown-outcome");
    pressAlertButton(0);
    // Sixty units of time later there is still one "ar" and one "tr": nothing is resent.
    kv::RunLoop::Current().advance(60);
    driver.settle();
    EXPECT_EQ(commandsWith("ar").size(), 1u);
    EXPECT_EQ(commandsWith("tr").size(), 1u);
    // Back at the form with the amount cleared.
    EXPECT_EQ(nav->topViewController(), screen);
    // The screen stays on top with its amount field emptied.
    EXPECT_EQ(page->txtAmount->TextField()->text(), "");
    auto record = OMTransactionRepository::Current()->lastItem();
    ASSERT_TRUE(record && record->isOutcomeUnknown());
    EXPECT_EQ(record->Type(), TransactionType::TransferCCT);
    // The record keeps the typed card's number as its target sign.
    EXPECT_EQ(record->TargetSign(), kStrangerCard);

    // The same transfer again asks first, before the card's secrets, which
    // the bank did not take: No sends nothing and asks for no secret, Yes
    // asks for them and sends it once.
    ASSERT_FALSE(card(kCard)->IsAccessible());
    // Answer 1 (No) first, then 0 (Yes).
    for (int answer : {1, 0}) {
        typeAmount("125000");
        pressTransfer();
        // The unknown-outcome question comes before any security dialog.
        EXPECT_FALSE(modalAs<DGCardSecurityViewController>());
        ASSERT_TRUE(waitForAlert());
        // The question's text is built from the unknown record.
        EXPECT_EQ(alertText(), WEUnknownOutcome::questionText(*record));
        if (answer == 1) shoot("card-transfer-unknown-outcome-again");
        pressAlertButton(answer);
        driver.settle();
        if (answer == 1) {
            EXPECT_FALSE(modal());
        } else {
            ASSERT_TRUE(modalAs<DGCardSecurityViewController>());
            giveSecrets(kPin, kCvv);
            ASSERT_TRUE(waitForConfirmation());
        }
        // No sends nothing, so one "tr" stays; Yes asks for the secrets and sends one more, for
        // two.
        EXPECT_EQ(commandsWith("tr").size(), answer == 1 ? 1u : 2u);
    }
    // The second transfer's confirmation is never pressed, so "ar" is still one.
    EXPECT_EQ(commandsWith("ar").size(), 1u);
}

TEST_P(CardTransferTest, AnAccessibleCardGoesStraightToTheBankAndAStoredTargetAsksNothing) {
    const auto source = card(kCard);
    makeAccessible(source);
    // Counted first, to show below that the transfer adds no deposit.
    const size_t depositsBefore = OMDepositRepository::Current()->count();
    auto screen = open(source);
    // Card to deposit is selected by default; the typed number matches the stored deposit.
    typeTarget(kDeposit);  // the number of a stored deposit: that deposit
    EXPECT_EQ(screen->Target(), deposit(kDeposit));
    typeAmount("40000");
    shoot("card-transfer-deposit");
    pressTransfer();
    // An accessible card gets no security dialog.
    EXPECT_FALSE(modalAs<DGCardSecurityViewController>());
    ASSERT_TRUE(waitForConfirmation());
    const auto tr = commandsWith("tr");
    ASSERT_EQ(tr.size(), 1u);
    // Index 8 is the target word, kDeposit.
    EXPECT_EQ(tr[0].words.at(8), kDeposit);
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(waitForAlert());
    ASSERT_EQ(OMTransactionRepository::Current()->items().size(), 1u);
    // Card to deposit is stored as TransferCDT.
    EXPECT_EQ(OMTransactionRepository::Current()->items()[0]->Type(), TransactionType::TransferCDT);
    pressAlertButton(0);
    EXPECT_FALSE(alertText()) << "no keep question for a stored deposit";
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(OMDepositRepository::Current()->count(), depositsBefore);
}

// Neither a refused first phase nor a refused confirmation makes the card accessible, stores
// anything or clears the form.
TEST_P(CardTransferTest, RefusalsKeepTheFormAndTheCardUntilTheBankConfirms) {
    const auto source = card(kCard);
    auto screen = open(source);
    pickSegment(1);
    pickTarget(kOtherOwnCard);
    typeAmount("30000");

    // Wrong secrets: the bank refuses the first phase; asked again on the next press.
    pressTransfer();
    // A wrong PIN with the right CVV.
    giveSecrets("1111", kCvv);
    ASSERT_TRUE(waitForAlert());
    // rfind with position 0 checks that the alert begins with the failure text.
    EXPECT_EQ(alertText()->rfind(text("Transfer.Msg.Failure"), 0), 0u) << *alertText();
    // The card's own text, in the interface language.
    EXPECT_NE(alertText()->find(text("Transfer.Msg.Failure") + "\n" +
                                WAErrorMessageBuilder::buildWithAnyContextIn(
                                    {WAErrorContextCard, WAErrorContextCommon}, std::nullopt,
                                    std::make_shared<kv::Exception>("", "card_invalidSecurityData"))),
              std::string::npos)
        << *alertText();
    // The raw code never shows in the alert.
    EXPECT_EQ(alertText()->find("card_"), std::string::npos) << *alertText();
    pressAlertButton(0);
    EXPECT_FALSE(source->IsAccessible());
    // The progress bar is hidden once the refusal has been shown.
    EXPECT_FALSE(screen->hudProgressBar()->isShowing());

    // Right secrets, then the confirmation refused: nothing stored, still not accessible.
    pressTransfer();
    giveSecrets(kPin, kCvv);
    ASSERT_TRUE(waitForConfirmation());
    // Scripted after the confirmation appears and before OK, so it hits this "ar".
    dispatcher_.scriptFault(sim::Fault::serverError("transfer_invalidRequestId", "ar"));
    driver.tapText(text("Confirmation.Button.OK"));
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(alertText()->rfind(text("Transfer.Msg.Failure"), 0), 0u) << *alertText();
    pressAlertButton(0);
    EXPECT_TRUE(OMTransactionRepository::Current()->items().empty());
    EXPECT_FALSE(source->IsAccessible());
    // Still on the form, root and screen, with the amount kept.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_EQ(page->txtAmount->Amount(), kv::Decimal(30000));
    // Two "tr": the refused one and the confirmed-then-refused one.
    EXPECT_EQ(commandsWith("tr").size(), 2u);

    // Card to deposit compares no numbers: the card's own number goes to the bank.
    makeAccessible(source);
    pickSegment(0);
    typeTarget(kCard);
    pressTransfer();
    ASSERT_TRUE(waitForAlert());
    EXPECT_EQ(commandsWith("tr").size(), 3u);
    // The source's own number goes as the deposit target; the bank refuses it, which is the alert
    // above.
    EXPECT_EQ(commandsWith("tr").back().words.at(8), kCard);
    pressAlertButton(0);
    // The refused typed target is not stored as a deposit.
    EXPECT_EQ(deposit(kCard), nullptr) << "a refused target is not kept";
}

TEST_P(CardTransferTest, TheSwitchHidesTheKindsAndLeavesCardToCard) {
    struct Case {
        kv::Value stored;  // none: the key is missing
        bool shown;
    };
    // A missing key and true both show the kinds; only false hides them.
    const std::vector<Case> cases = {{{}, true}, {kv::Value(true), true}, {kv::Value(false), false}};
    makeAccessible(card(kCard));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toString());
        // Written before each screen opens, so the new screen reads the value of its case.
        CERegistry::Current()->setRegistryKeyValue(c.stored, "CardToDepositTransferServiceIsAvailable");
        auto screen = open(card(kCard));
        EXPECT_EQ(page->sgcTarget->isHidden(), !c.shown);
        // With the kinds hidden, card to card is selected.
        EXPECT_EQ(page->sgcTarget->selectedSegmentIndex(), c.shown ? 0 : 1);
        EXPECT_EQ(page->btnTarget->Title(), text(c.shown ? "Chooser.Title.TrgDpos" : "Chooser.Title.TrgCard"));
        typeAmount("1000");
        pressTransfer();
        EXPECT_EQ(alertText(), text(c.shown ? "Transfer.Validation.Target.Dpos" : "Transfer.Validation.Target.Card"));
        pressAlertButton(0);
        if (!c.shown) {
            // The source button moves up into the hidden segment's place, so its top is less than
            // 10 points below where the segment's top is.
            EXPECT_LT(page->btnSource->frame().origin.y, page->sgcTarget->frame().origin.y + 10);
            shoot("card-transfer-card-only");
            pickTarget(kOtherOwnCard);
            // kCard was made accessible, so the press leads straight to the confirmation.
            pressTransfer();
            ASSERT_TRUE(waitForConfirmation());
            EXPECT_EQ(modalAs<WEConfirmationViewController>()->Transaction()->Type(), TransactionType::TransferCCT);
            EXPECT_EQ(commandsWith("tr").back().words.at(8), kOtherOwnCard);
            // Cancelled at the confirmation, so no "ar" goes.
            driver.tapText(text("Confirmation.Button.Cancel"));
            driver.settle();
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
    settle();
    // No case got as far as "ar".
    EXPECT_TRUE(commandsWith("ar").empty());
}

TEST_P(CardTransferTest, TheTransferMenuOpensItWithoutASourceAndHelpIsTheCardPage) {
    auto menu = std::make_shared<WETransferViewController>();
    nav->pushViewController(menu, true);
    driver.settle();
    auto menuPage = std::dynamic_pointer_cast<WETransferViewPage>(menu->ViewPage());
    ASSERT_TRUE(menuPage);
    // The menu's card-transfer button opens the screen with no source.
    driver.tap(menuPage->button("btnCardTransfer"));
    driver.settle();
    auto screen = std::dynamic_pointer_cast<WECardTransferViewController>(nav->viewControllers().back());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->Source(), nullptr);
    // The source button shows no value, or an empty one.
    EXPECT_FALSE(screen->page()->btnSource->Value().has_value() && !screen->page()->btnSource->Value()->empty());
    // Footer item D opens help for this screen.
    driver.tap(screen->MyFooterItemD());
    driver.settle();
    auto help = modalAs<WAHelperViewController>();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->PageName(), "pag_transfer_card");
    shoot("card-transfer-help");
    // The help closes through its own back handler.
    help->btnBack_Clicked(nullptr);
    driver.settle();
    // Leaving the screen returns to the menu: root and menu remain.
    driver.tap(screen->MyHeaderItemA());
    driver.settle();
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_P(CardTransferTest, TheShortScreenHasItsOwnLayoutWithTheWholeForm) {
    // A 320 by 480 screen at scale 2.
    kv::ui::Screen::Current().setMetrics(2.0, {320, 480});
    window->setFrame(kv::ui::Screen::Current().bounds());
    // A new root after the window is resized, so the stack has the short screen's size.
    showRoot(std::make_shared<kv::ui::ViewController>());  // a stack of the short screen's size
    auto screen = open(card(kCard));
    ASSERT_TRUE(page);
    EXPECT_DOUBLE_EQ(page->sgcTarget->frame().origin.y, 14);  // the short layout's, not the tall one's (20)
    typeAmount("40000");
    // Every part of the form, the transfer button included, ends within the page's height.
    for (const kv::ui::ViewPtr& view :
         {kv::ui::ViewPtr(page->sgcTarget), kv::ui::ViewPtr(page->btnSource), kv::ui::ViewPtr(page->btnTarget),
          kv::ui::ViewPtr(page->txtAmount), kv::ui::ViewPtr(page->btnTransfer)}) {
        EXPECT_LE(view->frame().origin.y + view->frame().size.height, page->frame().size.height);
    }
    shoot("card-transfer-short");
}

// Each test runs in Persian and in English.
INSTANTIATE_TEST_SUITE_P(Languages, CardTransferTest, ::testing::Values("fa", "en"));

}  // namespace
