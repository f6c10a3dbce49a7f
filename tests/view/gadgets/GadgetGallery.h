/*
 * Builds the gallery screen that the gadget tests drive. GalleryTest::SetUp sets the language,
 * makes a GalleryController, roots it in a navigation controller with its bar hidden, and runs the
 * loop until idle. The controller's loadView then loads the GadgetGallery layout, takes its first
 * object as the page and the named gadgets into public pointers, and turns the page and its labels
 * to the reading side. It also swaps the labels' and gadgets' texts for kGalleryTexts entries.
 * Taps that the layout wires to gadget_Clicked: collect in GalleryPage::taps, which the tests
 * compare against those gadget pointers.
 */
#pragma once

// The gadget gallery screen of the gadget tests: every input gadget on one
// page (tests/view/layouts/GadgetGallery.layout), its texts in the test's
// language, labels aligned to the reading side.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "plavet/UX/UXAutoCompleteTextField.h"
#include "src/View/Gadgets/GTAmountCurrency.h"
#include "src/View/Gadgets/GTButton.h"
#include "src/View/Gadgets/GTCheckBox.h"
#include "src/View/Gadgets/GTChooser.h"
#include "src/View/Gadgets/GTDatePicker.h"
#include "src/View/Gadgets/GTIbanTextField.h"
#include "src/View/VWBaseView.h"
#include "tests/view/ViewTestSupport.h"

namespace gadgettest {

// Each key carries a Persian text and an English one. loadView uses the text each label has in the
// layout as a key into this table.
inline const viewtest::Texts kGalleryTexts = {
    {"Gallery.Amount", {"مبلغ انتقال", "Amount to transfer"}},
    {"Gallery.Iban", {"شماره شبا مقصد", "Target IBAN"}},
    {"Gallery.Deposit", {"سپرده مبدأ", "Source deposit"}},
    {"Gallery.Date", {"تاریخ شروع", "Start date"}},
    {"Gallery.City", {"شهر شعبه", "Branch city"}},
    {"Gallery.Remember", {"ذخیره مقصد", "Keep target"}},
    {"Gallery.Sms", {"پیامک رسید", "Receipt by SMS"}},
    {"Gallery.Transfer", {"انتقال وجه", "Transfer"}},
    {"Gallery.Choose", {"انتخاب سپرده", "Choose a deposit"}},
    {"Gallery.Hint", {"شماره سپرده", "Deposit number"}},
};

// Picks the Persian or the English text of the key from kGalleryTexts.
inline std::string galleryText(const std::string& key, bool persian) {
    return viewtest::ViewTest::tr(kGalleryTexts, key, persian);
}

// The gallery's page: the layout's action lines send it the taps on the
// chooser, the date and the button, and it keeps the sender of each.
class GalleryPage : public VWBaseView {
public:
    // Senders in tap order, with repeats kept, so a gadget tapped twice appears twice.
    std::vector<kv::ObjectPtr> taps;
    void gadget_Clicked(const kv::ObjectPtr& sender) { taps.push_back(sender); }
    const kv::ui::Connections& connections() const override {
        // A function-local static, built on the first call and shared by every page. It holds the
        // base view's connections plus the gadget_Clicked: selector that the layout's action lines
        // name.
        static const kv::ui::Connections table(VWBaseView::connections(),
                                               {kv::ui::action("gadget_Clicked:", &GalleryPage::gadget_Clicked)});
        return table;
    }
};

class GalleryController : public kv::ui::ViewController {
public:
    explicit GalleryController(bool persian) : persian_(persian) {}

    // All of these stay null until loadView succeeds. Each cast below also gives null if the named
    // object has another type.
    std::shared_ptr<GalleryPage> page;
    std::shared_ptr<GTAmountCurrency> amount;
    std::shared_ptr<GTIbanTextField> iban;
    std::shared_ptr<GTChooser> chooser;
    std::shared_ptr<GTDatePicker> date;
    std::shared_ptr<GTCheckBox> checkA, checkB;
    std::shared_ptr<GTButton> button;
    std::shared_ptr<UXAutoCompleteTextField> city;

    void loadView() override {
        auto loaded = viewtest::ViewTest::loadTestLayout("GadgetGallery");
        // On a failed load, page stays null and no gadget is fetched. GalleryTest::SetUp's
        // assertion on page then reports the failure.
        if (!loaded.ok()) return;
        page = loaded.objectAt<GalleryPage>(0);
        setView(page);
        // The map's at throws std::out_of_range if the layout has no object with that id.
        auto get = [&](const std::string& id) { return loaded.named.at(id); };
        amount = std::dynamic_pointer_cast<GTAmountCurrency>(get("amount"));
        iban = std::dynamic_pointer_cast<GTIbanTextField>(get("iban"));
        chooser = std::dynamic_pointer_cast<GTChooser>(get("chooser"));
        date = std::dynamic_pointer_cast<GTDatePicker>(get("date"));
        checkA = std::dynamic_pointer_cast<GTCheckBox>(get("checkA"));
        checkB = std::dynamic_pointer_cast<GTCheckBox>(get("checkB"));
        button = std::dynamic_pointer_cast<GTButton>(get("button"));
        city = std::dynamic_pointer_cast<UXAutoCompleteTextField>(get("city"));
        // Persian gets right-to-left direction and right alignment; English gets left-to-right and
        // left.
        page->setTextDirection(persian_ ? kv::ui::TextDirection::RightToLeft : kv::ui::TextDirection::LeftToRight);
        const auto side = persian_ ? kv::ui::TextAlignment::Right : kv::ui::TextAlignment::Left;
        // Only the page's direct subviews are visited, so labels inside the gadgets keep their own
        // text and alignment.
        for (const auto& sub : page->subviews())
            if (auto label = std::dynamic_pointer_cast<kv::ui::Label>(sub)) {
                // The label's current text, as loaded from the layout, is the key that gets
                // replaced by its translation.
                label->setText(galleryText(label->text(), persian_));
                label->setTextAlignment(side);
            }
        // The city field is aligned by hand because it is not a Label and the loop above skips it.
        city->setTextAlignment(side);
        city->setEventHandler(std::dynamic_pointer_cast<kv::ui::TextFieldDelegate>(page));
        // These gadgets get their texts from code by fixed key, not from a label's layout text.
        checkA->setText(galleryText("Gallery.Remember", persian_));
        checkB->setText(galleryText("Gallery.Sms", persian_));
        button->setText(galleryText("Gallery.Transfer", persian_));
        chooser->setTitle(galleryText("Gallery.Choose", persian_));
    }

private:
    // Chosen at construction, before loadView runs, and used for every text and alignment choice.
    bool persian_;
};

// A fresh app in the parameter's language showing the gallery.
class GalleryTest : public viewtest::ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The test parameter is a language code, "fa" or "en" in the instantiations. The controller is
    // built after setLanguage, using the fixture's persian flag.
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        screen = std::make_shared<GalleryController>(persian);
        nav = kv::ui::NavigationController::withRootViewController(screen);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        // Runs pending work until idle before the assertion, so the test stops at once if no page
        // came out of the layout.
        kv::RunLoop::Current().runUntilIdle();
        ASSERT_TRUE(screen->page);
    }
    void TearDown() override {
        // The test's own references are dropped before the base teardown runs.
        screen.reset();
        nav.reset();
        ViewTest::TearDown();
    }

    // The text with its digits in ASCII, and whether it shows only the
    // language's own digit shape.
    static bool hasAsciiDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

    std::shared_ptr<GalleryController> screen;
    std::shared_ptr<kv::ui::NavigationController> nav;
    // Drives typing, deleting, pasting, focus and taps on the gadgets, as a user's input would.
    kv::ui::TestDriverInput driver;
};

}  // namespace gadgettest
