#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/TextField.h"
#include "tests/platform/ui/inputs_and_scrolling/InputTestSupport.h"

using namespace kv::ui;
using inputtest::Journal;

namespace {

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
        for (auto [name, y] : {std::pair{"A", 10.0}, {"B", 60.0}, {"PIN", 110.0}}) {
            auto f = std::make_shared<TextField>(Rect{10, y, 200, 31});
            f->setPlaceholder(name);
            f->setDelegate(events_);
            window_->addSubview(f);
            fields_.push_back(f);
        }
        fields_[2]->setKeyboardType(KeyboardType::NumberPad);
        auto& center = NotificationCenter::Current();
        center.addObserver(this, Keyboard::kDidShowNotification, window_, [this](const Notification& n) {
            auto end = Keyboard::frameFromUserInfo(n.userInfo, Keyboard::kFrameEndKey);
            ASSERT_TRUE(end.has_value());
            ends_.push_back(*end);
            journal_.add("show " + std::to_string(n.userInfo.at(Keyboard::kTypeKey).asInteger()));
        });
        center.addObserver(this, Keyboard::kDidHideNotification, nullptr,
                           [this](const Notification&) { journal_.add("hide"); });
    }
    void TearDown() override {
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

TEST_F(KeyboardTest, DidShowComesOnceOnALaterTurnAfterTheBeginEvents) {
    focusNow(0);
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-begin"})) << "nothing inside the call";
    EXPECT_TRUE(Keyboard::Current().isVisible());
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-begin", "show 0"}));
    // The end frame lies across the bottom of the window, in its coordinates.
    ASSERT_EQ(ends_.size(), 1u);
    EXPECT_EQ(ends_[0], (Rect{0, 480 - Keyboard::kHeight, 320, Keyboard::kHeight}));
    EXPECT_EQ(TestDriverInput::keyboardState().frame, ends_[0]);

    // A move to a field of the same kind shows nothing new.
    journal_.clear();
    focusNow(1);
    kv::RunLoop::Current().runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"A did-end", "B did-begin"}));
}

TEST_F(KeyboardTest, AKindChangeShowsAgainAndResigningHides) {
    TestDriverInput driver;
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
    fields_[2]->resignFirstResponder();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"PIN did-end"}));
    EXPECT_FALSE(TestDriverInput::keyboardState().visible);
    EXPECT_TRUE(TestDriverInput::keyboardState().announced);
    driver.runUntilIdle();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"PIN did-end", "hide"}));
    EXPECT_FALSE(TestDriverInput::keyboardState().announced);
    // A second resign, or focus and resign within one turn, announces nothing.
    journal_.clear();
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
    driver.focus(field);
    EXPECT_TRUE(journal_.lines.empty());
    driver.resignFocus();
    EXPECT_EQ(journal_.lines, (std::vector<std::string>{"hide"})) << "hide is observed from any sender";
}

}  // namespace
