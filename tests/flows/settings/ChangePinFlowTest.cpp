// The card PIN change against the demo bank: the card security dialog first,
// the form's checks in order with the configured bounds, "cc" carrying the
// dialog's secrets and the new PIN, the card made inaccessible with its
// secrets wiped after a confirmed change, and a refusal that keeps the form.
#include <memory>
#include <string>
#include <vector>

#include "halvik/Extenders/Extender.h"
#include "src/Core/ObjectModel/OMCard.h"
#include "src/Core/ObjectModel/OMCardRepository.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGPersianWheels.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewController.h"
#include "src/Wapp/Viewers/Settings/WEChangePinViewPage.h"
#include "src/Wapp/WAErrorMessageBuilder.h"
#include "tests/flows/settings/SettingsFixture.h"

namespace {

class ChangePinFlow : public settingstest::SettingsFixture {
protected:
    void SetUp() override {
        SettingsFixture::SetUp();
        signIn();
        // SetUp stops the test if the repository's first card is not this number, since every test
        // opens the change for `card` and the bank's answers depend on it.
        card = OMCardRepository::Current()->items().front();
        ASSERT_EQ(card->Number(), "9997998234567890");
    }
    // Null when nothing is presented or the presented controller is some other type, so
    // `ASSERT_TRUE(dialog())` also checks that the security dialog specifically is up.
    std::shared_ptr<DGCardSecurityViewController> dialog() const {
        return std::dynamic_pointer_cast<DGCardSecurityViewController>(
            app->NavigationController()->presentedViewController());
    }
    // The card list's menu entry: the dialog, filled with these secrets
    // (expiry 05/12, as the demo card's), then Done.
    std::shared_ptr<WEChangePinViewPage> openWithSecrets(const std::string& pin) {
        // Opening goes through the dialog: this only presents it, and the form is pushed after
        // Done.
        WEChangePinViewController::openForCard(card);
        settle();
        auto security = dialog();
        // Both early returns yield null, so every caller has to `ASSERT_TRUE` the page before
        // using it.
        if (!security) return nullptr;
        // The form must not be on the stack yet while the dialog is shown.
        EXPECT_NE(stack().back(), "WEChangePinViewController") << "the dialog comes first";
        auto page = security->page();
        // The dialog's PIN becomes the card's PIN: the confirmed change later sends it first, and
        // a refused one leaves it on the card.
        driver.type(page->txtPIN->TextCoeur(), pin);
        driver.type(page->txtCVV->TextCoeur(), "567");
        driver.spin(page->pcvEXD, 0, DGPersianWheels::rowOfYear(1405));
        driver.spin(page->pcvEXD, 1, 11);
        // Focus is dropped before Done so the last typed value is committed.
        driver.resignFocus();
        security->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
        settle();
        auto form = top<WEChangePinViewController>();
        if (!form) return nullptr;
        // The pushed form must carry the same card object that the dialog was opened for.
        EXPECT_EQ(form->Card(), card);
        return std::dynamic_pointer_cast<WEChangePinViewPage>(form->ViewPage());
    }
    std::string answered() {
        // Waits for any alert; if none comes the expectation fails and the empty text returned by
        // `value_or("")` fails the caller's comparison too.
        EXPECT_TRUE(waitFor([] { return kv::ui::TestDriver::topAlert() != nullptr; }));
        settle();
        return alertText().value_or("");
    }
    std::shared_ptr<OMCard> card;
};

// Each card action names its card, masked: the security dialog and the form
// after it, for each of the customer's first two cards.
TEST_P(ChangePinFlow, TheDialogAndTheFormNameTheCardTheyAreFor) {
    // The expected masked number uses Persian digits in the "fa" run and ASCII digits otherwise.
    const bool persian = language() == "fa";
    const struct {
        const char* number;
        const char* masked;  // as the customer reads it
    } cases[] = {
        {"9997998234567890", persian ? "۹۹۹۷۹۹******۷۸۹۰" : "999799******7890"},
        {"9992107122334455", persian ? "۹۹۹۲۱۰******۴۴۵۵" : "999210******4455"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Cleared first so a number missing from the repository fails the `ASSERT_TRUE` instead of
        // reusing the previous case's card.
        card = nullptr;
        for (const auto& stored : OMCardRepository::Current()->items())
            if (stored->Number() == c.number) card = stored;
        ASSERT_TRUE(card);
        // A card with a name is shown as the name followed by one space; an unnamed card adds
        // nothing before the number.
        const std::string name = card->Name().empty() ? "" : card->Name() + " ";
        const std::string named =
            Extender::replace(text("CardSecurity.Card"), "{0}", name + "\u2066" + c.masked + "\u2069");
        WEChangePinViewController::openForCard(card);
        settle();
        ASSERT_TRUE(dialog());
        auto security = dialog()->page();
        EXPECT_EQ(security->lblCard->text(), named);
        EXPECT_FALSE(security->lblCard->isHidden());
        // The label may hold only the masked form, never the full sixteen digits.
        EXPECT_EQ(named.find(card->Number()), std::string::npos) << "never the whole number";
        // `c.number + 12` skips twelve of the sixteen characters, so "9997998234567890" names the
        // shot "card-security-named-7890".
        shoot(std::string("card-security-named-") + (c.number + 12));
        // Back closes this dialog so `openWithSecrets` can present a fresh one and go on to the
        // form.
        dialog()->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
        settle();
        auto page = openWithSecrets("1234");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->lblCard->text(), named);
        shoot(std::string("change-pin-named-") + (c.number + 12));
        // Returning to the root leaves nothing stacked for the next card's case.
        app->NavigationController()->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_P(ChangePinFlow, BackInTheDialogOpensNothing) {
    WEChangePinViewController::openForCard(card);
    settle();
    ASSERT_TRUE(dialog());
    dialog()->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    settle();
    EXPECT_FALSE(dialog());
    // Cancelling the dialog must leave exactly the home stack, with no form pushed.
    EXPECT_EQ(stack(), hometest::kHome);
}

TEST_P(ChangePinFlow, FormChecksInOrderAndTakesDigitsOnly) {
    auto page = openWithSecrets("1234");
    ASSERT_TRUE(page);
    auto form = top<WEChangePinViewController>();
    EXPECT_EQ(form->MyHeaderText()->text(), text("HT.ChangePin"));
    const std::shared_ptr<GTTextField> fields[] = {page->txtOldPin, page->txtNewPin, page->txtNeoPin};
    const char* hints[] = {"Hint.ChangePin.Old", "Hint.ChangePin.New", "Hint.ChangePin.Neo"};
    // Each of the three PIN fields is masked, uses the number pad and shows its own hint.
    for (size_t i = 0; i < 3; ++i) {
        auto inner = fields[i]->TextCoeur();
        EXPECT_TRUE(inner->isSecureTextEntry());
        EXPECT_EQ(inner->keyboardType(), kv::ui::KeyboardType::NumberPad);
        EXPECT_EQ(inner->placeholder(), text(hints[i]));
        // A 16th digit and letters do not go in.
        driver.clear(inner);
        driver.type(inner, "1234567890123456");
        // The field keeps at most 15 characters: typing 16 digits leaves "123456789012345".
        EXPECT_EQ(fields[i]->Value(), "123456789012345");
        driver.clear(inner);
        driver.type(inner, "12a4");
        // Non-digits are dropped as typed, so "12a4" becomes "124".
        EXPECT_EQ(fields[i]->Value(), "124");
    }
    driver.resignFocus();

    // The PIN's one length is named once.
    const std::string length = lengthText("VLV.ChangePin.Exact", "4", "4", "۴", "۴");
    const struct {
        std::string oldPin, newPin, neoPin, message;
    } cases[] = {
        {"", "", "", text("EVV.ChangePin.Old")},
        {"1234", "", "", text("EVV.ChangePin.New")},
        {"1234", "5678", "", text("EVV.ChangePin.Neo")},
        {"1234", "567", "568", text("EQV.ChangePin")},  // the repeat before the length
        {"1234", "567", "567", length},
        {"1234", "56789", "56789", length},
        {"1234", "1234", "1234", text("Validator.Equality")},  // only once the validators passed
    };
    // The rows show the order of checks: old, new and repeat must be filled, then the repeat must
    // match before the length is checked (567 vs 568 gives the mismatch, not the length error),
    // and a new PIN equal to the old one is refused last.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oldPin + "/" + c.newPin + "/" + c.neoPin);
        fill(page, c.oldPin, c.newPin, c.neoPin);
        EXPECT_EQ(change(page), c.message);
    }
    // None of the refused attempts may reach the bank.
    EXPECT_EQ(received("cc"), 0u);

    fill(page, "1234", "4321", "4321");
    shoot("change-pin");  // masked
    // The show/hide box toggles secure entry on all three fields together, and a second tap
    // restores masking.
    driver.tap(page->cbxShowHide->Inner()->btnCheck());
    for (const auto& field : fields) EXPECT_FALSE(field->TextCoeur()->isSecureTextEntry());
    driver.tap(page->cbxShowHide->Inner()->btnCheck());
    for (const auto& field : fields) EXPECT_TRUE(field->TextCoeur()->isSecureTextEntry());
}

TEST_P(ChangePinFlow, ConfirmedChangeSendsTheDialogsSecretsAndWipesThem) {
    auto page = openWithSecrets("1234");
    ASSERT_TRUE(page);
    EXPECT_EQ(card->PIN(), "1234");
    // The old-PIN field is "0000", yet the expected request below starts with "1234": the bank
    // receives the dialog's PIN, not what was typed here.
    fill(page, "0000", "4321", "4321");  // the current PIN the bank checks is the dialog's
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("ChangePin.Success"));
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->buttonTitleAtIndex(0), text("Dlg.Transfer.OK"));
    auto sent = argsOf("cc");
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].size(), 5u);
    // The first five arguments are the dialog's PIN, the full card number, the CVV, the expiry as
    // "0512" and the new PIN.
    EXPECT_EQ(std::vector<std::string>(sent[0].begin(), sent[0].begin() + 5),
              (std::vector<std::string>{"1234", "9997998234567890", "567", "0512", "4321"}));
    // The card's secrets are gone as soon as the bank confirmed.
    EXPECT_FALSE(card->IsAccessible());
    EXPECT_TRUE(card->PIN().empty());
    EXPECT_TRUE(card->CVV().empty());
    EXPECT_TRUE(card->ExpiresAt().empty());
    answerAlert(0);
    settle();
    EXPECT_EQ(stack(), hometest::kHome) << "OK closes the form";
    for (const std::string secret : {"4321", "1234", " 567 "}) EXPECT_FALSE(log_.contains(secret)) << secret;
    EXPECT_FALSE(log_.contains("9997998234567890"));

    // The bank took the new PIN: the next change must give it.
    page = openWithSecrets("4321");
    ASSERT_TRUE(page);
    fill(page, "4321", "5555", "5555");
    driver.tap(page->btnChange);
    EXPECT_EQ(answered(), text("ChangePin.Success"));
    answerAlert(0);
}

TEST_P(ChangePinFlow, RefusedChangeKeepsTheFormAndNamesTheCardError) {
    // The dialog's "9999" is not the PIN the bank knows, so the request is refused.
    auto page = openWithSecrets("9999");  // not the card's PIN
    ASSERT_TRUE(page);
    auto form = top<WEChangePinViewController>();
    fill(page, "1234", "4321", "4321");
    driver.tap(page->btnChange);
    // The progress overlay is visible while the request is pending and hidden once the answer
    // alert appears.
    EXPECT_FALSE(form->hudProgressBar()->isHidden());
    const auto shown = answered();
    EXPECT_TRUE(form->hudProgressBar()->isHidden());
    // The alert is the failure text, a newline, then the reason for the card context's
    // "card_invalidSecurityData" error; without a reason the "?" makes the comparison fail.
    EXPECT_EQ(shown, text("ChangePin.Failure") + "\n" +
                         WAErrorMessageBuilder::Current()
                             ->errorMessageWithContext("card", "card_invalidSecurityData")
                             ->Reason()
                             .value_or("?"));
    answerAlert(0);
    // After OK the same form stays on top with the typed values kept.
    EXPECT_EQ(top<WEChangePinViewController>(), form);
    EXPECT_EQ(page->txtNewPin->Value(), "4321");
    // A refusal leaves the dialog's secrets on the card.
    EXPECT_EQ(card->PIN(), "9999") << "only a confirmed change wipes the secrets";
}

// Each test runs once per language, "fa" and "en".
INSTANTIATE_TEST_SUITE_P(Languages, ChangePinFlow, ::testing::Values("fa", "en"));

}  // namespace
