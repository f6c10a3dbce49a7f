/*
 * Drives the shared keyboard through text fields and checks four things: the order of delegate
 * begin/end calls against the keyboard's show and hide notifications, the keys each layout and pad
 * offers, what tapping them types, and when focus is refused or lost. The fixture builds three
 * fields named by their placeholders (A, B, and a number-pad PIN). Their delegate and both
 * notification observers write into one Journal, so each test compares a single ordered list.
 * TestDriverInput focuses, taps, types and scrolls, and as the tests use it, announcements queued
 * by its calls have already run when it returns.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/ui/AlertView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;
using inputtest::Journal;

namespace {

// Logs each begin and end as the field's placeholder plus a word, so the placeholder serves as the
// field's name in the journal.
class Events : public kv::Object, public TextFieldDelegate {
public:
    KV_UI_TEXT_FIELD_DELEGATE_OFFERS_OVERRIDES(Events)
    explicit Events(Journal& j) : j_(j) {}
    void textFieldDidBeginEditing(TextField& f) override { j_.add(f.placeholder() + " did-begin"); }
    void textFieldDidEndEditing(TextField& f) override { j_.add(f.placeholder() + " did-end"); }

private:
    Journal& j_;
};

class KeyboardTest : public inputtest::InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        window_ = makeWindow();
        events_ = std::make_shared<Events>(journal_);
        // Fields 50 points apart down the window. Their order in fields_ (A, B, PIN) is what the
        // tests index by.
        for (auto [name, y] : {std::pair{"A", 10.0}, {"B", 60.0}, {"PIN", 110.0}}) {
            auto f = std::make_shared<TextField>(Rect{10, y, 200, 31});
            f->setPlaceholder(name);
            f->setDelegate(events_);
            window_->addSubview(f);
            fields_.push_back(f);
        }
        // Only PIN gets a different kind. Moving between A and B keeps the keyboard type; moving
        // to PIN changes it and so shows again.
        fields_[2]->setKeyboardType(KeyboardType::NumberPad);
        auto& center = NotificationCenter::Current();
        // Observes did-show only when this window is the sender, so a field in another window adds
        // nothing. It records the end frame and logs the keyboard type as an integer; in these
        // tests the default logs 0 and the number pad 4.
        center.addObserver(this, Keyboard::kDidShowNotification, window_, [this](const Notification& n) {
            auto end = Keyboard::frameFromUserInfo(n.userInfo, Keyboard::kFrameEndKey);
            // ASSERT inside a lambda only returns from the lambda: a missing frame still fails the
            // test, but no journal entry is made.
            ASSERT_TRUE(end.has_value());
            ends_.push_back(*end);
            journal_.add("show " + std::to_string(n.userInfo.at(Keyboard::kTypeKey).asInteger()));
        });
        // A nullptr sender observes every sender, so a hide caused from another window still
        // reaches the journal.
        center.addObserver(this, Keyboard::kDidHideNotification, nullptr,
                           [this](const Notification&) { journal_.add("hide"); });
    }
    void TearDown() override {
        // Removes every observer registered under this, so lambdas capturing this are not called
        // once the fixture is gone; it runs before the base resets focus and keyboard.
        NotificationCenter::Current().removeObserver(this);
        InputTest::TearDown();
    }
    // Focuses without running the loop, as code inside an event would.
    void focusNow(int i) { fields_[static_cast<size_t>(i)]->becomeFirstResponder(); }

    std::shared_ptr<Window> window_;
    std::shared_ptr<Events> events_;
    std::vector<std::shared_ptr<TextField>> fields_;
    Journal journal_;
    std::vector<Rect> ends_;
};

// did-begin comes inside the focusing call and the keyboard is visible at once, but did-show waits
// for a later run-loop turn.
TEST_F(KeyboardTest, DidShowComesOnceOnALaterTurnAfterTheBeginEvents) {
    focusNow(0);
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-begin"})) << "nothing inside the call";
    EXPECT_TRUE(Keyboard::Current().isVisible());
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-begin", "show 0"}));
    // The end frame lies across the bottom of the window, in its coordinates.
    ASSERT_EQ(ends_.size(), 1u);
    // The window is 480 high, so the end frame spans the full 320 width with its top at 480 −
    // kHeight, in window coordinates.
    EXPECT_EQ(ends_[0], (Rect{0, 480 - Keyboard::kHeight, 320, Keyboard::kHeight}));
    EXPECT_EQ(TestDriverInput::keyboardState().frame, ends_[0]);

    // A move to a field of the same kind shows nothing new.
    journal_.clear();
    focusNow(1);
    kv::RunLoop::Current().runUntilIdle();
    // No new show: A and B share the default kind, so only the delegate calls appear.
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-end", "B did-begin"}));
}

TEST_F(KeyboardTest, AKindChangeShowsAgainAndResigningHides) {
    TestDriverInput driver;
    // Focusing A then PIN gives two shows, 0 then 4, because PIN's number pad is a different kind.
    driver.focus(fields_[0]);
    driver.focus(fields_[2]);
    EXPECT_EQ(journal_.lines,
              (std::vector<std::string>{"A did-begin", "show 0", "A did-end", "PIN did-begin", "show 4"}));
    EXPECT_EQ(TestDriverInput::keyboardState().type, KeyboardType::NumberPad);
    // A kind change of the edited field itself shows again too.
    fields_[2]->setKeyboardType(KeyboardType::NumbersAndPunctuation);
    driver.runUntilIdle();
    EXPECT_EQ(journal_.lines.back(), "show 2");

    journal_.clear();
    // Resigning clears visible at once but leaves announced set until the queued hide runs on a
    // later turn.
    fields_[2]->resignFirstResponder();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"PIN did-end"}));
    EXPECT_FALSE(TestDriverInput::keyboardState().visible);
    EXPECT_TRUE(TestDriverInput::keyboardState().announced);
    driver.runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"PIN did-end", "hide"}));
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    // A second resign, or focus and resign within one turn, announces nothing.
    journal_.clear();
    // Focus and resign in one turn: did-begin and did-end are logged, but neither show nor hide is
    // posted.
    focusNow(0);
    fields_[0]->resignFirstResponder();
    driver.runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-begin", "A did-end"}));
}

TEST_F(KeyboardTest, ObserversOfAnotherWindowHearNoShow) {
    auto other = std::make_shared<Window>(Rect{0, 0, 320, 568});
    auto field = std::make_shared<TextField>(Rect{0, 0, 100, 30});
    other->addSubview(field);
    TestDriverInput driver;
    // This window is not the observed sender, so its show is never logged; the hide that follows
    // is.
    driver.focus(field);
    EXPECT_TRUE(journal_.lines.empty());
    driver.resignFocus();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"hide"})) << "hide is observed from any sender";
}

TEST_F(KeyboardTest, TappedKeysTypeDeleteTurnPagesAndReturnAsAPhonesDo) {
    TestDriverInput driver;
    int exits = 0;
    fields_[0]->addTarget([&](const kv::ObjectPtr&) { exits++; }, ControlEventEditingDidEndOnExit);
    driver.focus(fields_[0]);
    // After shift the letter keys show (and are named by) capitals, for one
    // letter; then small letters again. The symbols page and back.
    for (const char* key : {"shift", "H", "i", "space", "123", "7", "@", "ABC", "x", "delete"})
        EXPECT_TRUE(driver.tapKey(key)) << key;
    // Trace: shift capitalises H alone, i stays small, space, 123 opens symbols for 7 and @, ABC
    // returns to letters, x is typed, then delete removes it: "Hi 7@".
    EXPECT_EQ(fields_[0]->text(), "Hi 7@");
    EXPECT_FALSE(driver.tapKey("hide")) << "the letters keyboard has no hide key";
    // return fires EditingDidEndOnExit once and ends editing; afterwards no keyboard is up, so no
    // key can be tapped.
    EXPECT_TRUE(driver.tapKey("return"));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(fields_[0]->isEditing()) << "return acts as return: the field lets go";
    EXPECT_FALSE(driver.tapKey("a")) << "no keyboard, no keys";
}

TEST_F(KeyboardTest, TheNumberPadHasTheKeysItShowsAndPutsItselfAway) {
    TestDriverInput driver;
    driver.focus(fields_[2]);
    std::vector<std::string> names;
    for (const auto& key : Keyboard::Current().keys()) names.push_back(key.name);
    // The pad has three rows of 1–9, then hide, 0 and delete, so hide sits left of 0.
    EXPECT_EQ(names, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "hide", "0", "delete"}));
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) EXPECT_TRUE(driver.tapKey(digit));
    EXPECT_TRUE(driver.tapKey("delete"));
    // Ten digits, then delete removes the trailing 0.
    EXPECT_EQ(fields_[2]->text(), "123456789");
    // Every key lies inside the keyboard, and no two overlap.
    const auto keys = Keyboard::Current().keys();
    // Checks each key against the keyboard frame and each pair once (j starts after i) for
    // overlap.
    for (size_t i = 0; i < keys.size(); ++i) {
        const Rect k = keys[i].frame, all = Keyboard::Current().frame();
        EXPECT_TRUE(k.minX() >= all.minX() && k.maxX() <= all.maxX() && k.minY() >= all.minY() &&
                    k.maxY() <= all.maxY())
            << keys[i].name;
        for (size_t j = i + 1; j < keys.size(); ++j)
            EXPECT_FALSE(keys[i].frame.intersects(keys[j].frame)) << keys[i].name << " " << keys[j].name;
    }
    EXPECT_TRUE(driver.tapKey("hide"));
    EXPECT_FALSE(fields_[2]->isEditing());
    // hide ends the field's editing, and by the time tapKey returns the keyboard is no longer
    // announced.
    EXPECT_FALSE(TestDriverInput::keyboardState().announced) << "the keyboard went down";
}

TEST_F(KeyboardTest, AnAlertTakesTheTypingAndAFieldBehindItGetsNone) {
    TestDriverInput driver;
    // type focuses the field as it types, so A is editing when the alert shows.
    driver.type(fields_[0], "ab");
    auto alert = std::make_shared<AlertView>("Another user?", "", nullptr, "No", std::vector<std::string>{"Yes"});
    alert->show();
    driver.runUntilIdle();
    EXPECT_FALSE(fields_[0]->isEditing()) << "the alert took the focus";
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    // Neither a finger nor code gives a field behind the alert the keyboard.
    EXPECT_FALSE(driver.focus(fields_[1]));
    EXPECT_FALSE(fields_[1]->becomeFirstResponder());
    EXPECT_FALSE(driver.type(fields_[0], "c"));
    EXPECT_EQ(fields_[0]->text(), "ab");
    // Removing the alert's panels lifts the block, so the same typing now succeeds.
    ButtonPanel::removeAllPanels();
    EXPECT_TRUE(driver.type(fields_[0], "c"));
    EXPECT_EQ(fields_[0]->text(), "abc");
}

// The keys' names, in the order keys() lists them.
std::vector<std::string> keyNames() {
    std::vector<std::string> names;
    for (const auto& key : Keyboard::Current().keys()) names.push_back(key.name);
    return names;
}

// Searches only the page now shown, since keys() reflects the current layout and page.
bool hasKey(const std::string& name) {
    for (const auto& key : Keyboard::Current().keys())
        if (key.name == name) return true;
    return false;
}

// Searches a given copy of the keys and returns a pointer into that vector, valid only while the
// vector lives; nullptr when no key has the name.
const Keyboard::Key* keyNamed(const std::vector<Keyboard::Key>& keys, const std::string& name) {
    for (const auto& key : keys)
        if (key.name == name) return &key;
    return nullptr;
}

TEST_F(KeyboardTest, APersianWindowTypesPersianOnItsOwnLayoutAndSwitchesToEnglish) {
    window_->setTextDirection(TextDirection::RightToLeft);
    TestDriverInput driver;
    driver.focus(fields_[0]);
    // A right-to-left window opens the Persian layout first.
    EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::Persian) << "the interface language's layout first";
    // The 32 letters of the Persian alphabet, each on a key of its own.
    const std::string alphabet = "ا ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی";
    // Splits on single spaces: after the last letter find returns npos, min clamps it to size, and
    // at = size + 1 ends the loop.
    for (size_t at = 0; at < alphabet.size();) {
        const size_t end = std::min(alphabet.find(' ', at), alphabet.size());
        EXPECT_TRUE(hasKey(alphabet.substr(at, end - at))) << alphabet.substr(at, end - at);
        at = end + 1;
    }
    // A name whose parts the non-joiner keeps apart without a space.
    for (const char* key : {"م", "ح", "م", "د", "\u200C", "ر", "ض", "ا", "space", "ع", "ل", "ی"})
        EXPECT_TRUE(driver.tapKey(key)) << key;
    // The U+200C key puts a non-joiner between the two parts, while space types a real space
    // before the last part.
    EXPECT_EQ(fields_[0]->text(), "محمد\u200Cرضا علی");
    // The number page: Persian digits and the Arabic-script punctuation.
    EXPECT_TRUE(driver.tapKey("123"));
    for (const char* key : {"،", "؛", "؟", "«", "»", "٫"}) EXPECT_TRUE(hasKey(key)) << key;
    for (const char* key : {"space", "۱", "۴", "۰", "۲"}) EXPECT_TRUE(driver.tapKey(key)) << key;
    EXPECT_FALSE(hasKey("1")) << "no Latin digits on the Persian number page";
    EXPECT_TRUE(driver.tapKey("ABC"));
    EXPECT_TRUE(hasKey("ض"));
    // The four Persian digits follow a space after the earlier text.
    EXPECT_EQ(fields_[0]->text(), "محمد\u200Cرضا علی ۱۴۰۲");

    // The switch key: English letters, and back.
    EXPECT_TRUE(driver.tapKey("layout"));
    EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::English);
    for (const char* key : {"space", "shift", "A", "b"}) EXPECT_TRUE(driver.tapKey(key)) << key;
    EXPECT_FALSE(hasKey("ش"));
    // The next field starts on the interface language's layout again.
    driver.focus(fields_[1]);
    EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::Persian);
    EXPECT_TRUE(driver.tapKey("ش"));
    EXPECT_TRUE(driver.tapKey("layout"));
    EXPECT_TRUE(driver.tapKey("x"));
    // The taps after focusing B go to B, so A ends with the space and "Ab" typed before the move.
    EXPECT_EQ(fields_[0]->text(), "محمد\u200Cرضا علی ۱۴۰۲ Ab");
    EXPECT_EQ(fields_[1]->text(), "شx");
}

TEST_F(KeyboardTest, AnEnglishWindowStartsOnEnglishAndASecretOrLatinFieldHasEnglishAlone) {
    window_->setTextDirection(TextDirection::LeftToRight);
    TestDriverInput driver;
    driver.focus(fields_[0]);
    EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::English);
    EXPECT_TRUE(driver.tapKey("layout"));
    // A left-to-right window opens English first, and its switch key still reaches Persian.
    EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::Persian);
    EXPECT_TRUE(driver.tapKey("ب"));
    EXPECT_EQ(fields_[0]->text(), "ب");

    // Secrets and Latin-only kinds type Latin: no Persian, no switch key.
    window_->setTextDirection(TextDirection::RightToLeft);
    for (auto kind :
         {KeyboardType::Default, KeyboardType::ASCIICapable, KeyboardType::URL, KeyboardType::EmailAddress}) {
        fields_[1]->setKeyboardType(kind);
        // Only the Default kind is made secure, so each case gets English alone either because it
        // is secret or because its kind is Latin-only, here in a right-to-left window.
        fields_[1]->setSecureTextEntry(kind == KeyboardType::Default);
        driver.focus(fields_[1]);
        EXPECT_EQ(Keyboard::Current().layout(), Keyboard::Layout::English) << static_cast<int>(kind);
        EXPECT_FALSE(hasKey("layout")) << static_cast<int>(kind);
        EXPECT_TRUE(hasKey("q"));
        driver.resignFocus();
    }
}

TEST_F(KeyboardTest, TheNumberPadOfAPersianWindowShowsAndTypesPersianDigits) {
    struct Case {
        TextDirection direction;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {TextDirection::RightToLeft, {"۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹", "hide", "۰", "delete"}},
        {TextDirection::LeftToRight, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "hide", "0", "delete"}},
    };
    TestDriverInput driver;
    for (const auto& c : cases) {
        window_->setTextDirection(c.direction);
        fields_[2]->setText("");
        driver.focus(fields_[2]);
        EXPECT_EQ(keyNames(), c.names);
        EXPECT_FALSE(hasKey("layout")) << "a pad has digits only";
        // Zero, then one.
        EXPECT_TRUE(driver.tapKey(c.names[10]));
        EXPECT_TRUE(driver.tapKey(c.names[0]));
        EXPECT_EQ(fields_[2]->text(), c.names[10] + c.names[0]);
        driver.resignFocus();
    }
}

// Each pad types what its keys show and refuses anything else, whether it
// comes from a drawn key, the desktop's keyboard or a paste.
TEST_F(KeyboardTest, EachPadTakesItsOwnKeysAloneFromEveryWayOfTyping) {
    struct Case {
        KeyboardType type;
        std::string corner;  // the key left of 0
        std::string taken;
        std::vector<std::string> refused;  // one key's character each; a paste holds it among digits
    };
    // NumberPad takes Persian digits as well as Latin ones (0123 then ۴۵). PhonePad's corner is -,
    // so - is typed here but refused by the other two. DecimalPad's corner is the point.
    const std::vector<Case> cases = {
        {KeyboardType::NumberPad, "hide", "0123۴۵", {"a", "-", "(", ".", " ", "\u202E"}},
        {KeyboardType::PhonePad, "-", "0201-4455667-1", {"a", "(", ".", " ", "#", "\u2066"}},
        {KeyboardType::DecimalPad, ".", "18.5", {"a", "-", ",", "\u066B"}},
    };
    TestDriverInput driver;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        fields_[2]->setKeyboardType(c.type);
        fields_[2]->setText("");
        ASSERT_TRUE(driver.focus(fields_[2]));
        // Index 9 is the key left of 0 on every pad, so this reads the corner key the case names.
        EXPECT_EQ(keyNames()[9], c.corner);
        EXPECT_FALSE(hasKey("a"));
        EXPECT_TRUE(driver.type(fields_[2], c.taken));
        for (const auto& bad : c.refused) {
            EXPECT_FALSE(driver.type(fields_[2], bad)) << bad;
            // The bad character comes after a 7, so the paste is refused whole rather than
            // filtered: text still equals taken afterwards.
            EXPECT_FALSE(driver.paste(fields_[2], "7" + bad)) << bad;
        }
        EXPECT_EQ(fields_[2]->text(), c.taken);
        // NumberPad's corner is hide, which would end editing rather than type, so only the other
        // pads tap their corner.
        if (c.corner != "hide") {
            EXPECT_TRUE(driver.tapKey(c.corner));
            EXPECT_EQ(fields_[2]->text(), c.taken + c.corner);
        }
        driver.resignFocus();
    }
    // A letter keyboard still types anything.
    EXPECT_TRUE(driver.type(fields_[0], "a(1)-"));
    EXPECT_EQ(fields_[0]->text(), "a(1)-");
}

TEST_F(KeyboardTest, EveryPageKeepsItsKeysInsideTheKeyboardApartAndLabelledInItsOwnScript) {
    TestDriverInput driver;
    // Counts any ASCII letter. Each byte is cast to unsigned char so isalpha gets a valid value;
    // in the default C locale the bytes of Persian UTF-8 are not letters.
    auto latin = [](const std::string& label) {
        return std::any_of(label.begin(), label.end(),
                           [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
    };
    for (auto direction : {TextDirection::RightToLeft, TextDirection::LeftToRight}) {
        window_->setTextDirection(direction);
        driver.focus(fields_[0]);
        // Page 0 is the letters and page 1 the number page; the tap at the end of each pass moves
        // on with 123, then back with ABC.
        for (int page = 0; page < 2; ++page) {
            const auto keys = Keyboard::Current().keys();
            const bool persian = Keyboard::Current().layout() == Keyboard::Layout::Persian;
            const Rect all = Keyboard::Current().frame();
            for (size_t i = 0; i < keys.size(); ++i) {
                const Rect k = keys[i].frame;
                EXPECT_TRUE(k.minX() >= all.minX() && k.maxX() <= all.maxX() && k.minY() >= all.minY() &&
                            k.maxY() <= all.maxY())
                    << keys[i].name;
                EXPECT_GE(k.width(), 20) << keys[i].name;
                for (size_t j = i + 1; j < keys.size(); ++j)
                    EXPECT_FALSE(keys[i].frame.intersects(keys[j].frame)) << keys[i].name << " " << keys[j].name;
                if (persian) EXPECT_FALSE(latin(keys[i].label)) << keys[i].label;
            }
            if (persian) {
                // The letters run from the right: ض at the top right.
                const auto* first = keyNamed(keys, page == 0 ? "ض" : "۱");
                ASSERT_NE(first, nullptr);
                // The first Persian letter key's left edge is within 30 points of the right side.
                if (page == 0) EXPECT_GT(first->frame.minX(), all.width() - 30);
                // Space and the non-joiner show Persian words.
                EXPECT_EQ(keyNamed(keys, "space")->label, "فاصله");
                if (page == 0) EXPECT_EQ(keyNamed(keys, "\u200C")->label, "نیم‌فاصله");
            } else {
                EXPECT_EQ(keyNamed(keys, "space")->label, "space");
            }
            driver.tapKey(page == 0 ? "123" : "ABC");
        }
        driver.resignFocus();
    }
}

class Page : public ViewController {};

TEST_F(KeyboardTest, APresentedScreenOrATurnedPageTakesTheKeyboardDown) {
    TestDriverInput driver;
    // A modal screen over the field.
    auto base = std::make_shared<Page>();
    base->view()->setFrame(window_->bounds());
    auto field = std::make_shared<TextField>(Rect{10, 200, 200, 31});
    base->view()->addSubview(field);
    window_->addSubview(base->view());
    driver.focus(field);
    ASSERT_TRUE(field->isEditing());
    auto modal = std::make_shared<Page>();
    // Presenting a modal screen over base ends the field's editing; once the loop runs the
    // keyboard is not announced, and the field refuses focus until the screen is dismissed.
    base->presentModalViewController(modal, false);
    driver.runUntilIdle();
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    EXPECT_FALSE(field->becomeFirstResponder()) << "the field lies behind the presented screen";
    base->dismissModalViewControllerAnimated(false);
    driver.runUntilIdle();
    EXPECT_TRUE(driver.focus(field));

    // A page turned away from the field.
    auto pages = std::make_shared<ScrollView>(Rect{0, 0, 320, 300});
    pages->setPagingEnabled(true);
    pages->setContentSize({640, 300});
    auto onPage = std::make_shared<TextField>(Rect{10, 20, 200, 31});
    pages->addSubview(onPage);
    base->view()->addSubview(pages);
    driver.type(onPage, "12");
    // With paging, a scroll of half a page keeps the field on screen; the full page at 320 takes
    // it out of view and ends editing.
    driver.scrollTo(pages, {160, 0}, true);
    EXPECT_TRUE(onPage->isEditing()) << "half a page on, the field still shows";
    driver.scrollTo(pages, {320, 0}, true);
    EXPECT_FALSE(onPage->isEditing());
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
}

}  // namespace
