// The card security dialog: which inputs it asks for by the registry switch,
// its validators in order, what it puts on the card, and back.
#include "platform/ui/PickerView.h"
#include "platform/ui/TextField.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGCardSecurityViewPage.h"
#include "tests/flows/dialogs/DialogTestSupport.h"

namespace {

// The registry key that decides whether the dialog asks for CVV2 and expiry as well as the PIN.
// open() writes it before building the dialog, so each case in a loop sees its own value.
constexpr const char* kSwitch = "GetCvv2AndExpDateOfCardIsAvailable";

// Holds the card, dialog and page from the last open(), and counts how often the dialog's close
// closure ran. It runs once for each language given by DialogTest's parameter.
class CardSecurityDialog : public dialogtest::DialogTest {
protected:
    // Each call replaces the card, the dialog and the page, but closedCalls is left alone, so a
    // caller that opens more than once must reset it. A missing page fails the test here, before
    // any field is touched.
    void open(const kv::Value& switchValue) {
        CERegistry::Current()->setRegistryKeyValue(switchValue, kSwitch);
        card = std::make_shared<OMCard>();
        card->setNumber("9997998234567890");
        dialog = std::make_shared<DGCardSecurityViewController>(card);
        // Counts the call and notes whether something other than the dialog is on top at that
        // moment. It also checks that the dialog is the sender and that the result is the very
        // card it was given.
        dialog->setOnViewControllerClosed([this](const kv::ObjectPtr& sender, const kv::Value& result) {
            ++closedCalls;
            closedOnTop = onTop() != dialog;
            EXPECT_EQ(sender, dialog);
            EXPECT_EQ(result.object(), card);
        });
        present(dialog);
        page = dialog->page();
        ASSERT_TRUE(page);
    }
    // Types the digits as the number pad gives them in this language.
    void typeInto(const std::shared_ptr<GTTextField>& gadget, const std::string& digits) {
        // The inner field is focused before typing, so the digits go through the same path as a
        // customer's taps.
        driver.focus(gadget->TextCoeur());
        driver.type(gadget->TextCoeur(), digits);
    }
    // The dialog's views of a kind that are on screen.
    template <class T>
    std::vector<std::shared_ptr<T>> onScreen() const {
        std::vector<std::shared_ptr<T>> shown;
        // The driver is built over the dialog's own view, so views elsewhere in the window are not
        // counted. Views hidden anywhere up their tree are dropped.
        for (auto& view : kv::ui::TestDriver(dialog->view()).viewsOfKind<T>())
            if (view->isVisibleInTree()) shown.push_back(view);
        return shown;
    }
    void done() {
        // Focus is resigned before Done, as when the customer leaves the field. settle() then lets
        // any alert or dismissal finish before the caller looks.
        driver.resignFocus();
        dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
        driver.settle();
    }

    std::shared_ptr<OMCard> card;
    std::shared_ptr<DGCardSecurityViewController> dialog;
    std::shared_ptr<DGCardSecurityViewPage> page;
    int closedCalls = 0;
    bool closedOnTop = false;
};

TEST_P(CardSecurityDialog, ValidatorsRunInOrderForEachSwitchState) {
    struct Case {
        kv::Value switchValue;  // none: the key is missing
        std::string pin, cvv;
        std::string alertKey;  // "" when accepted
    };
    // The cases show the order of the checks. The PIN's presence comes first, then CVV2's
    // presence, then the PIN's length, then CVV2's length: "12" with no CVV2 gets the CVV2 alert,
    // not the PIN-length one. With the switch false, only the PIN's two checks remain.
    const std::vector<Case> cases = {
        {{}, "", "", "Dlg.Msg.DV.PIN"},
        {{}, "12", "", "Dlg.Msg.DV.CVV"},  // an empty CVV2 before a short PIN
        {{}, "123", "567", "Dlg.Msg.DV.PIN.VLV"},
        {{}, "1234", "56", "Dlg.Msg.DV.CVV.VLV"},
        {{}, "1234", "56789", "Dlg.Msg.DV.CVV.VLV"},  // five digits go in, and are refused
        {{}, "1234", "567", ""},
        {kv::Value(true), "1234567890", "5678", ""},
        {kv::Value(false), "", "", "Dlg.Msg.DV.PIN"},
        {kv::Value(false), "123", "", "Dlg.Msg.DV.PIN.VLV"},
        {kv::Value(false), "4321", "", ""},
    };
    for (const auto& c : cases) {
        // Names the PIN, the CVV2 and the switch value, so a failing case can be told apart among
        // the ten.
        SCOPED_TRACE(c.pin + "/" + c.cvv + " switch " + c.switchValue.toString());
        open(c.switchValue);
        // A missing key counts as on: isNone() makes withCvv true, and the dialog's own static
        // check must agree.
        const bool withCvv = c.switchValue.isNone() || c.switchValue.asBool();
        EXPECT_EQ(DGCardSecurityViewController::isGetCvvAndExpDateAvail(), withCvv);
        EXPECT_EQ(page->txtCVV->isHidden(), !withCvv);
        EXPECT_EQ(page->pcvEXD->isHidden(), !withCvv);
        EXPECT_EQ(page->lblEXD->isHidden(), !withCvv);
        typeInto(page->txtPIN, c.pin);
        // With the switch off the CVV2 field is hidden and is not typed into, so it stays empty.
        if (withCvv) typeInto(page->txtCVV, c.cvv);
        done();
        if (c.alertKey.empty()) {
            EXPECT_EQ(takeAlert(), "");
            EXPECT_EQ(closedCalls, 1);
            EXPECT_TRUE(closedOnTop) << "the closure runs once the dialog has gone";
            EXPECT_EQ(card->PIN(), c.pin) << "ASCII digits, whatever the interface shows";
            // With the switch off, the card gets "0000" for CVV2, and just below also for expiry.
            EXPECT_EQ(card->CVV(), withCvv ? c.cvv : "0000");
            if (!withCvv) {
                EXPECT_EQ(card->ExpiresAt(), "0000");
            }
            EXPECT_NE(onTop(), dialog);
        } else {
            // On a refused case the alert shows the localized text of the key, no closure has run
            // and the card's PIN is still empty. Back then closes the dialog, so the next open()
            // starts again from the root.
            EXPECT_EQ(takeAlert(), text(c.alertKey));
            EXPECT_EQ(closedCalls, 0);
            EXPECT_EQ(card->PIN(), "");
            EXPECT_EQ(onTop(), dialog) << "the dialog stays open";
            dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
            driver.settle();
        }
        // The fixture outlives each case, so the counter is cleared before the next open().
        closedCalls = 0;
    }
}

TEST_P(CardSecurityDialog, FieldsAreSecretDigitsOfLimitedLength) {
    open({});
    for (auto& gadget : {page->txtPIN, page->txtCVV}) {
        EXPECT_TRUE(gadget->TextCoeur()->isSecureTextEntry());
        EXPECT_EQ(gadget->TextCoeur()->keyboardType(), kv::ui::KeyboardType::NumberPad);
    }
    // Letters, punctuation and spaces are dropped, and the field stops at ten digits. The digits
    // here are 123456789012, and the first ten, 1234567890, are kept.
    typeInto(page->txtPIN, "12a:3 4,#56789012");
    EXPECT_EQ(page->txtPIN->Value(), "1234567890") << "digits only, at most 10";
    // The same three digits written in Persian form. They are taken, as ASCII, only under the
    // Persian interface.
    typeInto(page->txtCVV, "\u06F5\u06F6\u06F7");
    if (persian) {
        EXPECT_EQ(page->txtCVV->Value(), "567") << "Persian digits from the keyboard reach the card as ASCII";
    } else {
        EXPECT_EQ(page->txtCVV->Value(), "") << "an English interface takes ASCII digits only";
        // ASCII digits are typed under English, so the CVV2 field holds three digits in the
        // screenshot in both languages.
        typeInto(page->txtCVV, "567");
    }
    shoot("card-security-with-cvv");
}

TEST_P(CardSecurityDialog, ExpiryComesFromTheWheels) {
    open({});
    const auto today = DateExtender::persianDateComponent(DateExtender::now());
    char expected[8];
    // Two-digit year, then two-digit month: year 1403 and month 2 give "03" and "02", so "0302".
    std::snprintf(expected, sizeof expected, "%02d%02d", today.year % 100, today.month);
    EXPECT_EQ(page->ExpiresAt(), expected) << "untouched wheels give this month";
    // The year wheel counts down from 1454, so this year sits at row 1454 - year. Months start at
    // row 0.
    EXPECT_EQ(page->pcvEXD->selectedRowInComponent(0), 1454 - today.year);
    EXPECT_EQ(page->pcvEXD->selectedRowInComponent(1), today.month - 1);
    shoot("card-security");
    // Row 0 is year 1454 and month row 11 is month 12, which together give "5412".
    ASSERT_TRUE(driver.spin(page->pcvEXD, 0, 0));
    ASSERT_TRUE(driver.spin(page->pcvEXD, 1, 11));
    EXPECT_EQ(page->ExpiresAt(), "5412");
    // Setting the wheels in code: 1393 and month 5 give "9305", and Done hands that text on to the
    // card.
    page->setExpiresAtWithYear(1393, 5);
    EXPECT_EQ(page->ExpiresAt(), "9305");
    typeInto(page->txtPIN, "1234");
    typeInto(page->txtCVV, "567");
    done();
    EXPECT_EQ(card->ExpiresAt(), "9305");
}

// Back after typing keeps the PIN set before the dialog opened and the card's empty CVV2. No
// closure runs, and the root is on top again.
TEST_P(CardSecurityDialog, BackLeavesTheCardAlone) {
    open({});
    card->setPIN("9999");
    typeInto(page->txtPIN, "1234");
    typeInto(page->txtCVV, "567");
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemBack);
    driver.settle();
    EXPECT_EQ(closedCalls, 0);
    EXPECT_EQ(card->PIN(), "9999");
    EXPECT_EQ(card->CVV(), "");
    EXPECT_EQ(onTop(), root);
}

TEST_P(CardSecurityDialog, WithoutCvvOnlyThePinShows) {
    open(kv::Value(false));
    // Of the dialog's inputs only the PIN field is on screen: no CVV2 field,
    // no expiry wheels and no caption over them.
    const auto fields = onScreen<kv::ui::TextField>();
    // Exactly one text field is visible, and it is the PIN gadget's inner field.
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0], page->txtPIN->TextCoeur());
    EXPECT_TRUE(onScreen<kv::ui::PickerView>().empty());
    EXPECT_FALSE(page->lblEXD->isVisibleInTree());
    // No view in the dialog shows the caption's text, so the caption is not drawn anywhere else
    // either.
    EXPECT_EQ(kv::ui::TestDriver(dialog->view()).viewWithText(page->lblEXD->text()), nullptr);
    // The one field takes the PIN.
    ASSERT_TRUE(driver.tap(fields[0]));
    driver.type(fields[0], "1234");
    driver.resignFocus();
    EXPECT_EQ(page->txtPIN->Value(), "1234");
    shoot("card-security-pin-only");
    // The typed PIN must not show up in the captured log.
    EXPECT_FALSE(log_.contains("1234"));
}

INSTANTIATE_TEST_SUITE_P(Languages, CardSecurityDialog, ::testing::Values("fa", "en"));

}  // namespace
