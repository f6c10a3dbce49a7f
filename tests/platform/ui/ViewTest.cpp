#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Subviews.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

class ViewTest : public kvtest::AppTest {};

// A view that scrolls its content: the bounds origin is the offset.
std::shared_ptr<View> scrolled(const Rect& frame, Point offset) {
    auto v = std::make_shared<View>(frame);
    v->setBoundsOrigin(offset);
    return v;
}

TEST_F(ViewTest, SubviewsKeepOrderAndMoveBetweenParents) {
    auto a = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto b = std::make_shared<View>(Rect{0, 0, 100, 100});
    auto x = std::make_shared<View>();
    auto y = std::make_shared<View>();
    a->addSubview(x);
    a->addSubview(y);
    EXPECT_EQ(a->subviews(), (std::vector<ViewPtr>{x, y}));
    a->bringSubviewToFront(x);
    EXPECT_EQ(a->subviews(), (std::vector<ViewPtr>{y, x}));
    b->addSubview(x);
    EXPECT_EQ(a->subviews(), (std::vector<ViewPtr>{y}));
    EXPECT_EQ(x->superview(), b);
    x->removeFromSuperview();
    EXPECT_TRUE(b->subviews().empty());
    EXPECT_EQ(x->superview(), nullptr);
    // A view cannot become its own ancestor's child.
    a->addSubview(y);
    y->addSubview(a);
    EXPECT_EQ(a->superview(), nullptr);
}

TEST_F(ViewTest, ConversionCountsFramesAndScrollOffsets) {
    auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    auto scroller = scrolled({10, 20, 300, 200}, {0, 50});
    auto inner = std::make_shared<View>(Rect{5, 100, 50, 50});
    window->addSubview(scroller);
    scroller->addSubview(inner);
    // inner's origin: 10+5, 20+100-50.
    EXPECT_EQ(inner->convertPointToView({0, 0}, nullptr), (Point{15, 70}));
    EXPECT_EQ(inner->convertPointFromView({15, 70}, nullptr), (Point{0, 0}));
    auto other = std::make_shared<View>(Rect{100, 100, 10, 10});
    window->addSubview(other);
    EXPECT_EQ(inner->convertPointToView({1, 1}, other.get()), (Point{-84, -29}));
    EXPECT_EQ(other->convertRectFromView({1, 1, 4, 4}, inner.get()), (Rect{-84, -29, 4, 4}));
    EXPECT_EQ(inner->window(), window);
}

TEST_F(ViewTest, HitTestFindsDeepestVisibleInteractiveEnabledView) {
    auto root = std::make_shared<View>(Rect{0, 0, 320, 480});
    auto panel = std::make_shared<View>(Rect{0, 0, 200, 200});
    auto button = std::make_shared<Button>(Rect{10, 10, 50, 50});
    auto label = std::make_shared<Label>(Rect{100, 10, 50, 50});
    auto cover = std::make_shared<View>(Rect{0, 150, 200, 50});
    root->addSubview(panel);
    panel->addSubview(button);
    panel->addSubview(label);
    root->addSubview(cover);

    EXPECT_EQ(root->hitTest({20, 20}), button);
    EXPECT_EQ(root->hitTest({110, 20}), panel) << "labels take no touches";
    EXPECT_EQ(root->hitTest({20, 160}), cover) << "the topmost view wins";
    button->setEnabled(false);
    EXPECT_EQ(root->hitTest({20, 20}), panel);
    button->setEnabled(true);
    button->setHidden(true);
    EXPECT_EQ(root->hitTest({20, 20}), panel);
    button->setHidden(false);
    panel->setUserInteractionEnabled(false);
    EXPECT_EQ(root->hitTest({20, 20}), root);
    EXPECT_EQ(root->hitTest({400, 20}), nullptr);
}

TEST_F(ViewTest, ViewWithTagSearchesDepthFirst) {
    auto root = std::make_shared<View>();
    auto a = std::make_shared<View>();
    auto a1 = std::make_shared<View>();
    auto b = std::make_shared<View>();
    a1->setTag(7);
    b->setTag(7);
    root->addSubview(a);
    a->addSubview(a1);
    root->addSubview(b);
    EXPECT_EQ(root->viewWithTag(7), a1);
    EXPECT_EQ(root->viewWithTag(0), root);
    EXPECT_EQ(root->viewWithTag(99), nullptr);
}

class Focusable : public View {
public:
    bool canBecomeFirstResponder() const override { return true; }
    bool canResignFirstResponder() const override { return allowResign; }
    bool allowResign = true;
    int began = 0, resigned = 0;

protected:
    void didBecomeFirstResponder() override { ++began; }
    void didResignFirstResponder() override { ++resigned; }
};

TEST_F(ViewTest, FirstResponderMovesAndButtonsRefuse) {
    auto root = std::make_shared<View>();
    auto f1 = std::make_shared<Focusable>();
    auto f2 = std::make_shared<Focusable>();
    auto button = std::make_shared<Button>();
    root->addSubview(f1);
    root->addSubview(f2);
    root->addSubview(button);

    EXPECT_FALSE(button->becomeFirstResponder());
    EXPECT_TRUE(f1->becomeFirstResponder());
    EXPECT_TRUE(f1->isFirstResponder());
    EXPECT_TRUE(f2->becomeFirstResponder());
    EXPECT_EQ(f1->resigned, 1);
    EXPECT_EQ(View::currentFirstResponder(), f2);

    f2->allowResign = false;
    EXPECT_FALSE(f1->becomeFirstResponder()) << "the holder refused to give up the focus";
    EXPECT_TRUE(f2->isFirstResponder());
    EXPECT_TRUE(root->endEditing(true));
    EXPECT_EQ(View::currentFirstResponder(), nullptr);

    f1->becomeFirstResponder();
    f1->removeFromSuperview();
    EXPECT_FALSE(f1->isFirstResponder()) << "leaving the tree gives up the focus";
}

TEST_F(ViewTest, TypeTestsTellKindFromExactClass) {
    ViewPtr button = std::make_shared<Button>();
    EXPECT_TRUE(button->isKindOf<Control>());
    EXPECT_TRUE(button->isKindOf<View>());
    EXPECT_FALSE(button->isMemberOf<Control>());
    EXPECT_TRUE(button->isMemberOf<Button>());
    EXPECT_FALSE(button->isKindOf<Label>());
    EXPECT_EQ(button->className(), "Button");
}

TEST_F(ViewTest, SubviewsOfTypeTakesDirectSubviewsOfTheKindInOrder) {
    class WideButton : public Button {};
    auto root = std::make_shared<View>();
    auto first = std::make_shared<Button>();
    auto label = std::make_shared<Label>();
    auto wide = std::make_shared<WideButton>();
    auto box = std::make_shared<View>();
    root->addSubview(first);
    root->addSubview(label);
    root->addSubview(box);
    root->addSubview(wide);
    box->addSubview(std::make_shared<Button>());

    const auto buttons = subviewsOfType<Button>(*root);
    ASSERT_EQ(buttons.size(), 2u) << "a subclass counts; a button inside a subview does not";
    EXPECT_EQ(buttons[0], first);
    EXPECT_EQ(buttons[1], wide);
    EXPECT_TRUE(subviewsOfType<Label>(*box).empty());
}

// Notes each didMoveToWindow it hears: its name, whether it is in a window
// then, and the direction of its texts then.
class WindowListener : public View {
public:
    WindowListener(std::string name, std::vector<std::string>& heard) : name_(std::move(name)), heard_(heard) {}

protected:
    void didMoveToWindow() override {
        const auto direction = effectiveTextDirection();
        heard_.push_back(name_ + (window() ? " in " : " out ") +
                         (direction == TextDirection::RightToLeft   ? "rtl"
                          : direction == TextDirection::LeftToRight ? "ltr"
                                                                    : "auto"));
    }

private:
    std::string name_;
    std::vector<std::string>& heard_;
};

TEST_F(ViewTest, ATreeHearsWhenItJoinsLeavesOrChangesItsWindow) {
    using Heard = std::vector<std::string>;
    Heard heard;
    auto rtl = std::make_shared<Window>(Rect{0, 0, 320, 480});
    rtl->setTextDirection(TextDirection::RightToLeft);
    auto ltr = std::make_shared<Window>(Rect{0, 0, 320, 480});
    ltr->setTextDirection(TextDirection::LeftToRight);
    auto page = std::make_shared<WindowListener>("page", heard);
    auto table = std::make_shared<WindowListener>("table", heard);
    auto cell = std::make_shared<WindowListener>("cell", heard);
    auto holder = std::make_shared<View>();

    // Built away from any window: nothing is decided yet, nothing is told.
    page->addSubview(table);
    table->addSubview(cell);
    EXPECT_TRUE(heard.empty());

    // Joining a window, the whole tree hears, outer views first, and the
    // window's direction holds for each of them by then.
    rtl->addSubview(page);
    EXPECT_EQ(heard, (Heard{"page in rtl", "table in rtl", "cell in rtl"}));

    // Moving inside the same window changes nothing to hear.
    heard.clear();
    rtl->addSubview(holder);
    holder->addSubview(table);
    EXPECT_TRUE(heard.empty());

    // Leaving hears "out"; a view added straight into a window's tree hears "in".
    cell->removeFromSuperview();
    table->insertSubview(cell, 0);
    EXPECT_EQ(heard, (Heard{"cell out auto", "cell in rtl"}));

    // Moved to another window at once, a subtree hears once, with the new direction.
    heard.clear();
    ltr->addSubview(holder);
    EXPECT_EQ(heard, (Heard{"table in ltr", "cell in ltr"}));

    // Moved to a tree that is no window, the subtree hears "out" once;
    // leaving that tree, nothing.
    heard.clear();
    auto loose = std::make_shared<View>();
    loose->addSubview(holder);
    EXPECT_EQ(heard, (Heard{"table out auto", "cell out auto"}));
    heard.clear();
    holder->removeFromSuperview();
    EXPECT_TRUE(heard.empty());
}

}  // namespace

TEST_F(ViewTest, TextDirectionIsInheritedAndAutoByDefault) {
    auto root = std::make_shared<View>();
    auto page = std::make_shared<View>();
    auto label = std::make_shared<Label>();
    root->addSubview(page);
    page->addSubview(label);

    // Nothing set anywhere: the first strong character decides.
    EXPECT_EQ(label->effectiveTextDirection(), TextDirection::Auto);
    EXPECT_TRUE(label->isRightToLeft("۱۲ موجودی ATM"));
    EXPECT_FALSE(label->isRightToLeft("12 ATM موجودی"));
    EXPECT_FALSE(label->isRightToLeft("123"));

    // Set once at the root, it holds for the whole tree: a text with
    // characters of both directions, or none, runs the tree's way.
    root->setTextDirection(TextDirection::RightToLeft);
    EXPECT_EQ(label->effectiveTextDirection(), TextDirection::RightToLeft);
    EXPECT_TRUE(label->isRightToLeft("12 ATM موجودی"));
    EXPECT_TRUE(label->isRightToLeft("123"));

    // A view between sets its own, for itself and what it holds.
    page->setTextDirection(TextDirection::LeftToRight);
    EXPECT_FALSE(label->isRightToLeft("۱۲ موجودی ATM"));
    EXPECT_TRUE(root->isRightToLeft("12 ATM موجودی"));
    page->setTextDirection(TextDirection::Auto);
    EXPECT_FALSE(label->isRightToLeft("12 ATM موجودی"));

    // Moved to another tree, a view takes that tree's direction.
    auto other = std::make_shared<View>();
    other->setTextDirection(TextDirection::LeftToRight);
    other->addSubview(label);
    EXPECT_EQ(label->textDirection(), TextDirection::Inherited);
    EXPECT_FALSE(label->isRightToLeft("۱۲ موجودی ATM"));
    label->removeFromSuperview();
    EXPECT_TRUE(label->isRightToLeft("۱۲ موجودی ATM"));
}

// A text wholly in the other script than the tree's keeps its own direction:
// an English address ends with its full stop on the right on a Persian
// screen, a Persian branch name reads from the right on an English one.
TEST_F(ViewTest, ATextWhollyInTheOtherScriptKeepsItsOwnDirection) {
    struct Case {
        TextDirection tree;
        const char* text;
        bool rightToLeft;
    };
    const Case cases[] = {
        {TextDirection::RightToLeft, "12 Valiasr St., Tehran.", false},
        {TextDirection::RightToLeft, "شعبه مرکزی، خیابان ATM.", true},
        {TextDirection::RightToLeft, "۱۲۳/۴۵.", true},
        {TextDirection::LeftToRight, "شعبه مرکزی.", true},
        {TextDirection::LeftToRight, "Branch شعبه.", false},
        {TextDirection::LeftToRight, "12/45.", false},
        // What stands in an isolate does not count: a Persian month set
        // apart inside an English date.
        {TextDirection::LeftToRight, "5 \u2068فروردین\u2069 1454", false},
        {TextDirection::RightToLeft, "\u2068Tabriz\u2069.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto root = std::make_shared<View>();
        auto label = std::make_shared<Label>();
        root->addSubview(label);
        root->setTextDirection(c.tree);
        EXPECT_EQ(label->isRightToLeft(c.text), c.rightToLeft);
    }
}

// Natural alignment is said before the view is in a window and resolved from
// the window it is in, each time it is drawn: the reading side of a
// right-to-left window is the right, of any other the left.
TEST_F(ViewTest, NaturalAlignmentFollowsTheWindowTheViewIsIn) {
    auto rtl = std::make_shared<Window>(Rect{0, 0, 320, 480});
    rtl->setTextDirection(TextDirection::RightToLeft);
    auto ltr = std::make_shared<Window>(Rect{0, 0, 320, 480});
    ltr->setTextDirection(TextDirection::LeftToRight);

    auto page = std::make_shared<View>();
    auto label = std::make_shared<Label>();
    auto field = std::make_shared<TextField>();
    page->addSubview(label);
    page->addSubview(field);
    for (const auto& view : std::vector<ViewPtr>{label, field}) {
        // Before any window: said, and drawn on the left.
        EXPECT_EQ(view->resolvedAlignment(TextAlignment::Natural), TextAlignment::Left);
    }
    label->setTextAlignment(TextAlignment::Natural);
    field->setTextAlignment(TextAlignment::Natural);

    rtl->addSubview(page);
    EXPECT_EQ(label->textAlignment(), TextAlignment::Natural) << "what the view says is kept";
    EXPECT_EQ(label->resolvedAlignment(label->textAlignment()), TextAlignment::Right);
    EXPECT_EQ(field->resolvedAlignment(field->textAlignment()), TextAlignment::Right);

    ltr->addSubview(page);
    EXPECT_EQ(label->resolvedAlignment(label->textAlignment()), TextAlignment::Left);
    EXPECT_EQ(field->resolvedAlignment(field->textAlignment()), TextAlignment::Left);

    page->removeFromSuperview();
    rtl->addSubview(page);
    EXPECT_EQ(label->resolvedAlignment(label->textAlignment()), TextAlignment::Right);

    // The other alignments are drawn as asked, in either window.
    for (auto asked : {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right}) {
        EXPECT_EQ(label->resolvedAlignment(asked), asked);
        EXPECT_EQ(ltr->resolvedAlignment(asked), asked);
    }
}
