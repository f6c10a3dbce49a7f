// The chooser, date, check-box and button gadgets, the in-house button, and
// the auto-complete field.
#include <gtest/gtest.h>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "plavet/UI/GTDigitText.h"
#include "plavet/UX/UXButton.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNValidatorList.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "tests/view/gadgets/GadgetGallery.h"

namespace gadgettest {

// The gallery layout names its page by this class (one registration for the
// gadget tests).
KV_UI_REGISTER_CLASS(GalleryPage);

namespace {

// Runs once per language. Senders matches the type of GalleryPage::taps.
class TapGadgetTest : public GalleryTest {
protected:
    using Senders = std::vector<kv::ObjectPtr>;
};

// The bundle name of an image, without ".png".
std::string imageName(const kv::ui::ImagePtr& image) {
    // A null image gives an empty name.
    if (!image) return {};
    const std::string name = image->name();
    // Only a name longer than ".png" loses the suffix, so a bare ".png" is returned unchanged.
    return name.size() > 4 && name.ends_with(".png") ? name.substr(0, name.size() - 4) : name;
}

// An empty chooser fails the list check, which shows an alert with the validator's message.
// Tapping the alert's first button and running to idle dismisses it before the chooser gets a
// value. The check then passes.
TEST_P(TapGadgetTest, ChooserWithoutAnItemFailsAnEmptyValueCheckAndShowsItsMessage) {
    auto chooser = screen->chooser;
    EXPECT_EQ(chooser->Value(), std::nullopt);
    auto check = std::make_shared<ZNEmptyValueValidator>(chooser, std::string("pick one"));
    EXPECT_FALSE(ZNValidatorList::validate({check}));
    ASSERT_TRUE(kv::ui::TestDriver::topAlert());
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->message(), "pick one");
    ASSERT_TRUE(driver.tapPanelButton(0));
    driver.runUntilIdle();
    chooser->setCoeur(CETitleValue::initWithTitle("x", kv::Value(std::string("0201-4455667-1"))));
    EXPECT_EQ(chooser->Value(), "0201-4455667-1");
    EXPECT_TRUE(ZNValidatorList::validate({check}));
    chooser->setHidden(true);  // a hidden chooser is still checked
    EXPECT_TRUE(chooser->isValidatable());
}

// The shown title uses the language's digit shape but converts back to the given ASCII title. In
// Persian the title turns bold; in English it keeps whatever boldness it had before. A tap on the
// chooser's button records the chooser, not the button, as sender.
TEST_P(TapGadgetTest, ChooserShowsThePickedTitleInPersianDigitsAndBoldInPersianOnly) {
    auto chooser = screen->chooser;
    const auto fontBefore = chooser->lblTitle()->font();
    chooser->setCoeur(CETitleValue::initWithTitle("Saving 0201-4455667-1", kv::Value(std::string("0201-4455667-1"))));
    EXPECT_EQ(GTDigitText::toAscii(chooser->Title()), "Saving 0201-4455667-1");
    EXPECT_EQ(hasAsciiDigit(chooser->Title()), !persian);
    EXPECT_EQ(chooser->lblTitle()->font().bold, persian || fontBefore.bold);
    ASSERT_TRUE(driver.tap(chooser->btnButton()));
    EXPECT_EQ(screen->page->taps, Senders{chooser});
    EXPECT_EQ(imageName(chooser->btnButton()->backgroundImageForState(kv::ui::ControlStateNormal)), "button-c");
}

// The formatted form is year, month and day as 4+2+2 ASCII digits, whatever digits the title
// shows. Even with Persian digits switched on, the English title keeps ASCII digits.
TEST_P(TapGadgetTest, DatePickerShowsSolarHijriAndGivesAsciiAndTheCommandForm) {
    auto date = screen->date;
    EXPECT_EQ(date->Value(), std::nullopt);
    EXPECT_EQ(date->FormattedPickedDate(), std::nullopt);
    date->setPersianizeDigits(true);
    struct Case {
        int year, month, day;
        const char* formatted;
    };
    // 1403 is a leap year: its twelfth month has a thirtieth day.
    for (const Case& c : {Case{1403, 1, 1, "14030101"}, Case{1403, 12, 30, "14031230"}, Case{1402, 12, 29, "14021229"},
                          Case{1355, 7, 9, "13550709"}}) {
        SCOPED_TRACE(c.formatted);
        const auto picked = DateExtender::dateFromPersianDateComponent(c.year, c.month, c.day);
        date->setDate(picked);
        EXPECT_EQ(date->FormattedPickedDate(), c.formatted);
        EXPECT_EQ(date->Value(), DateExtender::asString(picked));
        EXPECT_EQ(hasAsciiDigit(date->ItemTitle()->text()), !persian);
        EXPECT_TRUE(date->ItemTitle()->font().bold);
    }
    EXPECT_EQ(DateExtender::numberDaysInMonth(12, 1403), 30);
    ASSERT_TRUE(driver.tap(date->Clickable()));
    // A tap on a disabled picker is not recorded, so taps holds the date only once.
    date->setEnabled(false);
    driver.tap(date->Clickable());
    EXPECT_EQ(screen->page->taps, Senders{date});
    date->setText("pick");
    EXPECT_EQ(date->ItemTitle()->text(), "pick");
}

// setChecked changes the state and the image without calling the closure. Each tap on the inner
// button toggles the state and then calls the closure. Two taps from checked therefore report
// false and then true.
TEST_P(TapGadgetTest, CheckBoxTicksFromCodeSilentlyAndFromTapsWithItsClosure) {
    auto box = screen->checkA;
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(imageName(box->Inner()->imgImage()->image()), "ico-checkno");
    std::vector<bool> heard;
    box->setOnCheckedChanged([&](const std::shared_ptr<GTCheckBox>& sender) { heard.push_back(sender->Checked()); });
    box->setChecked(true);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(imageName(box->Inner()->imgImage()->image()), "ico-checked");
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(driver.tap(box->Inner()->btnCheck()));
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(imageName(box->Inner()->imgImage()->image()), "ico-checkno");
    ASSERT_TRUE(driver.tap(box->Inner()->btnCheck()));
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_EQ(box->Text(), galleryText("Gallery.Remember", persian));
}

// Gadgets laid out narrower than their own layouts keep their insides within
// themselves: the date gadget's button and background take its width; a
// check box keeps its tick and label inside, the tick on the reading side
// (left in English, right in Persian).
TEST_P(TapGadgetTest, NarrowGadgetsKeepTheirInsidesWithinThemselves) {
    // The gallery lays the date gadget out 280 wide. The check on the title's right edge requires
    // a right margin at least as wide as its left margin.
    auto date = screen->date;
    ASSERT_EQ(date->bounds().width(), 280);
    EXPECT_EQ(date->Clickable()->frame(), date->bounds());
    EXPECT_EQ(date->BackImage()->frame(), date->bounds());
    EXPECT_LE(date->ItemTitle()->frame().maxX(), 280 - date->ItemTitle()->frame().minX());
    for (const auto& box : {screen->checkA, screen->checkB}) {
        const double width = box->bounds().width();
        const auto tick = box->Inner()->imgImage()->frame();
        const auto label = box->Inner()->lblLabel()->frame();
        EXPECT_EQ(box->Inner()->frame().width(), width);
        EXPECT_GE(std::min(tick.minX(), label.minX()), 0);
        EXPECT_LE(std::max(tick.maxX(), label.maxX()), width);
        // The tick sits 3 from the reading edge: the right edge in Persian, the left in English.
        // The label is always on the tick's inner side.
        if (persian) {
            EXPECT_EQ(width - tick.maxX(), 3) << width;
            EXPECT_LT(label.maxX(), tick.minX());
        } else {
            EXPECT_EQ(tick.minX(), 3) << width;
            EXPECT_GT(label.minX(), tick.maxX());
        }
    }
}

// setIcon sets the image view's picture, yet Icon() still reads empty. The disabled tap and the
// tap after removeAllTargets both leave taps at the one enabled, connected tap.
TEST_P(TapGadgetTest, ButtonSendsItsActionOnlyWhenConnectedAndEnabled) {
    auto button = screen->button;
    button->setIcon("ico-transfer.png");
    EXPECT_EQ(button->Icon(), std::nullopt);
    EXPECT_EQ(imageName(button->imgButton()->image()), "ico-transfer");
    ASSERT_TRUE(driver.tap(button->btnButton()));
    button->setEnabled(false);
    EXPECT_FALSE(button->enabled());
    driver.tap(button->btnButton());
    EXPECT_EQ(screen->page->taps, Senders{button});
    button->setEnabled(true);
    button->removeAllTargets();
    EXPECT_TRUE(driver.tap(button->btnButton()));  // no action: nothing happens
    EXPECT_EQ(screen->page->taps, Senders{button});
}

// A layout's action line on a gadget reaches its target with the gadget as
// sender (each gadget its own, however many share the action); an action
// line on an object that cannot send actions fails the layout.
TEST_P(TapGadgetTest, ActionLinesReachTheirTargetWithTheGadgetAsSender) {
    // The chooser appears twice in taps because each tap is recorded, including repeats from the
    // same gadget.
    ASSERT_TRUE(driver.tap(screen->button->btnButton()));
    ASSERT_TRUE(driver.tap(screen->chooser->btnButton()));
    ASSERT_TRUE(driver.tap(screen->date->Clickable()));
    ASSERT_TRUE(driver.tap(screen->chooser->btnButton()));
    EXPECT_EQ(screen->page->taps, (Senders{screen->button, screen->chooser, screen->date, screen->chooser}));

    const struct {
        const char* gadget;
        const char* error;
    } refused[] = {
        {"GTCheckBox", "t.layout:3: 'g' cannot send actions"},
        {"GTAmountCurrency", "t.layout:3: 'g' cannot send actions"},
        {"GTTextField", "t.layout:3: 'g' cannot send actions"},
        {"Label", "t.layout:3: 'g' cannot send actions"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.gadget);
        std::string error;
        auto layout = kv::ui::Layout::parse(
            std::string("GalleryPage root\n  ") + c.gadget + " g\naction g touchUpInside = root.gadget_Clicked:",
            "t.layout", &error);
        ASSERT_TRUE(layout) << error;
        EXPECT_EQ(layout->instantiate().error, c.error);
    }
}

// With no value, the check fails only while the button is shown and enabled. Hiding or disabling
// the button makes the check pass, and so does giving it a value.
TEST_P(TapGadgetTest, InHouseButtonIsCheckedOnlyWhileShownAndEnabled) {
    auto button = std::make_shared<UXButton>(kv::ui::Rect{0, 0, 100, 37});
    EXPECT_EQ(imageName(button->backgroundImageForState(kv::ui::ControlStateNormal)), "button-a");
    EXPECT_EQ(imageName(button->backgroundImageForState(kv::ui::ControlStateHighlighted)), "button-b");
    EXPECT_EQ(button->titleColorForState(kv::ui::ControlStateNormal), kv::ui::Color::white());
    auto check = std::make_shared<ZNEmptyValueValidator>(button, std::string("m"));
    EXPECT_FALSE(check->validate());  // no value yet
    button->setHidden(true);
    EXPECT_FALSE(button->isValidatable());
    EXPECT_TRUE(check->validate());
    button->setHidden(false);
    button->setEnabled(false);
    EXPECT_TRUE(check->validate());
    button->setEnabled(true);
    button->setValue("picked");
    EXPECT_TRUE(check->validate());
}

// Suggestions are the collection's entries that start with exactly the typed text, case counted,
// in the collection's own order. "T" matches three entries, "Te" two, and "t" none. The suggestion
// panel sits just below the 31-high field across its full 300 width. The list is inset 1 on each
// side.
TEST_P(TapGadgetTest, AutoCompleteSuggestsByExactPrefixAndTakesAPick) {
    auto city = screen->city;
    city->setCollectionSet({"Tehran", "Tabriz", "Shiraz", "Te"});
    ASSERT_TRUE(city->SuggestionView()->isHidden());
    EXPECT_EQ(city->SuggestionView()->frame(), (kv::ui::Rect{0, 31, 300, 120}));
    EXPECT_EQ(city->SuggestionList()->frame(), (kv::ui::Rect{1, 1, 298, 118}));
    struct Case {
        const char* typed;
        std::vector<std::string> suggested;
    };
    for (const auto& c : {Case{"T", {"Tehran", "Tabriz", "Te"}}, Case{"Te", {"Tehran", "Te"}}, Case{"t", {}},
                          Case{"Tehran", {"Tehran"}}}) {
        SCOPED_TRACE(c.typed);
        driver.clear(city);
        driver.type(city, c.typed);
        EXPECT_EQ(city->SuggestionSet(), c.suggested);
        EXPECT_FALSE(city->SuggestionView()->isHidden());
        EXPECT_EQ(city->SuggestionList()->numberOfRowsInSection(0), static_cast<int>(c.suggested.size()));
    }
    // After a full delete the suggestions are empty, yet the panel stays shown.
    driver.deleteBackward(city, 10);
    EXPECT_TRUE(city->SuggestionSet().empty());
    EXPECT_FALSE(city->SuggestionView()->isHidden());
    driver.type(city, "Ta");
    // Row 0 for "Ta" is Tabriz. Picking it fills the field and hides the panel. Typing "x" after
    // it reopens the panel with no matches and a zero-sized list.
    ASSERT_TRUE(driver.tapRow(city->SuggestionList(), kv::ui::IndexPath::forRow(0, 0)));
    EXPECT_EQ(city->text(), "Tabriz");
    EXPECT_TRUE(city->SuggestionView()->isHidden());
    driver.type(city, "x");
    EXPECT_FALSE(city->SuggestionView()->isHidden());
    EXPECT_EQ(city->SuggestionListSize(), (kv::ui::Size{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Languages, TapGadgetTest, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace gadgettest
