// The RTGS and ACH screens against the demo bank: the checks in their order,
// the separators refused in the names, the first-phase words with the fixed
// telephone text, the dialog's receiver name, the IBAN target stored on
// success without a question and found again the next time, the second
// phase's refusal texts, the home-currency source list, the hub's buttons and
// the limit pages.
#include <memory>
#include <string>
#include <vector>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Text.h"
#include "src/Core/ObjectModel/OMDepositRepository.h"
#include "src/Core/ObjectModel/OMTransactionRepository.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "src/Wapp/Viewers/Shared/WEConfirmationViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewController.h"
#include "src/Wapp/Viewers/Transfer/WEDposTransferViewPage.h"
#include "src/Wapp/Viewers/Transfer/WETransferIBANViewController.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "src/Wapp/WAHelper.h"
#include "tests/flows/transfer/TransferScreenFixture.h"

namespace {

constexpr const char* kSource = "0201-4455667-1";
// The demo bank's RTGS minimum is 1,500,000,000 and its ACH minimum 100,000.
// Only "0201-9999000-1" (2,750,000,000) pays an RTGS transfer; sent to its own
// IBAN the money comes back, so a second transfer at the minimum is paid too.
constexpr const char* kRich = "0201-9999000-1";
constexpr const char* kIbanDigits = "160990000002019999000001";  // the IBAN of kRich
constexpr const char* kRtgsAmount = "1500000000";
constexpr const char* kAchAmount = "150000";

class IbanTransferTest : public transfertest::TransferScreenFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        TransferScreenFixture::SetUp();
        startWithDeposits(GetParam());
    }
    template <class Screen>
    std::shared_ptr<Screen> open(const OMDepositPtr& source) {
        auto screen = Screen::initWithSource(source);
        nav->pushViewController(screen, true);
        driver.settle();
        return screen;
    }
    std::optional<std::string> press(WETransferIBANViewController& screen) {
        return alertAfterTapping(screen.ViewPageA()->btnTransfer);
    }
    // Runs to the dialog, types the codes and confirms; returns the alert shown then.
    std::optional<std::string> confirmWith(WETransferIBANViewController& screen, const std::string& otp) {
        driver.tap(screen.ViewPageA()->btnTransfer);
        EXPECT_TRUE(runUntil([&] {
            return std::dynamic_pointer_cast<WEConfirmationViewController>(modal()) != nullptr;
        })) << alertText().value_or("(no alert)");
        driver.settle();
        auto dialog = std::dynamic_pointer_cast<WEConfirmationViewController>(modal());
        if (!dialog) return std::nullopt;
        lastTargetName = dialog->page()->lblTargetName->text();
        driver.type(dialog->page()->txtSecurityCodeA->TextCoeur(), "2468");
        driver.type(dialog->page()->txtSecurityCodeB->TextCoeur(), otp);
        driver.resignFocus();
        driver.tapText(text("Confirmation.Button.OK"));
        EXPECT_TRUE(runUntil([&] { return alertText().has_value(); }));
        driver.settle();
        return alertText();
    }
    std::string lastTargetName;
};

TEST_P(IbanTransferTest, RtgsChecksInOrderSendsTheFixedTelephoneAndStoresTheIbanWithoutAQuestion) {
    auto screen = open<WETransferRTGViewController>(deposit(kRich));
    auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(screen->ViewPageA());
    ASSERT_TRUE(page);
    EXPECT_FALSE(screen->MyFooterItemD()->isHidden());  // help on the form
    EXPECT_EQ(page->txtNameFrst->TextCoeur()->placeholder(), text("Transfer.RTG.NameFrst"));

    EXPECT_EQ(press(*screen), text("Transfer.Validation.Target.IBAN"));
    retype(page->txtTarget->TextField(), kIbanDigits);
    EXPECT_EQ(press(*screen), text("Transfer.Validation.Amount"));  // before any name
    retype(page->txtAmount->TextField(), kRtgsAmount);
    EXPECT_EQ(press(*screen), text("Transfer.Validation.NameFrst"));
    retype(page->txtNameFrst->TextCoeur(), "Sara");
    retype(page->txtNameLast->TextCoeur(), "Ahmadi");
    retype(page->txtAmount->TextField(), "0");
    EXPECT_EQ(press(*screen), text("Transfer.Amount.Invalid"));
    EXPECT_TRUE(commandsWith("RT").empty());
    retype(page->txtAmount->TextField(), kRtgsAmount);
    shoot("transfer-rtgs-form");

    const size_t depositsBefore = OMDepositRepository::Current()->count();
    // A refused second phase: the RTGS text comes without the leading failure line.
    const auto refused = confirmWith(*screen, "000000");
    ASSERT_TRUE(refused && !refused->empty());
    EXPECT_NE(refused->rfind(text("Transfer.Msg.Failure"), 0), 0u) << *refused;
    EXPECT_NE(refused->rfind(text("Transfer.Msg.Success"), 0), 0u) << *refused;
    EXPECT_EQ(refused->find('_'), std::string::npos) << "a sentence, not the bank's code: " << *refused;
    EXPECT_EQ(*refused,
              WAErrorMessageBuilder::buildWithContext(WAErrorContextTransferRTG, std::nullopt,
                                                      std::make_shared<kv::Exception>("", "transfer_invalidOtp")));
    shoot("transfer-rtgs-refused");
    pressAlertButton(0);
    EXPECT_EQ(nav->viewControllers().back(), screen);
    EXPECT_EQ(OMDepositRepository::Current()->count(), depositsBefore);

    ASSERT_EQ(confirmWith(*screen, "135790").value_or("").rfind(text("Transfer.Msg.Success"), 0), 0u);
    EXPECT_EQ(lastTargetName, "Sara Ahmadi");
    const auto rt = commandsWith("RT");
    ASSERT_EQ(rt.size(), 2u);
    const std::string iban = std::string("IR") + kIbanDigits;
    EXPECT_EQ(rt[0].words.at(3), kRtgsAmount);
    EXPECT_EQ(rt[0].words.at(4), iban);
    EXPECT_EQ(rt[0].words.at(5), "Sara");
    EXPECT_EQ(rt[0].words.at(6), "Ahmadi");
    EXPECT_EQ(rt[0].words.at(7), WAHelper::configValueAsStringForKey("TransferRTGTelphone"));
    EXPECT_EQ(rt[0].words.at(7), "00000000000");
    EXPECT_EQ(rt[0].words.at(8), kRich);
    pressAlertButton(0);  // no keep question: the screen pops
    EXPECT_FALSE(alertText());
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    auto stored = OMDepositRepository::Current()->getBySign(iban);
    ASSERT_TRUE(stored && stored->isPersisted());
    EXPECT_EQ(stored->IBAN(), iban);
    EXPECT_EQ(stored->Ownership(), AccountOwnershipTarget);
    EXPECT_EQ(stored->DepositType(), DepositTypeUnknown);
    EXPECT_EQ(OMDepositRepository::Current()->count(), depositsBefore + 1);
    EXPECT_EQ(OMTransactionRepository::Current()->items().size(), 1u);

    // The same IBAN again: found, nothing new stored.
    auto again = open<WETransferRTGViewController>(deposit(kRich));
    auto pageAgain = std::dynamic_pointer_cast<WETransferRTGViewPageA>(again->ViewPageA());
    retype(pageAgain->txtTarget->TextField(), kIbanDigits);
    retype(pageAgain->txtAmount->TextField(), kRtgsAmount);
    retype(pageAgain->txtNameFrst->TextCoeur(), "Sara");
    retype(pageAgain->txtNameLast->TextCoeur(), "Ahmadi");
    ASSERT_EQ(confirmWith(*again, "135790").value_or("").rfind(text("Transfer.Msg.Success"), 0), 0u);
    pressAlertButton(0);
    EXPECT_EQ(OMDepositRepository::Current()->count(), depositsBefore + 1);
    EXPECT_EQ(OMTransactionRepository::Current()->items().size(), 2u);
}

TEST_P(IbanTransferTest, AchChecksTheNameBeforeTheAmountAndARefusedSecondPhaseKeepsTheForm) {
    auto screen = open<WETransferACHViewController>(deposit(kSource));
    auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(screen->ViewPageA());
    ASSERT_TRUE(page);
    EXPECT_TRUE(screen->MyFooterItemD()->isHidden());
    retype(page->txtTarget->TextField(), kIbanDigits);
    EXPECT_EQ(press(*screen), text("Transfer.Validation.Target.Name"));
    // A name is free text: the command escapes its space and separators.
    retype(page->txtName->TextCoeur(), "Ali Karimi, Jr.");
    EXPECT_EQ(press(*screen), text("Transfer.Validation.Amount"));
    retype(page->txtAmount->TextField(), "50000");  // under the bank's ACH minimum
    shoot("transfer-ach-form");

    // A refused first phase reads behind the failure line.
    driver.tap(page->btnTransfer);
    ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
    auto ach = commandsWith("achTransfer");
    ASSERT_EQ(ach.size(), 1u);
    EXPECT_EQ(ach[0].words.at(4), std::string("IR") + kIbanDigits);
    EXPECT_EQ(ach[0].words.at(5), "Ali\\1Karimi\\4\\1Jr.");
    EXPECT_EQ(ach[0].words.at(6), kSource);
    EXPECT_EQ(alertText().value_or("").rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u);
    pressAlertButton(0);

    retype(page->txtAmount->TextField(), kAchAmount);
    const auto refused = confirmWith(*screen, "000000");  // a wrong one-time password
    EXPECT_EQ(lastTargetName, "Ali Karimi, Jr.");
    EXPECT_EQ(refused.value_or("").rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u) << refused.value_or("");
    pressAlertButton(0);
    EXPECT_EQ(nav->viewControllers().back(), screen);
    EXPECT_EQ(page->txtName->Value().value_or(""), "Ali Karimi, Jr.");
    EXPECT_TRUE(OMTransactionRepository::Current()->items().empty());
    EXPECT_FALSE(OMDepositRepository::Current()->getBySign(std::string("IR") + kIbanDigits + "x"));
}

// Digits in another shape: Persian (U+06F0) or Arabic-Indic (U+0660) from zero.
std::string inShape(const std::string& ascii, char32_t zero) {
    std::string shaped;
    for (char c : ascii) kv::text::appendUtf8(shaped, zero + static_cast<char32_t>(c - '0'));
    return shaped;
}

// Money sent to a mistyped account number is gone: before anything is sent,
// the IBAN must be 24 digits whose check digits hold. A short one or one
// with a wrong digit is refused naming the field, the focus goes back to it
// and the bank hears nothing; digits typed in Persian or Arabic-Indic shapes
// count as digits; a 25th digit never gets in.
TEST_P(IbanTransferTest, AnIbanIsCheckedBeforeAnythingIsSent) {
    const std::string good = "470990000000001234567890";  // another bank's; its check holds
    const struct {
        const char* what;
        std::string typed;
        bool sent;
    } cases[] = {
        {"23 digits", good.substr(0, 23), false},
        {"wrong check digits", "93" + good.substr(2), false},
        {"one digit mistyped", "920990000000001234567891", false},
        {"two digits swapped", "920990000000002134567890", false},
        {"check digits of another IBAN", "12" + good.substr(2), false},
        {"a 25th digit is not taken", good + "5", true},
        {"Persian digits", inShape(good, U'\u06F0'), true},
        {"Arabic-Indic digits", inShape(good, U'\u0660'), true},
    };
    for (bool rtgs : {true, false}) {
        SCOPED_TRACE(rtgs ? "RTGS" : "ACH");
        std::shared_ptr<WETransferIBANViewController> screen;
        const char* word = rtgs ? "RT" : "achTransfer";
        // Amounts the bank refuses after reading the IBAN: the first phase is
        // sent and fails, so no confirmation opens.
        if (rtgs) {
            auto opened = open<WETransferRTGViewController>(deposit(kSource));  // too poor for RTGS
            auto page = std::dynamic_pointer_cast<WETransferRTGViewPageA>(opened->ViewPageA());
            ASSERT_TRUE(page);
            retype(page->txtNameFrst->TextCoeur(), "Sara");
            retype(page->txtNameLast->TextCoeur(), "Ahmadi");
            retype(page->txtAmount->TextField(), kRtgsAmount);
            screen = opened;
        } else {
            auto opened = open<WETransferACHViewController>(deposit(kSource));
            auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(opened->ViewPageA());
            ASSERT_TRUE(page);
            retype(page->txtName->TextCoeur(), "Ali Karimi");
            retype(page->txtAmount->TextField(), "50000");  // under the ACH minimum
            screen = opened;
        }
        auto target = screen->ViewPageA()->txtTarget;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const size_t before = commandsWith(word).size();
            retype(target->TextField(), c.typed);
            driver.tap(screen->ViewPageA()->btnTransfer);
            driver.settle();
            if (!c.sent) {
                EXPECT_EQ(alertText(), text("Transfer.Validation.Target.IBAN.Invalid"));
                if (std::string(c.what) == "wrong check digits")
                    shoot(rtgs ? "transfer-rtgs-iban-refused" : "transfer-ach-iban-refused");
                pressAlertButton(0);
                EXPECT_TRUE(target->TextField()->isFirstResponder()) << "the focus goes back to the IBAN";
                driver.resignFocus();
                EXPECT_EQ(commandsWith(word).size(), before) << "nothing is sent";
                continue;
            }
            ASSERT_TRUE(runUntil([&] { return alertText().has_value(); }));
            const auto sent = commandsWith(word);
            ASSERT_EQ(sent.size(), before + 1);
            EXPECT_EQ(sent.back().words.at(4), "IR" + good);
            EXPECT_EQ(alertText().value_or("").rfind(text("Transfer.Msg.Failure") + "\n", 0), 0u) << *alertText();
            pressAlertButton(0);
        }
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

// The names travel escaped, so a space or a comma goes; a direction control
// would go too, and the confirmation would show the payee's name reordered,
// reading as another's. Every one is refused, naming its field, and nothing
// is sent.
TEST_P(IbanTransferTest, DirectionControlsInTheNamesAreRefusedNamingTheField) {
    const char* const controls[] = {"\u061c", "\u200e", "\u200f", "\u202a", "\u202b", "\u202c",
                                    "\u202d", "\u202e", "\u2066", "\u2067", "\u2068", "\u2069"};
    auto refusal = [&](const char* fieldKey) {
        return Extender::replace(text("Invalid.Characters.Direction"), "{0}", text(fieldKey));
    };
    EXPECT_NE(text("Invalid.Characters.Direction"), "Invalid.Characters.Direction");

    auto ach = open<WETransferACHViewController>(deposit(kSource));
    auto achPage = std::dynamic_pointer_cast<WETransferACHViewPageA>(ach->ViewPageA());
    ASSERT_TRUE(achPage);
    retype(achPage->txtTarget->TextField(), kIbanDigits);
    retype(achPage->txtAmount->TextField(), kAchAmount);
    for (const char* control : controls) {
        retype(achPage->txtName->TextCoeur(), std::string("Ali") + control + "Karimi");
        EXPECT_EQ(press(*ach), refusal("Transfer.ACH.Name")) << static_cast<int>(kv::text::toUtf16(control).at(0));
    }
    retype(achPage->txtName->TextCoeur(), "\u202eimiraK ilA");
    driver.tap(achPage->btnTransfer);
    driver.settle();
    shoot("transfer-ach-direction-refused");
    pressAlertButton(0);
    EXPECT_TRUE(commandsWith("achTransfer").empty());
    nav->popViewControllerAnimated(false);
    driver.settle();

    auto rtgs = open<WETransferRTGViewController>(deposit(kRich));
    auto rtgsPage = std::dynamic_pointer_cast<WETransferRTGViewPageA>(rtgs->ViewPageA());
    ASSERT_TRUE(rtgsPage);
    retype(rtgsPage->txtTarget->TextField(), kIbanDigits);
    retype(rtgsPage->txtAmount->TextField(), kRtgsAmount);
    retype(rtgsPage->txtNameFrst->TextCoeur(), "Sara\u2067");
    retype(rtgsPage->txtNameLast->TextCoeur(), "Ahmadi");
    EXPECT_EQ(press(*rtgs), refusal("Transfer.RTG.NameFrst"));
    retype(rtgsPage->txtNameFrst->TextCoeur(), "Sara");
    retype(rtgsPage->txtNameLast->TextCoeur(), "\u200fAhmadi");
    EXPECT_EQ(press(*rtgs), refusal("Transfer.RTG.NameLast"));
    EXPECT_TRUE(commandsWith("RT").empty());
}

TEST_P(IbanTransferTest, TheDrawnKeysTypeTheFormAndTheKeyboardGoesDownWithItsPage) {
    using kv::ui::TestDriverInput;
    auto screen = open<WETransferACHViewController>(deposit(kSource));
    auto page = std::dynamic_pointer_cast<WETransferACHViewPageA>(screen->ViewPageA());
    ASSERT_TRUE(page);
    // A name on the letters keyboard, as a finger types it: a capital after
    // shift, a space, a slip taken back with delete.
    ASSERT_TRUE(driver.focus(page->txtName->TextCoeur()));
    EXPECT_EQ(TestDriverInput::keyboardState().type, kv::ui::KeyboardType::Default);
    // A Persian interface starts on the Persian letters: the globe key brings the English ones.
    if (persian) EXPECT_TRUE(driver.tapKey("layout"));
    for (const char* key : {"shift", "A", "l", "i", "space", "shift", "K", "a", "r", "i", "m", "i", "x", "delete"})
        EXPECT_TRUE(driver.tapKey(key)) << key;
    EXPECT_EQ(page->txtName->Value().value_or(""), "Ali Karimi");
    // The amount on the number pad, which has exactly the keys it shows.
    ASSERT_TRUE(driver.focus(page->txtAmount->TextField()));
    EXPECT_EQ(TestDriverInput::keyboardState().type, kv::ui::KeyboardType::NumberPad);
    EXPECT_FALSE(driver.tapKey("a"));
    // Persian digits on a Persian interface's pad; the amount is the same.
    const std::vector<std::string> keys = persian
                                              ? std::vector<std::string>{"۱", "۵", "۰", "۰", "۰", "۰", "۰", "delete"}
                                              : std::vector<std::string>{"1", "5", "0", "0", "0", "0", "0", "delete"};
    for (const auto& key : keys) EXPECT_TRUE(driver.tapKey(key)) << key;
    EXPECT_EQ(page->txtAmount->Amount().toString(), kAchAmount);
    shoot("transfer-ach-number-pad");
    // The hide key puts the keyboard away and leaves what was typed.
    EXPECT_TRUE(driver.tapKey("hide"));
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    EXPECT_EQ(page->txtAmount->Amount().toString(), kAchAmount);

    // Turning to the limits page takes the keyboard down: the refresh button is free.
    ASSERT_TRUE(driver.focus(page->txtAmount->TextField()));
    EXPECT_TRUE(TestDriverInput::keyboardState().announced);
    swipeToPage(*screen, 1);
    EXPECT_FALSE(page->txtAmount->TextField()->isFirstResponder());
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    EXPECT_EQ(refreshLimits(*screen), "134");
    shoot("transfer-ach-limits-after-typing");

    // A screen pushed over the field takes it down too, and it stays down on the way back.
    swipeToPage(*screen, 0);
    ASSERT_TRUE(driver.focus(page->txtName->TextCoeur()));
    nav->pushViewController(std::make_shared<kv::ui::ViewController>(), false);
    driver.settle();
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    nav->popViewControllerAnimated(false);
    driver.settle();
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    EXPECT_EQ(page->txtName->Value().value_or(""), "Ali Karimi");
}

TEST_P(IbanTransferTest, TheSourceListOffersOnlyHomeCurrencyDepositsAndThePickIsSent) {
    auto screen = open<WETransferRTGViewController>(nullptr);
    EXPECT_EQ(press(*screen), text("Transfer.Validation.Source.Dpos"));
    driver.tap(screen->ViewPageA()->btnSource->btnButton());
    driver.settle();
    auto chooser = std::dynamic_pointer_cast<VWListViewController>(modal());
    ASSERT_TRUE(chooser);
    bool sawIrr = false;
    for (const auto& item : chooser->DataSource()) {
        auto d = item->Value().objectAs<OMDeposit>();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Currency()->Code(), "IRR") << d->Number();
        EXPECT_NE(d->Number(), "0201-8800112-1");  // the dollar deposit
        sawIrr = true;
    }
    EXPECT_TRUE(sawIrr);
}

TEST_P(IbanTransferTest, TheHubOpensBothScreensWithItsDepositAndTheLimitPagesShow) {
    CERegistry::Current()->setRegistryKeyValue(kv::Value(true), "RTGSServiceIsAvailable");
    CERegistry::Current()->setRegistryKeyValue(kv::Value(true), "ACHServiceIsAvailable");
    for (bool rtgs : {true, false}) {
        auto hub = WEDposTransferViewController::initWithDeposit(deposit(kSource));
        nav->pushViewController(hub, true);
        driver.settle();
        auto hubPage = std::dynamic_pointer_cast<WEDposTransferViewPage>(hub->ViewPage());
        ASSERT_TRUE(hubPage);
        driver.tap(rtgs ? hubPage->button("btnTransferRTG") : hubPage->button("btnTransferACH"));
        driver.settle();
        auto screen = std::dynamic_pointer_cast<WETransferIBANViewController>(nav->viewControllers().back());
        ASSERT_TRUE(screen);
        EXPECT_EQ(rtgs, std::dynamic_pointer_cast<WETransferRTGViewController>(screen) != nullptr);
        EXPECT_EQ(screen->Source(), deposit(kSource));
        EXPECT_EQ(screen->MyHeaderText()->text(), text(rtgs ? "HT.TransferRTG" : "HT.TransferACH"));
        if (rtgs) {
            driver.tap(screen->MyFooterItemD());
            driver.settle();
            auto help = std::dynamic_pointer_cast<WAHelperViewController>(modal());
            ASSERT_TRUE(help);
            EXPECT_EQ(help->PageName(), "pag_transfer_dpos_rtg");
            help->dismissModalViewControllerAnimated(false);
            driver.settle();
        }
        swipeToPage(*screen, 1);
        EXPECT_EQ(screen->CurrentPage(), screen->ViewPageB());
        EXPECT_EQ(screen->ViewPageB()->TransferType(), rtgs ? 4 : 3);
        EXPECT_EQ(screen->MyHeaderText()->text(),
                  text(rtgs ? "HT.TransferConstraints.RTG" : "HT.TransferConstraints.ACH"));
        EXPECT_TRUE(screen->MyFooterItemD()->isHidden());
        // Its refresh asks for the limits of its own service.
        EXPECT_EQ(refreshLimits(*screen), rtgs ? "112" : "134");
        shoot(rtgs ? "transfer-limits-rtg" : "transfer-limits-ach");
        nav->popToRootViewControllerAnimated(false);
        driver.settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, IbanTransferTest, ::testing::Values("fa", "en"));

}  // namespace
