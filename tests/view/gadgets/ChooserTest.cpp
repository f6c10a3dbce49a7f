// The modal chooser's roads (pick, Done with validators, cancel, list-only
// without Done, ASCII digits out) and the gadget gallery's pictures with the
// combo-box chooser presented over it.
#include <gtest/gtest.h>

#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "plavet/UI/GTDigitText.h"
#include "plavet/Validation/ZNEmptyValueValidator.h"
#include "plavet/Validation/ZNRegExValidator.h"
#include "src/Core/ObjectModel/OMCurrency.h"
#include "src/Core/ObjectModel/OMDeposit.h"
#include "src/Core/Utilitys/DateExtender.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWListViewController.h"
#include "tests/view/gadgets/GadgetGallery.h"

namespace gadgettest {
namespace {

// The demo customer's deposits as their chooser items (titled with the number).
VWListViewController::Items deposits() {
    // Three deposits in a fixed order, so index 1 is always the second number, "0201-4455667-2".
    VWListViewController::Items items;
    for (const char* number : {"0201-4455667-1", "0201-4455667-2", "0201-8800112-1"}) {
        auto deposit = std::make_shared<OMDeposit>();
        deposit->setNumber(number);
        items.push_back(deposit->titleValue());
    }
    return items;
}

// Runs once for each language through the parameterised instantiation; nav, driver, screen and
// persian are members of the gallery fixture.
class ChooserTest : public GalleryTest {
protected:
    // Presents the chooser over the gallery and records its closures.
    void present(const std::shared_ptr<VWListViewController>& chooser) {
        this->chooser = chooser;
        // Records the item and whether the chooser was still presented when the closure ran; a
        // false value shows that it closed before handing the item back.
        chooser->setOnItemSelected([this](const CETitleValuePtr& item) {
            selected.push_back(item);
            stillPresented = nav->presentedViewController() != nullptr;
        });
        chooser->setOnItemInserted([this](const std::string& text) {
            inserted.push_back(text);
            stillPresented = nav->presentedViewController() != nullptr;
        });
        // An ASSERT failure here returns only from this helper, and the calling test carries on;
        // settle lets the presentation finish before the check.
        nav->presentModalViewController(chooser, true);
        driver.settle();
        ASSERT_EQ(nav->presentedViewController(), chooser);
    }
    // True once nothing is presented over the navigation controller.
    bool closed() const { return nav->presentedViewController() == nullptr; }

    std::shared_ptr<VWListViewController> chooser;
    std::vector<CETitleValuePtr> selected;
    std::vector<std::string> inserted;
    // Starts true, so a test that expects false also fails if neither closure ever ran.
    bool stillPresented = true;
};

TEST_P(ChooserTest, ListOnlyPickClosesFirstThenHandsTheItemBack) {
    present(VWListViewController::initAsListOnlyWithDataSourceAndViewName(deposits(), "Title"));
    // View type 0 is the list-only form: it has no Done button and no text field.
    EXPECT_EQ(chooser->ViewType(), 0);
    EXPECT_TRUE(chooser->HeaderItemB()->isHidden());
    EXPECT_EQ(chooser->txtItem(), nullptr);
    EXPECT_EQ(chooser->ViewName()->text(), "Title");
    // Row 1 of section 0 is the second deposit.
    ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(1, 0)));
    driver.settle();
    EXPECT_TRUE(closed());
    ASSERT_EQ(selected.size(), 1u);
    // The closure receives the very object held in DataSource(), not a copy with the same title.
    EXPECT_EQ(selected[0], chooser->DataSource()[1]);
    EXPECT_EQ(chooser->SelectedItem(), chooser->DataSource()[1]);
    EXPECT_FALSE(stillPresented);
    EXPECT_TRUE(inserted.empty());
}

TEST_P(ChooserTest, RowsShowPersianDigitsRightAlignedInPersianOnly) {
    present(VWListViewController::initAsListOnlyWithDataSourceAndArgs(deposits(), {{"ViewName", kv::Value("T")}}));
    auto cell = chooser->TableView()->cellForRowAtIndexPath(kv::ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    const std::string text = cell->textLabel()->text();
    EXPECT_EQ(GTDigitText::toAscii(text), "0201-4455667-1");
    // The number is shown in Persian digits only in Persian; toAscii turns the text back into the
    // plain number in both languages.
    EXPECT_EQ(hasAsciiDigit(text), !persian);
    // The reading side of the window the list is in.
    EXPECT_EQ(cell->textLabel()->textAlignment(), kv::ui::TextAlignment::Natural);
}

// HeaderItemA acts as cancel: it closes the chooser, calls neither closure and leaves no item
// selected.
TEST_P(ChooserTest, CancelClosesWithoutAnyClosure) {
    present(VWListViewController::initAsComboBoxWithDataSourceAndViewName(deposits(), "T"));
    ASSERT_TRUE(driver.tap(chooser->HeaderItemA()));
    driver.settle();
    EXPECT_TRUE(closed());
    EXPECT_TRUE(selected.empty());
    EXPECT_TRUE(inserted.empty());
    EXPECT_EQ(chooser->SelectedItem(), nullptr);
}

// The combo-box form shows Done, titled in the interface language, and the text field takes its
// placeholder from the "TextHint" argument.
TEST_P(ChooserTest, DoneWithoutValidatorsHandsOverTheTypedTextEvenEmpty) {
    present(VWListViewController::initAsComboBoxWithDataSourceAndArgs(
        deposits(), {{"ViewName", kv::Value("T")}, {"TextHint", kv::Value("hint")}}));
    EXPECT_FALSE(chooser->HeaderItemB()->isHidden());
    EXPECT_EQ(chooser->HeaderItemB()->titleForState(kv::ui::ControlStateNormal), persian ? "تأیید" : "Done");
    EXPECT_EQ(chooser->txtItem()->TextCoeur()->placeholder(), "hint");
    EXPECT_EQ(chooser->txtItem()->TextCoeur()->keyboardType(), kv::ui::KeyboardType::NumbersAndPunctuation);
    ASSERT_TRUE(driver.tap(chooser->HeaderItemB()));
    driver.settle();
    EXPECT_TRUE(closed());
    // With no validators, Done hands over even an empty field, as a single empty string.
    EXPECT_EQ(inserted, std::vector<std::string>{""});
    EXPECT_FALSE(stillPresented);
}

TEST_P(ChooserTest, TypedDigitsShowInTheLanguageAndLeaveInAscii) {
    present(VWListViewController::initAsComboBoxWithDataSourceAndViewName(deposits(), "T"));
    // The field keeps only the digits and the hyphen, so "0201-77" is left.
    driver.type(chooser->txtItem()->TextCoeur(), "0201 #:,-77");  // separators are refused
    // A Persian eight and an Arabic-Indic eight both become "8", which gives the "88" in the
    // expected result.
    driver.type(chooser->txtItem()->TextCoeur(), "۸٨");
    EXPECT_EQ(hasAsciiDigit(chooser->txtItem()->TextCoeur()->text()), !persian);
    ASSERT_TRUE(driver.tap(chooser->HeaderItemB()));
    driver.settle();
    EXPECT_EQ(inserted, std::vector<std::string>{"0201-7788"});
}

TEST_P(ChooserTest, FirstFailingEnabledValidatorAlertsAndKeepsTheChooserOpen) {
    present(VWListViewController::initAsComboBoxWithDataSourceAndViewName(deposits(), "T"));
    auto empty = std::make_shared<ZNEmptyValueValidator>(chooser->txtItem(), std::string("empty"));
    auto pattern = std::make_shared<ZNRegExValidator>(chooser->txtItem(), std::string("pattern"));
    pattern->setPattern("^\\d{4}-\\d{7}-\\d$");
    chooser->includeValidator(empty);
    chooser->includeValidator(pattern);
    // Including the same validator again does not add it twice, hence the count of 2.
    chooser->includeValidator(empty);
    EXPECT_EQ(chooser->Validators().size(), 2u);
    // The field is empty, so the empty check is the first to fail, and the chooser stays open.
    ASSERT_TRUE(driver.tap(chooser->HeaderItemB()));
    ASSERT_TRUE(kv::ui::TestDriver::topAlert());
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->message(), "empty");
    ASSERT_TRUE(driver.tapPanelButton(0));
    driver.settle();
    // Dismissing the alert gives focus back to the failing validator's text field.
    EXPECT_TRUE(chooser->txtItem()->TextCoeur()->isFirstResponder());
    EXPECT_FALSE(closed());
    // "12" passes the empty check (now disabled anyway) but not the deposit-number pattern.
    empty->setEnabled(false);
    driver.type(chooser->txtItem()->TextCoeur(), "12");
    ASSERT_TRUE(driver.tap(chooser->HeaderItemB()));
    ASSERT_TRUE(kv::ui::TestDriver::topAlert());
    EXPECT_EQ(kv::ui::TestDriver::topAlert()->message(), "pattern");
    ASSERT_TRUE(driver.tapPanelButton(0));
    driver.settle();
    // The second exclusion does nothing; the only validator left is the disabled empty check, so
    // Done closes the chooser and hands over "12".
    chooser->excludeValidator(pattern);
    chooser->excludeValidator(pattern);
    EXPECT_EQ(chooser->Validators().size(), 1u);
    ASSERT_TRUE(driver.tap(chooser->HeaderItemB()));
    driver.settle();
    EXPECT_TRUE(closed());
    EXPECT_EQ(inserted, std::vector<std::string>{"12"});
}

TEST_P(ChooserTest, LayoutFollowsTheScreenHeight) {
    // View type 0 selects the list-only layout, and any other type (1 or 7 here) selects the combo
    // box; on the 568-point-tall screen the "R" variants are chosen, and on a 480-point screen the
    // plain ones.
    EXPECT_EQ(VWListViewController::getNibNameWithViewType(0), "VWLVListOnlyControllerR");
    EXPECT_EQ(VWListViewController::getNibNameWithViewType(1), "VWLVComboBoxControllerR");
    EXPECT_EQ(VWListViewController::getNibNameWithViewType(7), "VWLVComboBoxControllerR");
    kv::ui::Screen::Current().setMetrics(2.0, {320, 480});
    EXPECT_EQ(VWListViewController::getNibNameWithViewType(0), "VWLVListOnlyController");
    EXPECT_EQ(VWListViewController::getNibNameWithViewType(1), "VWLVComboBoxController");
}

// The gallery as a customer sees it, then the combo-box chooser over it.
TEST_P(ChooserTest, GalleryPictures) {
    // The amount field shows this currency.
    auto irr = std::make_shared<OMCurrency>();
    irr->setCode("IRR");
    irr->setName("IRR");
    irr->setDescription("ریال");
    screen->amount->setCurrency(irr);
    screen->amount->setHint(galleryText("Gallery.Amount", persian));
    driver.type(screen->amount->TextField(), "1234567");
    screen->iban->setIBAN("IR880990102680020817909002");
    auto items = deposits();
    // The chooser's value is the item's number, as the next check confirms.
    screen->chooser->setCoeur(items[0]);
    EXPECT_EQ(screen->chooser->Value(), "0201-4455667-1");
    screen->date->setPersianizeDigits(persian);
    auto lastDayOfLeapYear = DateExtender::dateFromPersianDateComponent(1403, 12, 30);
    // Marks the date as date-only before it is shown.
    lastDayOfLeapYear.setOnlyDate(kv::Date::OnlyDateMark);
    screen->date->setDate(lastDayOfLeapYear);
    screen->checkA->setChecked(true);
    screen->button->setIcon("ico-transfer.png");
    // Typing the first letter leaves two suggestions: the first two cities share it, and the third
    // does not.
    if (persian) screen->city->setCollectionSet({"تهران", "تبریز", "شیراز"});
    else screen->city->setCollectionSet({"Tehran", "Tabriz", "Shiraz"});
    driver.type(screen->city, persian ? "ت" : "T");
    driver.settle();
    ASSERT_EQ(screen->city->SuggestionSet().size(), 2u);
    // Focus is given up and the screen settled before the first picture is taken.
    ASSERT_TRUE(driver.resignFocus());
    driver.settle();
    shoot("gadget-gallery");

    present(VWListViewController::initAsComboBoxWithDataSourceAndArgs(
        items, {{"ViewName", kv::Value(galleryText("Gallery.Choose", persian))},
                {"TextHint", kv::Value(galleryText("Gallery.Hint", persian))}}));
    // Direction and alignment are set on the chooser explicitly, following the language, before
    // the second picture.
    chooser->view()->setTextDirection(persian ? kv::ui::TextDirection::RightToLeft
                                              : kv::ui::TextDirection::LeftToRight);
    chooser->txtItem()->TextCoeur()->setTextAlignment(persian ? kv::ui::TextAlignment::Right
                                                              : kv::ui::TextAlignment::Left);
    shoot("gadget-chooser");
}

// Each test runs once in Persian and once in English.
INSTANTIATE_TEST_SUITE_P(Languages, ChooserTest, ::testing::Values("fa", "en"));

}  // namespace
}  // namespace gadgettest
