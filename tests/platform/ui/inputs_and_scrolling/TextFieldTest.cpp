/*
 * Checks TextField editing through a Recorder delegate that logs each question and event to a
 * Journal under the field's placeholder, and answers from its allow flags and maxLength. Two
 * fields, A and B, share one Recorder in the fixture. Typing, deleting, pasting and focus moves go
 * through TestDriverInput. Other tests swap in delegates that offer fewer operations, or a
 * subclass that ignores setDelegate.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Text.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;
using inputtest::Journal;

namespace {

// Writes down every question and event with its field's name, and answers
// as told.
class Recorder : public kv::Object, public TextFieldDelegate {
public:
    // The tests below show that offeredTextFieldOperations reports all operations for Recorder and
    // only the return question for ReturnOnly.
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(Recorder)

    explicit Recorder(Journal& journal) : journal_(journal) {}

    bool textFieldShouldBeginEditing(TextField& f) override {
        journal_.add(name(f) + " should-begin");
        return allowBegin;
    }
    void textFieldDidBeginEditing(TextField& f) override { journal_.add(name(f) + " did-begin"); }
    bool textFieldShouldChangeCharactersInRange(TextField& f, TextRange r, const std::string& s) override {
        journal_.add(name(f) + " change " + std::to_string(r.location) + "," + std::to_string(r.length) + " '" + s +
                     "'");
        // Refuses an edit whose result would exceed maxLength UTF-16 units: current length, minus
        // the replaced range, plus the new text. Text "12345" with r.length 0 and s "67" gives 7,
        // which a limit of 6 refuses. A maxLength of 0 turns the limit off.
        if (maxLength && kv::text::utf16Length(f.text()) - r.length + kv::text::utf16Length(s) > maxLength)
            return false;
        return allowChange;
    }
    bool textFieldShouldEndEditing(TextField& f) override {
        journal_.add(name(f) + " should-end");
        return allowEnd;
    }
    void textFieldDidEndEditing(TextField& f) override { journal_.add(name(f) + " did-end"); }
    bool textFieldShouldClear(TextField& f) override {
        journal_.add(name(f) + " should-clear");
        return allowClear;
    }
    bool textFieldShouldReturn(TextField& f) override {
        journal_.add(name(f) + " should-return");
        // Always answers no, so pressReturn reports false for fields using this Recorder.
        return false;
    }

    bool allowBegin = true;
    bool allowChange = true;
    bool allowEnd = true;
    bool allowClear = true;
    size_t maxLength = 0;

private:
    // The placeholder serves as the field's name in the journal, which is why the fixture gives A
    // and B distinct placeholders.
    static std::string name(TextField& f) { return f.placeholder(); }
    Journal& journal_;
};

// Offers only the return question.
class ReturnOnly : public kv::Object, public TextFieldDelegate {
public:
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(ReturnOnly)
    bool textFieldShouldReturn(TextField&) override {
        ++returns;
        return true;
    }
    int returns = 0;
};

// A field that keeps a delegate of its own, whatever it is given.
class OwnDelegateField : public TextField {
public:
    // Calls the base setDelegate directly, because the override below ignores every later call.
    void install(const std::shared_ptr<TextFieldDelegate>& own) {
        own_ = own;
        TextField::setDelegate(own);
    }
    void setDelegate(const std::shared_ptr<TextFieldDelegate>&) override {}

private:
    // Keeps its own strong reference to the installed delegate.
    std::shared_ptr<TextFieldDelegate> own_;
};

class TextFieldTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        window_ = makeWindow();
        a_ = std::make_shared<TextField>(Rect{10, 10, 200, 31});
        b_ = std::make_shared<TextField>(Rect{10, 60, 200, 31});
        a_->setPlaceholder("A");
        b_->setPlaceholder("B");
        window_->addSubview(a_);
        window_->addSubview(b_);
        recorder_ = std::make_shared<Recorder>(journal_);
        // Both fields share one Recorder, so the journal shows their events interleaved in the
        // order they happen.
        a_->setDelegate(recorder_);
        b_->setDelegate(recorder_);
    }

    std::shared_ptr<Window> window_;
    std::shared_ptr<TextField> a_, b_;
    Journal journal_;
    std::shared_ptr<Recorder> recorder_;
    TestDriverInput driver_;
};

TEST_F(TextFieldTest, TypingAsksWithUtf16RangesAndMovesTheCaret) {
    ASSERT_TRUE(driver_.focus(a_));
    journal_.clear();
    // A Persian letter is one unit, an emoji two (a surrogate pair), an ASCII letter one.
    EXPECT_TRUE(driver_.type(a_, "س😀x"));
    // Locations count UTF-16 units: the first letter is one unit and the emoji two, so 'x' goes in
    // at 3 and the caret ends at 4.
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A change 0,0 'س'", "A change 1,0 '😀'", "A change 3,0 'x'"}));
    EXPECT_EQ(a_->text(), "س😀x");
    EXPECT_EQ(a_->selectedRange(), (TextRange{4, 0}));

    // Deleting backwards takes the x (one unit), then the whole emoji (two).
    journal_.clear();
    EXPECT_EQ(driver_.deleteBackward(a_, 2), 2);
    // The first delete removes the single unit at 3. The second removes both units of the emoji,
    // at 1 with length 2.
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A change 3,1 ''", "A change 1,2 ''"}));
    EXPECT_EQ(a_->text(), "س");

    // A selection is replaced by what is typed.
    a_->setSelectedRange({0, 1});
    journal_.clear();
    EXPECT_TRUE(driver_.type(a_, "ب"));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A change 0,1 'ب'"}));
    EXPECT_EQ(a_->text(), "ب");
}

TEST_F(TextFieldTest, AnEditIsAppliedOnlyWhenTheDelegateAgrees) {
    // No focus call comes first here, yet the text ends up as "12", so the driver's type gets the
    // field into editing itself.
    driver_.type(a_, "12");
    recorder_->allowChange = false;
    EXPECT_FALSE(driver_.type(a_, "3"));
    // The refused delete changes nothing, so the driver reports 0 units removed.
    EXPECT_EQ(driver_.deleteBackward(a_), 0);
    EXPECT_EQ(a_->text(), "12");
    // Text set from code asks nobody and moves the caret to the end.
    journal_.clear();
    a_->setText("hello");
    EXPECT_TRUE(journal_.lines.empty());
    EXPECT_EQ(a_->selectedRange(), (TextRange{5, 0}));
    // Nothing is typed into a field that does not hold the focus.
    EXPECT_FALSE(b_->insertText("x"));
    EXPECT_EQ(b_->text(), "");
}

TEST_F(TextFieldTest, PastedLineBreaksGoBeforeTheQuestionSoLengthLimitsHold) {
    recorder_->maxLength = 6;
    ASSERT_TRUE(driver_.focus(a_));
    journal_.clear();
    // The line breaks are removed before the delegate is asked, so it sees six characters and the
    // limit of 6 holds.
    EXPECT_TRUE(driver_.paste(a_, "12\n34\r\n56"));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A change 0,0 '123456'"}));
    EXPECT_EQ(a_->text(), "123456");
    // Removing the break leaves "7", which would make 7 units, so the paste is refused.
    EXPECT_FALSE(driver_.paste(a_, "\n7"));
    EXPECT_EQ(a_->text(), "123456");
    // A paste of nothing but line breaks asks nothing.
    journal_.clear();
    // Nothing remains once the breaks are removed. No question is asked and the paste reports
    // false.
    EXPECT_FALSE(driver_.paste(a_, "\n\n"));
    EXPECT_TRUE(journal_.lines.empty());
}

TEST_F(TextFieldTest, ReturnOnlyAsksShouldReturnAndIsNeverInserted) {
    ASSERT_TRUE(driver_.focus(a_));
    journal_.clear();
    EXPECT_FALSE(driver_.pressReturn(a_));
    // The newline in the middle of typed text asks should-return and is never inserted.
    EXPECT_TRUE(driver_.type(a_, "a\nb"));
    EXPECT_EQ(journal_.lines,
              (std::vector<std::string>{"A should-return", "A change 0,0 'a'", "A should-return", "A change 1,0 'b'"}));
    EXPECT_EQ(a_->text(), "ab");
}

TEST_F(TextFieldTest, FocusMoveAsksTheHolderFirstAndEndsItBeforeTheNewOneBegins) {
    ASSERT_TRUE(driver_.focus(a_));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A should-begin", "A did-begin"}));
    journal_.clear();
    ASSERT_TRUE(driver_.focus(b_));
    // The holder is asked to end before the new field is asked to begin. Both did-events follow,
    // with A's did-end before B's did-begin.
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A should-end", "B should-begin", "A did-end", "B did-begin"}));

    // A refusal at either end leaves the focus where it is, with no did-events.
    recorder_->allowEnd = false;
    journal_.clear();
    // A refusal from B's should-end stops the move before A is even asked.
    EXPECT_FALSE(driver_.focus(a_));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"B should-end"}));
    recorder_->allowEnd = true;
    recorder_->allowBegin = false;
    journal_.clear();
    EXPECT_FALSE(driver_.focus(a_));
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"B should-end", "A should-begin"}));
    EXPECT_TRUE(b_->isFirstResponder());
}

TEST_F(TextFieldTest, NumberPadRefusesLettersButTakesDigits) {
    a_->setKeyboardType(KeyboardType::NumberPad);
    ASSERT_TRUE(driver_.focus(a_));
    journal_.clear();
    EXPECT_FALSE(driver_.type(a_, "a"));
    EXPECT_TRUE(journal_.lines.empty()) << "a number pad has no letter keys: nobody is asked";
    // Digits outside ASCII are accepted too, as long as they are digits.
    EXPECT_TRUE(driver_.type(a_, "7۵"));
    EXPECT_EQ(a_->text(), "7۵");
    // The default keyboard types anything.
    EXPECT_TRUE(driver_.type(b_, "a1"));
    EXPECT_EQ(b_->text(), "a1");
}

TEST_F(TextFieldTest, ClearAsksShouldClear) {
    driver_.type(a_, "abc");
    recorder_->allowClear = false;
    EXPECT_FALSE(driver_.clear(a_));
    EXPECT_EQ(a_->text(), "abc");
    recorder_->allowClear = true;
    EXPECT_TRUE(driver_.clear(a_));
    EXPECT_EQ(a_->text(), "");
}

TEST_F(TextFieldTest, SecureTextShowsBulletsAndStaysOutOfDescriptions) {
    a_->setSecureTextEntry(true);
    driver_.type(a_, "12😀");
    EXPECT_EQ(a_->text(), "12😀");
    // One bullet per character, not per UTF-16 unit: the emoji is two units but shows as one
    // bullet.
    EXPECT_EQ(a_->displayText(), "•••");
    EXPECT_EQ(a_->toString().find("12"), std::string::npos);
    // log_ comes from InputTest, and the secret digits must not appear there either.
    EXPECT_FALSE(log_.contains("12"));
}

TEST_F(TextFieldTest, OnlyOfferedOperationsAreCalled) {
    EXPECT_EQ(recorder_->offeredTextFieldOperations(), TextFieldAllOperations);
    auto returnOnly = std::make_shared<ReturnOnly>();
    EXPECT_EQ(returnOnly->offeredTextFieldOperations(), TextFieldShouldReturn);
    EXPECT_TRUE(returnOnly->offersTextFieldOperation(TextFieldShouldReturn));
    EXPECT_FALSE(returnOnly->offersTextFieldOperation(TextFieldShouldChangeCharacters));
    a_->setDelegate(returnOnly);
    EXPECT_TRUE(driver_.pressReturn(a_));
    EXPECT_EQ(returnOnly->returns, 1);
    // ReturnOnly does not offer the change question, so typing goes through without asking it.
    EXPECT_TRUE(driver_.type(a_, "x"));

    // A delegate that offers nothing: the field answers as the platform does.
    struct Silent : Recorder {
        using Recorder::Recorder;
        // Offers nothing, so although allowChange is false, the field asks nothing and typing
        // still succeeds.
        unsigned offeredTextFieldOperations() const override { return 0; }
    };
    auto none = std::make_shared<Silent>(journal_);
    none->allowChange = false;
    b_->setDelegate(none);
    journal_.clear();
    EXPECT_TRUE(driver_.type(b_, "y"));
    EXPECT_TRUE(journal_.lines.empty());
}

TEST_F(TextFieldTest, ASubclassCanKeepItsOwnDelegate) {
    auto field = std::make_shared<OwnDelegateField>();
    window_->addSubview(field);
    field->setPlaceholder("own");
    field->install(recorder_);
    // The override ignores this call, so the delegate installed above stays in place.
    field->setDelegate(std::make_shared<ReturnOnly>());
    EXPECT_EQ(field->delegate(), recorder_);
    journal_.clear();
    driver_.type(field, "q");
    // The journal name is "own" because the Recorder names fields by their placeholder.
    EXPECT_EQ(journal_.lines.back(), "own change 0,0 'q'");
}

TEST_F(TextFieldTest, ATapFocusesAndEditingActionsRun) {
    std::vector<std::string> events;
    a_->addTarget([&](const kv::ObjectPtr&) { events.push_back("begin"); }, ControlEventEditingDidBegin);
    a_->addTarget([&](const kv::ObjectPtr&) { events.push_back("changed"); }, ControlEventEditingChanged);
    a_->addTarget([&](const kv::ObjectPtr&) { events.push_back("end"); }, ControlEventEditingDidEnd);
    // A plain TestDriver tap, not the input driver, must be enough to give the field focus.
    TestDriver taps;
    ASSERT_TRUE(taps.tap(a_));
    EXPECT_TRUE(a_->isFirstResponder());
    driver_.type(a_, "z");
    driver_.resignFocus();
    // Typing one character fires a single changed event between begin and end.
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "changed", "end"}));
}

}  // namespace
