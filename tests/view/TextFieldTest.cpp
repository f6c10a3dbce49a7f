// The text field's own limits (length, pattern) before its EventHandler is
// asked, the default answers of its handler, the page's length rule, and the
// text gadget's Persian digits.
#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "plavet/UI/GTDigitText.h"
#include "plavet/UI/ZNTextFieldDefaultEventHandler.h"
#include "plavet/UX/UXScrollView.h"
#include "plavet/UX/UXTextField.h"
#include "src/View/Gadgets/GTTextField.h"
#include "src/View/VWBaseView.h"
#include "tests/view/ViewTestSupport.h"

using namespace viewtest;
using kv::ui::TextField;
using kv::ui::TextRange;

namespace {

// An EventHandler that offers only the should-change question and answers
// what the test says, counting the questions.
class EditJudge : public kv::Object, public kv::ui::TextFieldDelegate {
public:
    // The value every should-change question returns; tests flip it to check that a refusal is
    // passed on.
    bool answer = true;
    int asked = 0;
    // Counts each question so a test can prove the handler was never asked.
    bool textFieldShouldChangeCharactersInRange(TextField&, TextRange, const std::string&) override {
        ++asked;
        return answer;
    }
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(EditJudge)
};

// A page-like handler that hears the begin, end and return events.
class Listener : public kv::Object, public kv::ui::TextFieldDelegate {
public:
    // Records the events in the order they arrive.
    std::vector<std::string> heard;
    bool returnAnswer = false;
    void textFieldDidBeginEditing(TextField&) override { heard.push_back("begin"); }
    void textFieldDidEndEditing(TextField&) override { heard.push_back("end"); }
    // Records the return key and answers with returnAnswer, false by default.
    bool textFieldShouldReturn(TextField&) override {
        heard.push_back("return");
        return returnAnswer;
    }
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(Listener)
};

// Fields are added to the window so the driver can focus and type into them.
class TextFieldTest : public ViewTest {
protected:
    // Each call makes a new field at the same frame, so cases never share state.
    std::shared_ptr<ZNTextField> field(const std::string& text = "") {
        auto f = std::make_shared<ZNTextField>(kv::ui::Rect{10, 100, 300, 31});
        window->addSubview(f);
        f->setText(text);
        return f;
    }
    // Asks the field's delegate directly, which runs the field's own length and pattern filter
    // without the driver applying any edit.
    bool ask(ZNTextField& f, TextRange range, const std::string& s) {
        return f.delegate()->textFieldShouldChangeCharactersInRange(f, range, s);
    }
    kv::ui::TestDriverInput driver;
};

// range is a location and length in UTF-16 units of text, and accepted is the expected answer to
// the should-change question.
struct EditCase {
    const char* name;
    std::string text;
    uint32_t max;
    std::optional<std::string> pattern;
    TextRange range;
    std::string replacement;
    bool accepted;
    // When set: the accepted edit is applied and the field's Value must read so.
    std::optional<std::string> value{};
};

}  // namespace

// Length is measured after the edit: 1023 + "x" = 1024 passes, while "xy" gives 1025 and fails.
// Deleting one unit from 30 leaves 29, still over 24, so it fails, while replacing all 30 with 24
// passes. An emoji counts 2 units, so 23 + 2 = 25 fails. A replacement containing a line break
// skips the length test. The pattern is matched case-blind against the inserted text only, so a
// deletion must match the empty string, and a pattern that does not compile refuses everything.
TEST_F(TextFieldTest, EditFilterAppliesLengthThenPatternToTheInsertedText) {
    const std::string k1023(1023, 'a'), k30(30, 'b');
    const EditCase cases[] = {
        {"defaults: paste up to exactly 1024", k1023, 1024, std::nullopt, {1023, 0}, "x", true},
        {"defaults: one unit more", k1023, 1024, std::nullopt, {1023, 0}, "xy", false},
        {"a line break passes the length test",
         k1023,
         1024,
         std::nullopt,
         {1023, 0},
         std::string(50, 'z') + "\n",
         true},
        {"25th character with max 24", std::string(24, 'c'), 24, std::nullopt, {24, 0}, "d", false},
        {"deleting from 30 with max 24", k30, 24, std::nullopt, {29, 1}, "", false},
        {"replacing 30 by 24", k30, 24, std::nullopt, {0, 30}, std::string(24, 'e'), true},
        {"units are UTF-16: a Persian letter is one", std::string(23, 'c'), 24, std::nullopt, {23, 0}, "س", true},
        {"a character beyond the basic plane is two",
         std::string(23, 'c'),
         24,
         std::nullopt,
         {23, 0},
         "\xF0\x9F\x98\x80",
         false},
        {"digit pattern: a digit", "12", 1024, "^\\d*$", {2, 0}, "7", true},
        {"digit pattern: 12a refused", "", 1024, "^\\d*$", {0, 0}, "12a", false},
        {"digit pattern: a deletion passes", "12", 1024, "^\\d*$", {1, 1}, "", true},
        {"the pattern sees only the inserted text", "abc", 1024, "^\\d*$", {3, 0}, "4", true},
        {"a pattern without an empty match refuses deletions", "12", 1024, "\\d", {1, 1}, "", false},
        {"letter case is ignored", "", 1024, "^[a-z]+$", {0, 0}, "ABC", true},
        {"a pattern that does not compile refuses typing", "", 1024, "([", {0, 0}, "a", false},
        {"a pattern that does not compile refuses deletions", "a", 1024, "([", {0, 1}, "", false},
        {"Persian digits pass the digit pattern and reach Value in ASCII",
         "12",
         1024,
         "^\\d*$",
         {2, 0},
         "\u06F3\u06F4",
         true,
         "1234"},
        {"Arabic-Indic digits reach Value in ASCII", "", 1024, "^\\d*$", {0, 0}, "\u0660\u0669", true, "09"},
        {"digits of three scripts mixed with letters", "a", 1024, std::nullopt, {1, 0}, "\u06F5b\u0666", true, "a5b6"},
        {"an edit in the middle of Persian digits", "\u06F1\u06F2", 1024, "^\\d*$", {1, 0}, "\u0667", true, "172"},
    };
    // ask only answers and changes no text. To check Value, the edit is applied by hand: "12" with
    // {2, 0} and "۳۴" becomes "12۳۴", and Value reads "1234".
    for (auto& c : cases) {
        auto f = field(c.text);
        f->setMaxTextLength(c.max);
        f->setPattern(c.pattern);
        EXPECT_EQ(ask(*f, c.range, c.replacement), c.accepted) << c.name;
        if (!c.value) continue;
        // utf16Replace applies the range in UTF-16 units, the same units the range uses.
        const std::string typed = kv::text::utf16Replace(c.text, c.range.location, c.range.length, c.replacement);
        f->setText(typed);
        EXPECT_EQ(f->text(), typed) << c.name << ": the field shows what was typed";
        EXPECT_EQ(f->Value(), c.value) << c.name;
    }
}

// With the line breaks removed, "9\n0\n1" adds 3 digits to 8, giving 11 > 10, and is refused.
// "9\n0" adds 2, giving exactly 10.
TEST_F(TextFieldTest, APastedLineBreakCannotCarryASingleLineFieldPastItsLimit) {
    auto f = field();
    f->setMaxTextLength(10);
    ASSERT_TRUE(driver.type(f, "12345678"));
    // The toolkit drops the line break before asking, so the length test applies.
    EXPECT_FALSE(driver.paste(f, "9\n0\n1"));
    EXPECT_EQ(f->text(), "12345678");
    EXPECT_TRUE(driver.paste(f, "9\n0"));
    EXPECT_EQ(f->text(), "1234567890");
}

// The handler's question comes after the filter, so "x" is refused before the judge is asked. Only
// the two "3" edits reach it, which makes asked = 2.
TEST_F(TextFieldTest, EventHandlerIsAskedOnlyAfterTheFilterPasses) {
    auto f = field("12");
    f->setPattern(std::string("^\\d*$"));
    auto judge = std::make_shared<EditJudge>();
    f->setEventHandler(judge);
    EXPECT_FALSE(ask(*f, {2, 0}, "x"));
    EXPECT_EQ(judge->asked, 0) << "not asked when the filter refused";
    EXPECT_TRUE(ask(*f, {2, 0}, "3"));
    judge->answer = false;
    EXPECT_FALSE(ask(*f, {2, 0}, "3"));
    EXPECT_EQ(judge->asked, 2);
    // A handler without the should-change question leaves it to the filter.
    auto listener = std::make_shared<Listener>();
    f->setEventHandler(listener);
    EXPECT_TRUE(ask(*f, {2, 0}, "3"));
    // The handler is not kept alive by the field.
    listener.reset();
    // After the only strong reference is reset, the field reports no handler.
    EXPECT_EQ(f->EventHandler(), nullptr);
}

// The default handler stays the delegate whatever is assigned. The answer to return depends on
// resignOnReturnKey until a handler is set, and from then on the handler's answer is returned.
TEST_F(TextFieldTest, TheDefaultHandlerStaysTheDelegateAndAnswersTheReturnKey) {
    auto f = field();
    auto handler = f->delegate();
    ASSERT_TRUE(std::dynamic_pointer_cast<ZNTextFieldDefaultEventHandler>(handler));
    f->setDelegate(std::make_shared<Listener>());
    EXPECT_EQ(f->delegate(), handler) << "assigning a delegate changes nothing";

    ASSERT_TRUE(driver.focus(f));
    EXPECT_FALSE(driver.pressReturn(f));
    EXPECT_FALSE(f->isFirstResponder()) << "a bare field gives up the focus on return";
    f->setResignOnReturnKey(false);
    ASSERT_TRUE(driver.focus(f));
    EXPECT_TRUE(driver.pressReturn(f));
    EXPECT_TRUE(f->isFirstResponder());
    auto listener = std::make_shared<Listener>();
    f->setEventHandler(listener);
    EXPECT_FALSE(driver.pressReturn(f));
    EXPECT_EQ(listener->heard, std::vector<std::string>{"return"}) << "the handler decides when it answers";
}

// Hiding or disabling the field makes it not validatable, but Value still reads its text.
TEST_F(TextFieldTest, BareFieldIsValidatableOnlyWhenEnabledAndShown) {
    auto f = field("x");
    EXPECT_TRUE(f->isValidatable());
    f->setHidden(true);
    EXPECT_FALSE(f->isValidatable());
    f->setHidden(false);
    f->setEnabled(false);
    EXPECT_FALSE(f->isValidatable());
    EXPECT_EQ(f->Value(), "x");
}

// The page applies the length limit only to ZNTextField. For its own field, 9 + 1 = 10 passes, 9 +
// 2 fails, and a replacement with a line break passes. A plain TextField of 2000 characters is not
// limited.
TEST_F(TextFieldTest, PageLimitsOnlyItsOwnFieldsToTheirLength) {
    auto page = std::make_shared<VWBaseView>();
    auto own = field(std::string(9, 'a'));
    own->setMaxTextLength(10);
    EXPECT_TRUE(page->textFieldShouldChangeCharactersInRange(*own, {9, 0}, "b"));
    EXPECT_FALSE(page->textFieldShouldChangeCharactersInRange(*own, {9, 0}, "bc"));
    EXPECT_TRUE(page->textFieldShouldChangeCharactersInRange(*own, {9, 0}, "bc\n"));
    auto plain = std::make_shared<TextField>();
    plain->setText(std::string(2000, 'a'));
    EXPECT_TRUE(page->textFieldShouldChangeCharactersInRange(*plain, {0, 0}, "more"));
}

// The background is set in awakeFromNib, so the test calls it as a layout load would.
TEST_F(TextFieldTest, UXTextFieldWearsTheStretchedBackground) {
    auto f = std::make_shared<UXTextField>();
    f->awakeFromNib();
    ASSERT_TRUE(f->background());
    EXPECT_EQ(f->background()->name(), "app-textfield-bg.png");
    EXPECT_TRUE(f->background()->isStretchable());
}

// The gadget is 200 wide, narrower than its layout, so the fitting to its size can be checked.
class GadgetTest : public ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        gadget = GTTextField::create({10, 100, 200, 31});
        window->addSubview(gadget);
    }
    std::shared_ptr<GTTextField> gadget;
    kv::ui::TestDriverInput driver;
};

TEST_P(GadgetTest, LoadsItsLayoutAndFitsItToItsSize) {
    ASSERT_TRUE(gadget->Container() && gadget->BackImage() && gadget->TextField());
    EXPECT_EQ(gadget->TextCoeur(), gadget->TextField());
    EXPECT_EQ(gadget->Container()->frame(), (kv::ui::Rect{0, 0, 200, 31}));
    // A right edge of 192 keeps an 8-point margin inside the 200-wide gadget.
    EXPECT_EQ(gadget->TextField()->frame().maxX(), 192) << "the field keeps its margins inside a narrower gadget";
    ASSERT_TRUE(gadget->BackImage()->image());
    EXPECT_EQ(gadget->BackImage()->image()->name(), "app-textfield-bg.png");
    // The gadget itself is the inner field's event handler.
    EXPECT_EQ(gadget->TextField()->EventHandler().get(), static_cast<kv::ui::TextFieldDelegate*>(gadget.get()));
}

// With Persian digits on, the gadget applies each edit itself and answers false. A middle edit of
// {1, 1} with "7" turns "503" into "573". The field's maximum of 2 still cuts "123" to "12".
TEST_P(GadgetTest, PersianDigitsShowInBoldWhileTheValueStaysAscii) {
    gadget->setPersianizeDigits(true);
    auto inner = gadget->TextField();
    driver.type(inner, "5");
    EXPECT_EQ(inner->text(), persian ? "۵" : "5");
    EXPECT_EQ(gadget->Value(), "5");
    EXPECT_TRUE(inner->font().bold) << "bold in either language";
    driver.type(inner, "03");
    EXPECT_EQ(inner->text(), persian ? "۵۰۳" : "503");
    EXPECT_EQ(gadget->Value(), "503");
    // An edit in the middle replaces the range the keyboard names.
    ASSERT_TRUE(inner->delegate()->textFieldShouldChangeCharactersInRange(*inner, {1, 1}, "7") == false);
    EXPECT_EQ(gadget->Value(), "573");
    EXPECT_EQ(driver.deleteBackward(inner, 3), 0) << "the gadget applies deletions itself";
    EXPECT_EQ(inner->text(), "");
    EXPECT_FALSE(inner->font().bold) << "an empty field is back in the regular font";
    // The field's own limit still holds before the gadget applies an edit.
    inner->setMaxTextLength(2);
    driver.type(inner, "123");
    EXPECT_EQ(gadget->Value(), "12");
}

// Whatever script the digits are typed in, Value holds ASCII digits. Only a digit field in a
// Persian interface changes how the digits are shown.
TEST_P(GadgetTest, DigitsOfAnyScriptReachTheValueInAscii) {
    struct Case {
        const char* name;
        bool persianizeDigits;
        std::string typed;
        std::string value;
    };
    const std::vector<Case> cases = {
        {"ASCII digits in a digit field", true, "12", "12"},
        {"Persian digits in a digit field", true, "\u06F1\u06F2", "12"},
        {"Arabic-Indic digits in a digit field", true, "\u0661\u0662", "12"},
        {"mixed scripts in a digit field", true, "1\u06F2\u0663", "123"},
        {"Persian digits in a text field", false, "a\u06F9", "a9"},
        {"Arabic-Indic digits in a text field", false, "\u0664b", "4b"},
    };
    // The same gadget serves every case, so the text is cleared and the digit setting is set again
    // each time.
    for (auto& c : cases) {
        gadget->setPersianizeDigits(c.persianizeDigits);
        auto inner = gadget->TextField();
        inner->setText("");
        driver.type(inner, c.typed);
        EXPECT_EQ(gadget->Value(), c.value) << c.name;
        if (!c.persianizeDigits) {
            EXPECT_EQ(inner->text(), c.typed) << c.name << ": shown as typed";
        } else if (persian) {
            // The shown text may be in Persian digits, so it is turned back to ASCII before it is
            // compared.
            EXPECT_EQ(GTDigitText::toAscii(inner->text()), c.value) << c.name;
        }
    }
    // A Persian interface shows a digit field's ASCII digits in Persian.
    if (persian) {
        gadget->setPersianizeDigits(true);
        gadget->TextField()->setText("");
        driver.type(gadget->TextField(), "12");
        EXPECT_EQ(gadget->TextField()->text(), "\u06F1\u06F2");
    }
}

// With Persian digits off, the driver's edit is applied by the platform, so type reports true.
TEST_P(GadgetTest, WithoutPersianDigitsThePlatformAppliesEdits) {
    auto inner = gadget->TextField();
    ASSERT_TRUE(driver.type(inner, "a5"));
    EXPECT_EQ(inner->text(), "a5");
    EXPECT_EQ(gadget->Value(), "a5");
}

// Moving the focus away and back after the handler is set makes it hear "end" and then "begin"
// before "return".
TEST_P(GadgetTest, PassesBeginEndAndReturnOnAndKeepsTheFocusWithoutAHandler) {
    auto inner = gadget->TextField();
    ASSERT_TRUE(driver.focus(inner));
    EXPECT_FALSE(driver.pressReturn(inner));
    EXPECT_TRUE(inner->isFirstResponder()) << "without a handler the return key does nothing";
    auto listener = std::make_shared<Listener>();
    gadget->setTextFieldEventHandler(listener);
    ASSERT_TRUE(driver.resignFocus());
    ASSERT_TRUE(driver.focus(inner));
    listener->returnAnswer = true;
    EXPECT_TRUE(driver.pressReturn(inner));
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"end", "begin", "return"}));
}

// The gadget stays validatable while hidden, and focusing it hands the focus to its inner field.
TEST_P(GadgetTest, AlwaysValidatableAndFocusable) {
    gadget->setHidden(true);
    EXPECT_TRUE(gadget->isValidatable());
    gadget->setHidden(false);
    EXPECT_TRUE(gadget->focus());
    EXPECT_TRUE(gadget->TextField()->isFirstResponder());
}

INSTANTIATE_TEST_SUITE_P(Languages, GadgetTest, ::testing::Values("fa", "en"));

// The layout links the field's delegate outlet to the page, yet the delegate is still the default
// handler.
TEST_F(TextFieldTest, ALayoutCannotReplaceTheDefaultHandlerEither) {
    std::string error;
    auto layout = kv::ui::Layout::parse(
        "ZNView root\n  ZNTextField field\n    frame: [0, 0, 100, 30]\n  VWBaseView page\n\n"
        "outlet field.delegate = page\n",
        "Inline", &error);
    ASSERT_TRUE(layout) << error;
    auto loaded = layout->instantiate();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto f = std::dynamic_pointer_cast<ZNTextField>(loaded.named.at("field"));
    ASSERT_TRUE(f);
    EXPECT_TRUE(std::dynamic_pointer_cast<ZNTextFieldDefaultEventHandler>(f->delegate()));
}

// A UXScrollView that holds a ZNView fills its parent (320 × 400) and takes the content view's
// size with the fractions dropped: 320.7 gives 320 and 900.4 gives 900. The one without a ZNView
// keeps its frame and content size from the layout.
TEST_F(TextFieldTest, ScrollViewFitsItsContentViewOnlyWhenItHasOne) {
    std::string error;
    auto layout = kv::ui::Layout::parse(
        "View root\n  frame: [0, 0, 320, 400]\n"
        "  UXScrollView withContent\n    frame: [5, 5, 100, 100]\n"
        "    View plain\n      frame: [0, 0, 50, 50]\n"
        "    ZNView content\n      frame: [0, 0, 320.7, 900.4]\n"
        "  UXScrollView without\n    frame: [5, 5, 100, 100]\n    contentSize: [10, 20]\n"
        "    View plain2\n      frame: [0, 0, 50, 50]\n",
        "Inline", &error);
    ASSERT_TRUE(layout) << error;
    auto loaded = layout->instantiate();
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    auto with = std::dynamic_pointer_cast<UXScrollView>(loaded.named.at("withContent"));
    auto without = std::dynamic_pointer_cast<UXScrollView>(loaded.named.at("without"));
    EXPECT_EQ(with->frame(), (kv::ui::Rect{0, 0, 320, 400}));
    EXPECT_EQ(with->contentSize(), (kv::ui::Size{320, 900}));
    EXPECT_EQ(without->frame(), (kv::ui::Rect{5, 5, 100, 100}));
    EXPECT_EQ(without->contentSize(), (kv::ui::Size{10, 20}));
}
