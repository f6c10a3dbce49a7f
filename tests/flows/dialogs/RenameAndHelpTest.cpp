// The rename dialog hands back whatever was typed, after it has gone; the
// help screens show a page with its relative images, and nothing for a page
// that does not exist.
#include <filesystem>
#include <regex>

#include "platform/ui/Keyboard.h"
#include "platform/ui/WebView.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGHelperViewPage.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewController.h"
#include "src/Wapp/Viewers/Dialogs/DGNameEditViewPage.h"
#include "src/Wapp/Viewers/Dialogs/WAHelperViewController.h"
#include "tests/flows/dialogs/DialogTestSupport.h"

namespace {

class RenameDialog : public dialogtest::DialogTest {};

TEST_P(RenameDialog, HandsBackWhatWasTyped) {
    struct Case {
        std::string typed;  // "-" leaves the field untouched
        unsigned tag;
        std::optional<std::string> handedBack;
    };
    const std::vector<Case> cases = {
        {"-", VWBaseViewController::kHeaderItemDone, "Salary"},
        {"", VWBaseViewController::kHeaderItemDone, ""},
        {"Savings", VWBaseViewController::kHeaderItemDone, "Savings"},
        {"Savings", VWBaseViewController::kHeaderItemBack, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + " tag " + std::to_string(c.tag));
        auto dialog = std::make_shared<DGNameEditViewController>("Salary");
        std::optional<std::string> result;
        bool onTopWhenClosed = false;
        dialog->setOnViewControllerClosed([&](const kv::ObjectPtr& sender, const kv::Value& name) {
            EXPECT_EQ(sender, dialog);
            result = name.asText();
            onTopWhenClosed = nav->topViewController() == root;
        });
        push(dialog);
        auto field = dialog->page()->txtName->TextCoeur();
        EXPECT_EQ(field->text(), "Salary");
        EXPECT_EQ(field->placeholder(), text("EntityName"));
        if (c.typed != "-") {
            driver.clear(field);
            driver.type(field, c.typed);
        }
        if (c.typed == "") shoot("rename-empty");
        if (c.typed == "-") shoot("rename");
        driver.resignFocus();
        dialog->onHeaderItemClicked(c.tag);
        driver.settle();
        EXPECT_EQ(result, c.handedBack);
        if (result) {
            EXPECT_TRUE(onTopWhenClosed) << "the opener is on top again when it renames";
        }
        EXPECT_EQ(nav->topViewController(), root);
    }
}

// A Persian name typed on the drawn keys: the interface language's layout
// comes first, the switch key brings the other, and a tap beside the field
// puts the keyboard away.
TEST_P(RenameDialog, TakesAPersianNameFromTheDrawnKeys) {
    auto dialog = std::make_shared<DGNameEditViewController>("Salary");
    std::optional<std::string> result;
    dialog->setOnViewControllerClosed([&](const kv::ObjectPtr&, const kv::Value& name) { result = name.asText(); });
    push(dialog);
    auto page = dialog->page();
    auto field = page->txtName->TextCoeur();
    driver.clear(field);
    driver.settle();
    auto& keyboard = kv::ui::Keyboard::Current();
    EXPECT_EQ(keyboard.layout(), persian ? kv::ui::Keyboard::Layout::Persian : kv::ui::Keyboard::Layout::English);
    shoot("keyboard-letters");
    if (!persian) EXPECT_TRUE(driver.tapKey("layout"));
    ASSERT_EQ(keyboard.layout(), kv::ui::Keyboard::Layout::Persian);
    for (const char* key : {"ح", "س", "ا", "ب", "\u200C", "ه", "ا", "ی", "space", "م", "ن"})
        EXPECT_TRUE(driver.tapKey(key)) << key;
    shoot("keyboard-persian");
    EXPECT_TRUE(driver.tapKey("123"));
    EXPECT_TRUE(driver.tapKey("۲"));
    shoot("keyboard-persian-numbers");
    EXPECT_TRUE(driver.tapKey("ABC"));
    EXPECT_TRUE(driver.tapKey("layout"));
    EXPECT_EQ(keyboard.layout(), kv::ui::Keyboard::Layout::English);
    shoot("keyboard-english");
    EXPECT_EQ(field->text(), "حساب\u200Cهای من۲");
    // A tap on the page beside the field.
    EXPECT_TRUE(driver.tap(page->ScrollerView()));
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(kv::ui::TestDriverInput::keyboardState().announced);
    dialog->onHeaderItemClicked(VWBaseViewController::kHeaderItemDone);
    driver.settle();
    EXPECT_EQ(result, "حساب\u200Cهای من2") << "the digit handed on in ASCII";
}

class HelpScreen : public dialogtest::DialogTest {};

TEST_P(HelpScreen, ShowsAPageWithItsRelativeImage) {
    auto help = WAHelperViewController::popup("pag_square_b");
    driver.settle();
    ASSERT_EQ(onTop(), help);
    ASSERT_TRUE(help->WebView());
    EXPECT_EQ(help->ViewName()->text(), text("HT.HelperView"));
    const auto& document = help->WebView()->document();
    EXPECT_FALSE(document.isEmpty());
    bool imageFound = false;
    for (const auto& block : document.blocks())
        if (block.kind == kv::ui::WebBlockKind::Image && !block.imagePath.empty())
            imageFound = std::filesystem::exists(block.imagePath);
    EXPECT_TRUE(imageFound) << "a relative image is found beside \"help.html\"";
    shoot("help-page");
    auto buttons = kv::ui::TestDriver(help->view()).viewsOfKind<kv::ui::Button>();
    ASSERT_EQ(buttons.size(), 1u);
    ASSERT_TRUE(driver.tap(buttons.front()));
    driver.settle();
    EXPECT_EQ(onTop(), root);
}

TEST_P(HelpScreen, EveryNamedPageExistsAndAMissingOneShowsEmpty) {
    for (const char* name : {"pag_square_b", "pag_square_c", "pag_square_d", "pag_itemloan_a", "pag_itemloan_b",
                             "pag_transfer", "pag_so_a", "pag_transfer_dpos", "pag_transfer_dpos_rtg",
                             "pag_transfer_card", "pag_transaction", "pag_billing"}) {
        SCOPED_TRACE(name);
        auto help = std::make_shared<WAHelperViewController>(name);
        help->view();
        EXPECT_FALSE(help->WebView()->document().isEmpty());
        // In the interface's language only: no Persian letter in English, no
        // English word in Persian (codes such as CVV2 and IR are capitals).
        const std::string shown = std::regex_replace(help->WebView()->htmlString(), std::regex("<[^>]*>"), " ");
        if (GetParam() == "en")
            EXPECT_EQ(shown.find_first_of("\xD8\xD9\xDA\xDB"), std::string::npos) << shown;  // U+0600..U+06FF
        else EXPECT_FALSE(std::regex_search(shown, std::regex("[a-z]"))) << shown;
    }
    // The transfer menu's page names the menu's entries, in its order, and no other.
    auto menu = std::make_shared<WAHelperViewController>("pag_transfer");
    menu->view();
    const std::string html = menu->WebView()->htmlString();
    std::vector<std::string> entries;
    const std::regex bold("<b>([^<]*)</b>");
    for (std::sregex_iterator i(html.begin(), html.end(), bold), e; i != e; ++i) entries.push_back((*i)[1].str());
    EXPECT_EQ(entries, (std::vector<std::string>{text("Button.DposTransfer"), text("Button.CardTransfer"),
                                                 text("StandingOrder.Report")}));
    auto missing = WAHelperViewController::popup("pag_nothing_here");
    driver.settle();
    EXPECT_TRUE(missing->WebView()->document().isEmpty());
    EXPECT_EQ(missing->WebView()->htmlString(), "");
}

// The help screen on the form framework: the page under the form header,
// loaded again each time the screen comes back, and gone on any header
// button.
TEST_P(HelpScreen, TheFormHelpScreenReloadsItsPageOnEveryAppearance) {
    for (unsigned tag : {VWBaseViewController::kHeaderItemBack, VWBaseViewController::kHeaderItemDone}) {
        SCOPED_TRACE(tag);
        auto help = std::make_shared<DGHelperViewController>("pag_square_b");
        present(help);
        ASSERT_EQ(onTop(), help);
        EXPECT_EQ(help->MyHeaderText()->text(), text("HT.HelperView"));
        auto page = help->page();
        ASSERT_TRUE(page && page->WebView);
        EXPECT_EQ(page->screen(), help);
        const auto& document = page->WebView->document();
        ASSERT_FALSE(document.isEmpty());
        bool imageFound = false;
        for (const auto& block : document.blocks())
            if (block.kind == kv::ui::WebBlockKind::Image && !block.imagePath.empty())
                imageFound = std::filesystem::exists(block.imagePath);
        EXPECT_TRUE(imageFound) << "a relative image is found beside \"help.html\"";
        if (tag == VWBaseViewController::kHeaderItemBack) shoot("form-help-page");

        // Another screen over it and gone again: the page is loaded anew.
        page->WebView->loadHTMLString("", "");
        ASSERT_TRUE(page->WebView->document().isEmpty());
        auto over = std::make_shared<kv::ui::ViewController>();
        help->presentModalViewController(over, true);
        driver.settle();
        over->dismissModalViewControllerAnimated(true);
        driver.settle();
        EXPECT_FALSE(page->WebView->document().isEmpty());

        // Back is the header's one button; any other tag closes it as well.
        if (tag == VWBaseViewController::kHeaderItemBack) {
            EXPECT_TRUE(help->MyHeaderItemB()->isHidden());
            ASSERT_TRUE(driver.tap(help->MyHeaderItemA()));
        } else {
            help->onHeaderItemClicked(tag);
        }
        driver.settle();
        EXPECT_EQ(onTop(), root);
    }
    // A page that does not exist shows empty.
    auto missing = std::make_shared<DGHelperViewController>("pag_nothing_here");
    present(missing);
    ASSERT_TRUE(missing->page());
    EXPECT_TRUE(missing->page()->WebView->document().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Languages, RenameDialog, ::testing::Values("fa", "en"));
INSTANTIATE_TEST_SUITE_P(Languages, HelpScreen, ::testing::Values("fa", "en"));

}  // namespace
