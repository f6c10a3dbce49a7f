// The amount, IBAN and digit-grouper gadgets: grouping as the customer
// types in both languages, digits of any shape handed on in ASCII, the
// fraction rule of non-IRR amounts, and the fields' limits.
#include <gtest/gtest.h>

#include "platform/render/Drawing.h"
#include "platform/render/Renderer.h"
#include "plavet/UI/GTDigitText.h"
#include "plavet/Validation/ZNIbanValidator.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/View/Gadgets/GTDigitGrouper.h"
#include "tests/platform/render/Pixels.h"
#include "tests/view/gadgets/GadgetGallery.h"

namespace gadgettest {
namespace {

// Builds a currency with the given code, name and description. Tests often pass the code for all
// three, so only the code tells the currencies apart.
std::shared_ptr<OMCurrency> currency(const std::string& code, const std::string& name, const std::string& description) {
    auto c = std::make_shared<OMCurrency>();
    c->setCode(code);
    c->setName(name);
    c->setDescription(description);
    return c;
}

// Runs once per language through the instantiation at the end of the file.
class NumberGadgetTest : public GalleryTest {};

struct AmountCase {
    const char* typed;
    const char* code;
    const char* shown;   // in ASCII digits
    const char* amount;  // what Amount reads
};

// Each row types into a cleared field, then checks three things. The shown text must equal the
// expected text after conversion to ASCII. Value must return the exact displayed text. Amount must
// equal the parsed number. For example, "0012" loses its leading zeros to show "12". In "12a3" the
// letter is dropped. A 16th IRR digit is refused, leaving 15 digits in five groups. "12.50" shows
// as typed but reads back as 12.5.
TEST_P(NumberGadgetTest, AmountRegroupsEachKeyAndReadsBackWhatItShows) {
    const AmountCase cases[] = {
        {"1234567", "IRR", "1,234,567", "1234567"},
        {"0012", "IRR", "12", "12"},
        {"12.5", "IRR", "125", "125"},  // the number pad gives no "."
        {"12a3", "IRR", "123", "123"},
        {"۱۲۳۴۵", "IRR", "12,345", "12345"},
        {"١٢٣٤٥", "IRR", "12,345", "12345"},
        {"999999999999999", "IRR", "999,999,999,999,999", "999999999999999"},
        {"9999999999999999", "IRR", "999,999,999,999,999", "999999999999999"},  // a 16th digit: too long
        {"1234.5", "USD", "1,234.5", "1234.5"},
        {"12.", "USD", "12.", "12"},
        {"12.50", "USD", "12.50", "12.5"},
        {"12.05", "USD", "12.05", "12.05"},
        {".5", "USD", "0.5", "0.5"},
        {"1.2345", "USD", "1.234", "1.234"},  // a fourth fraction digit is refused
        {"1.2.3", "USD", "1.23", "1.23"},     // a second "." is refused
        {"۱۲.۵", "USD", "12.5", "12.5"},
    };
    // One gadget serves every case, so each case resets the currency and clears the field before
    // typing.
    auto& amount = *screen->amount;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        amount.setCurrency(currency(c.code, c.code, c.code));
        amount.clear();
        driver.type(amount.TextField(), c.typed);
        const std::string shown = amount.TextField()->text();
        EXPECT_EQ(GTDigitText::toAscii(shown), c.shown);
        // In Persian the shown text must hold no ASCII digit at all, even when Persian or
        // Arabic-Indic digits were typed.
        EXPECT_EQ(hasAsciiDigit(shown), !persian) << shown;
        EXPECT_EQ(amount.Value(), shown);
        // The expected amount string is always a valid decimal, so the parse result is
        // dereferenced without a check.
        EXPECT_EQ(amount.Amount(), *kv::Decimal::parse(c.amount));
    }
}

// The text is bold while it holds digits and regular once empty. An empty field reads back as a
// default Decimal. Both refused pastes leave the text at "123". Three deletes then empty it.
TEST_P(NumberGadgetTest, AmountDeletesRegroupAndPastesMustMatchThePattern) {
    auto& amount = *screen->amount;
    amount.setCurrency(currency("IRR", "IRR", "ریال"));
    driver.type(amount.TextField(), "1234");
    EXPECT_EQ(GTDigitText::toAscii(amount.TextField()->text()), "1,234");
    EXPECT_TRUE(amount.TextField()->font().bold);
    driver.deleteBackward(amount.TextField());
    EXPECT_EQ(GTDigitText::toAscii(amount.TextField()->text()), "123");
    EXPECT_FALSE(driver.paste(amount.TextField(), "12a"));
    amount.setCurrency(currency("USD", "USD", "دلار"));
    EXPECT_FALSE(driver.paste(amount.TextField(), "1.5"));
    EXPECT_EQ(GTDigitText::toAscii(amount.TextField()->text()), "123");
    driver.deleteBackward(amount.TextField(), 3);
    EXPECT_EQ(amount.TextField()->text(), "");
    EXPECT_FALSE(amount.TextField()->font().bold);
    EXPECT_EQ(amount.Amount(), kv::Decimal());
}

// In Persian the label shows the currency's third argument, its description. In English it shows
// the code, which these calls also pass as the name. IRR gets a digits-only pad, and USD gets a
// keyboard with punctuation for the ".".
TEST_P(NumberGadgetTest, CurrencyChoosesTheLabelAndTheKeyboard) {
    auto& amount = *screen->amount;
    amount.setCurrency(currency("IRR", "IRR", "ریال"));
    EXPECT_EQ(amount.TextLabel()->text(), persian ? "ریال" : "IRR");
    EXPECT_EQ(amount.TextField()->keyboardType(), kv::ui::KeyboardType::NumberPad);
    amount.setCurrency(currency("USD", "USD", "دلار"));
    EXPECT_EQ(amount.TextLabel()->text(), persian ? "دلار" : "USD");
    EXPECT_EQ(amount.TextField()->keyboardType(), kv::ui::KeyboardType::NumbersAndPunctuation);
    // 19 characters is the length of "999,999,999,999,999".
    EXPECT_EQ(amount.TextField()->MaxTextLength(), 19u);
}

// setAmount groups the number like typed input. The static formatter rounds to three fraction
// digits: 1234.5678 becomes 1,234.568. It keeps a leading minus, turns "abc" into "0", and keeps
// only the leading digits of "12abc".
TEST_P(NumberGadgetTest, SetAmountShowsTheNumberFormatInBold) {
    auto& amount = *screen->amount;
    amount.setAmount(*kv::Decimal::parse("1500000"));
    EXPECT_EQ(GTDigitText::toAscii(amount.TextField()->text()), "1,500,000");
    EXPECT_EQ(hasAsciiDigit(amount.TextField()->text()), !persian);
    EXPECT_TRUE(amount.TextField()->font().bold);
    EXPECT_EQ(amount.Amount(), 1500000);
    const std::pair<const char*, const char*> formats[] = {
        {"1234.5678", "1,234.568"}, {"abc", "0"}, {"-1234", "-1,234"}, {"۱۲۳۴", "1,234"}, {"12abc", "12"}};
    for (const auto& [in, out] : formats)
        EXPECT_EQ(GTDigitText::toAscii(GTAmountCurrency::getNumericFormatOfString(in)), out) << in;
    amount.clear();
    EXPECT_EQ(amount.Value(), "");
}

// IBAN() always starts with "IR" and holds only ASCII digits after it. Here the first two typed
// digits come from two Unicode digit sets, yet both read back as "06". In Persian, a field that
// holds digits is left-aligned so they read left to right.
TEST_P(NumberGadgetTest, IbanTakesTwentyFourDigitsAndGivesThemAfterIR) {
    auto& iban = *screen->iban;
    EXPECT_EQ(iban.IBAN(), "IR");
    driver.type(iban.TextField(), "۰۶٠993456789012345678901");
    EXPECT_EQ(iban.IBAN(), "IR060993456789012345678901");
    EXPECT_EQ(hasAsciiDigit(iban.TextField()->text()), !persian);
    driver.type(iban.TextField(), "5");  // a 25th digit
    EXPECT_EQ(iban.IBAN(), "IR060993456789012345678901");
    if (persian) {
        EXPECT_EQ(iban.TextField()->textAlignment(), kv::ui::TextAlignment::Left);
    }
    // 30 deletes are more than the 24 digits the field can hold, so the field is surely empty
    // afterwards.
    driver.deleteBackward(iban.TextField(), 30);
    EXPECT_EQ(iban.IBAN(), "IR");
    // Empty, its placeholder sits on the reading side of the window.
    EXPECT_EQ(iban.TextField()->textAlignment(), kv::ui::TextAlignment::Natural);
}

// The refused inputs are: 23 digits after "IR", a lowercase "ir", no prefix at all, and 25 digits
// after "IR". Each one leaves IBAN() at its bare "IR".
TEST_P(NumberGadgetTest, SetIbanTakesOnlyIRAndTwentyFourCharacters) {
    auto& iban = *screen->iban;
    for (const char* refused : {"IR06099345678901234567890", "ir060993456789012345678901", "060993456789012345678901",
                                "IR0609934567890123456789012"}) {
        iban.setIBAN(refused);
        EXPECT_EQ(iban.IBAN(), "IR") << refused;
    }
    iban.setIBAN("IR060993456789012345678901");
    EXPECT_EQ(iban.IBAN(), "IR060993456789012345678901");
    EXPECT_EQ(iban.Value(), iban.TextField()->text());
    // Value is the displayed text, so in Persian it shows no ASCII digits.
    EXPECT_EQ(hasAsciiDigit(*iban.Value()), !persian);
}

// What the transfer screens check before anything is sent: the typed digits
// make, behind "IR", an IBAN whose check holds. Digits of any shape count;
// a 25th digit is not taken, so what is checked is what would be sent.
TEST_P(NumberGadgetTest, TheIbanCheckPassesOnlyTwentyFourDigitsWhoseCheckHolds) {
    // The validator is bound to the gallery's IBAN gadget with the message "m", so validate()
    // checks whatever the field currently holds. The failing rows change one thing each from the
    // passing one: a missing last digit, the check digits 47 changed to 93, or two digits swapped.
    auto& iban = *screen->iban;
    const ZNIbanValidator check(screen->iban, "m");
    const struct {
        const char* typed;
        const char* given;  // IBAN afterwards
        bool passes;
    } cases[] = {
        {"470990000000001234567890", "IR470990000000001234567890", true},
        {"۴۷۰۹۹۰۰۰۰۰۰۰۰۰۱۲۳۴۵۶۷۸۹۰", "IR470990000000001234567890", true},
        {"4709900000000012345678905", "IR470990000000001234567890", true},  // the 25th digit refused
        {"47099000000000123456789", "IR47099000000000123456789", false},
        {"930990000000001234567890", "IR930990000000001234567890", false},
        {"470990000000002134567890", "IR470990000000002134567890", false},
        {"", "IR", false},
    };
    // Each case empties the field first, so no digits carry over from the previous row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        driver.deleteBackward(iban.TextField(), 30);
        driver.type(iban.TextField(), c.typed);
        EXPECT_EQ(iban.IBAN(), c.given);
        EXPECT_EQ(check.validate(), c.passes);
        // The static check on the same string must agree with the bound validator.
        EXPECT_EQ(ZNIbanValidator::isValidIBAN(iban.IBAN()), c.passes);
    }
}

// The grouper is not in the gallery layout. Setting its frame, calling awakeFromNib and adding it
// to the page reproduce what loading a layout does. Of the 13 typed digits, 12 are kept, in four
// groups of three.
TEST_P(NumberGadgetTest, DigitGrouperGroupsTwelveDigitsAndRefusesTheThirteenth) {
    auto made = std::make_shared<GTDigitGrouper>();  // as a layout makes it
    made->setFrame({10, 450, 300, 31});
    made->awakeFromNib();
    screen->page->addSubview(made);
    auto& grouper = *made;
    driver.type(grouper.TextField(), "1234567890123");
    EXPECT_EQ(GTDigitText::toAscii(grouper.Value()), "123,456,789,012");
    EXPECT_FALSE(driver.paste(grouper.TextField(), "1.5"));
    // setValue stores the string unchanged, so "12345" stays ungrouped.
    grouper.setValue("12345");  // as it stands: no regrouping
    EXPECT_EQ(grouper.Value(), "12345");
    grouper.setLabel("x");
    EXPECT_EQ(grouper.Label(), "x");
}

// A local delegate counts begin and end events. One focus followed by one resign must give exactly
// one of each.
TEST_P(NumberGadgetTest, EditingEventsReachThePageAndReturnIsItsAnswer) {
    struct Page : kv::ui::TextFieldDelegate {
        int began = 0, ended = 0;
        void textFieldDidBeginEditing(kv::ui::TextField&) override { ++began; }
        void textFieldDidEndEditing(kv::ui::TextField&) override { ++ended; }
        bool textFieldShouldReturn(kv::ui::TextField&) override { return true; }
        KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(Page)
    };
    auto page = std::make_shared<Page>();
    screen->amount->setTextFieldEventHandler(page);
    ASSERT_TRUE(driver.focus(screen->amount->TextField()));
    ASSERT_TRUE(driver.resignFocus());
    EXPECT_EQ(page->began, 1);
    EXPECT_EQ(page->ended, 1);
    // The amount gadget passes the question to its handler, which answers true. The IBAN gadget
    // has no handler and answers false.
    EXPECT_TRUE(screen->amount->textFieldShouldReturn(*screen->amount->TextField()));
    EXPECT_FALSE(screen->iban->textFieldShouldReturn(*screen->iban->TextField()));  // no page: NO
}

// The caret stands where the next digit will appear. Digits run left to
// right in both languages, so after typing it stands just right of the last
// digit (the one Delete removes), never over the first at the field's left.
TEST_P(NumberGadgetTest, TheCaretStandsWhereTheNextDigitGoes) {
    // Pixel columns at scale 2 within the field, or -1 where nothing was found.
    struct Columns {
        int caretFrom = -1, caretTo = -1;  // the caret's columns (pixels)
        int inkFrom = -1, inkTo = -1;      // the digits' columns
    };
    // The field's columns at scale 2: the caret's colour in a tall run, the
    // digits' dark ink anywhere in the field's rows.
    const auto columnsOf = [&](const kv::ui::TextField& field) {
        const double scale = 2;
        // The whole window is rendered at scale 2. The field's bounds are then converted to window
        // coordinates, the nullptr target meaning the window.
        auto surface = kv::render::Renderer::Current().render(*window, scale);
        const auto box = field.convertRectToView(field.bounds(), nullptr);
        Columns found;
        for (int x = static_cast<int>(box.minX() * scale); x < static_cast<int>(box.maxX() * scale); ++x) {
            int caret = 0, ink = 0;
            for (int y = static_cast<int>(box.minY() * scale); y < static_cast<int>(box.maxY() * scale); ++y) {
                const auto p = rendertest::pixelAt(surface.get(), x, y);
                // A pixel within 30 of the primary colour counts as caret. Any other pixel darker
                // than 110 in all three channels counts as digit ink.
                if (rendertest::near(p, kv::render::palette::kPrimary, 30)) ++caret;
                else if (p.r < 110 && p.g < 110 && p.b < 110) ++ink;
            }
            // A column counts as caret only with at least 20 such pixels (10 points at scale 2),
            // so stray primary-coloured pixels are not mistaken for the caret.
            if (caret >= 20) {
                if (found.caretFrom < 0) found.caretFrom = x;
                found.caretTo = x;
            }
            if (ink > 0) {
                if (found.inkFrom < 0) found.inkFrom = x;
                found.inkTo = x;
            }
        }
        return found;
    };
    // For digits whose ink spans columns 40 to 200, the caret's first column must lie between 198
    // and 208. It must also lie more than 20 columns right of column 40.
    const auto expectCaretRightOfTheDigits = [&](const kv::ui::TextField& field, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(field.isEditing());
        const auto at = columnsOf(field);
        ASSERT_GE(at.caretFrom, 0) << "no caret drawn";
        ASSERT_GE(at.inkFrom, 0) << "no digits drawn";
        EXPECT_GT(at.caretFrom, at.inkFrom + 20) << "the caret stands over the first digit";
        EXPECT_GE(at.caretFrom, at.inkTo - 2) << "the caret stands inside the digits";
        EXPECT_LE(at.caretFrom, at.inkTo + 8) << "the caret stands away from the last digit";
    };
    // IRR is set so the typed "1234567" is taken whole as digits.
    screen->amount->setCurrency(currency("IRR", "IRR", "ریال"));
    const auto& amount = screen->amount->TextField();
    driver.type(amount, "1234567");
    expectCaretRightOfTheDigits(*amount, "amount typed");
    driver.deleteBackward(amount);
    expectCaretRightOfTheDigits(*amount, "amount after Delete");
    shoot("caret-amount");
    const auto& iban = screen->iban->TextField();
    driver.type(iban, "0609934567");
    expectCaretRightOfTheDigits(*iban, "IBAN typed");
    shoot("caret-iban");
}

INSTANTIATE_TEST_SUITE_P(Languages, NumberGadgetTest, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace gadgettest
