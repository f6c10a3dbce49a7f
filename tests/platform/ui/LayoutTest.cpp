/*
 * Tests the layout loader, which parses layout text files, makes the objects they describe, sets
 * outlets and actions on those objects and on an optional owner, then wakes the objects. It also
 * reports errors as "file:line: message". The fixture points the bundle directory at the tests'
 * layouts folder, clears the loader's cache before and after each test, and registers the helper
 * view classes by name so files can use them. Each helper records what it could see at wake or
 * load time, which lets the tests check the order: connections first, then `awakeFromNib` and
 * `viewDidLoad`.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Paths.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/ViewController.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;

namespace {

std::string layoutsFolder() {
    // The folder lies under the tests directory, in platform/ui/layouts.
    return (std::filesystem::path(kvtest::testsDirectory()) / "platform" / "ui" / "layouts").string();
}

// A gadget that loads its own layout when the outer file wakes it.
class TestGadget : public View {
public:
    // Loads a second layout while the outer file is still being instantiated. ASSERT_TRUE returns
    // from this void function on failure, leaving `body` empty. The loaded file's first top-level
    // object becomes `body`.
    void awakeFromNib() override {
        auto loaded = LayoutLoader::loadNamed("Gadget");
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        body = loaded.objectAt<View>(0);
        addSubview(body);
    }
    ViewPtr body;
};

// Checks at wake-up that the file's connections are already made.
class AwakeProbe : public View {
public:
    const Connections& connections() const override {
        // The table is built once, from View's connections plus a "partner" outlet. A file can
        // therefore set View's outlets and this one on the probe.
        static const Connections table(View::connections(), {outlet("partner", &AwakeProbe::partner)});
        return table;
    }
    // The outlet is a weak_ptr, so the probe does not keep the button alive. The flag records
    // whether the outlet was already set when the probe woke.
    void awakeFromNib() override { partnerAtAwake = partner.lock() != nullptr; }
    std::weak_ptr<Button> partner;
    bool partnerAtAwake = false;
};

// A gadget with a table of its own over Label's: a new property, and "text"
// taken over from its base.
class BadgeLabel : public Label {
public:
    const LayoutProperties& layoutProperties() const override {
        // The "badge" entry takes a LayoutValue::count, which the tests expect to reject -1. The
        // "text" entry replaces Label's setter and wraps the text in brackets, so "x" becomes
        // "[x]". Other properties, such as lines and frame, come from Label's table and its bases.
        static const LayoutProperties table(
            Label::layoutProperties(),
            {
                layoutProperty<BadgeLabel>("badge", LayoutValue::count, [](BadgeLabel& l, int n) { l.badge = n; }),
                layoutProperty<BadgeLabel>("text", LayoutValue::text,
                                           [](BadgeLabel& l, const std::string& t) { l.setText("[" + t + "]"); }),
            });
        return table;
    }
    int badge = 0;
};
// Makes BadgeLabel available by name, so a file can write "BadgeLabel b" without the fixture
// registering it.
KV_UI_REGISTER_CLASS(BadgeLabel);

class TestOwner : public ViewController {
public:
    // "Owned" is the name of the layout this controller's view comes from; the first test reaches
    // it through `view()`.
    TestOwner() : ViewController("Owned") {}
    const Connections& connections() const override {
        // The action is registered under the selector "btnOk_Clicked:", with the trailing colon,
        // and files must name it the same way.
        static const Connections table(ViewController::connections(),
                                       {
                                           outlet("lblTitle", &TestOwner::lblTitle),
                                           outlet("btnOk", &TestOwner::btnOk),
                                           outlet("gadget", &TestOwner::gadget),
                                           action("btnOk_Clicked:", &TestOwner::btnOk_Clicked),
                                       });
        return table;
    }
    // True only if all three outlets were set before the view finished loading.
    void viewDidLoad() override { outletsAtLoad = lblTitle && btnOk && gadget; }
    void btnOk_Clicked(const kv::ObjectPtr& sender) { clickedBy = sender; }

    std::shared_ptr<Label> lblTitle;
    std::shared_ptr<Button> btnOk;
    std::shared_ptr<TestGadget> gadget;
    bool outletsAtLoad = false;
    kv::ObjectPtr clickedBy;
};

class LayoutTest : public kvtest::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The previous bundle directory is saved so TearDown can restore it for other tests.
        savedBundle_ = kv::Paths::bundleDirectory();
        kv::Paths::setBundleDirectory(layoutsFolder());
        // Clearing the cache stops a layout parsed under another bundle directory from being
        // reused here.
        LayoutLoader::clearCache();
        auto& registry = ClassRegistry::Current();
        registry.registerClass<TestGadget>("TestGadget");
        registry.registerClass<AwakeProbe>("AwakeProbe");
    }
    void TearDown() override {
        LayoutLoader::clearCache();
        kv::Paths::setBundleDirectory(savedBundle_);
        AppTest::TearDown();
    }
    std::string savedBundle_;
};

TEST_F(LayoutTest, OwnerGetsOutletsAndActionsAndTheGadgetLoadsItsOwnLayout) {
    auto owner = std::make_shared<TestOwner>();
    // Asking for the view loads the "Owned" layout with this controller as its owner, which sets
    // the outlets and calls `viewDidLoad`.
    ViewPtr root = owner->view();
    ASSERT_TRUE(owner->outletsAtLoad) << "outlets are connected before viewDidLoad";
    EXPECT_EQ(root->frame(), (Rect{0, 0, 320, 460}));
    EXPECT_EQ(root->backgroundColor(), Color::rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(owner->lblTitle->text(), "Title.Key");
    EXPECT_EQ(owner->lblTitle->font(), Font::boldSystemFont(15));
    EXPECT_EQ(owner->lblTitle->textAlignment(), TextAlignment::Center);
    EXPECT_EQ(owner->btnOk->tag(), 2);
    EXPECT_EQ(owner->btnOk->titleForState(ControlStateHighlighted), "OK!");
    EXPECT_EQ(owner->btnOk->titleColorForState(ControlStateDisabled), Color::gray());
    EXPECT_EQ(root->viewWithTag(2), owner->btnOk);

    ASSERT_TRUE(owner->gadget->body);
    // The gadget's body comes from its own "Gadget" layout, loaded during the outer file's
    // wake-up.
    EXPECT_EQ(TestDriver::textOf(owner->gadget->body->subviews().at(0)), "gadget");

    // The probe is expected to be the root's last subview.
    auto probe = std::dynamic_pointer_cast<AwakeProbe>(root->subviews().back());
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->partnerAtAwake) << "awake comes after every connection of the file";
    EXPECT_TRUE(probe->isHidden());
    EXPECT_FALSE(probe->isUserInteractionEnabled());

    EXPECT_EQ(TestDriver::outlet<Button>(owner, "btnOk"), owner->btnOk);

    TestDriver driver(root);
    // Tapping the button sends its touch-up-inside action to the owner's btnOk_Clicked: with the
    // button as sender.
    ASSERT_TRUE(driver.tap(owner->btnOk));
    EXPECT_EQ(owner->clickedBy, owner->btnOk) << "the action gets the button as sender";
}

TEST_F(LayoutTest, EachLoadGivesFreshObjects) {
    auto first = LayoutLoader::loadNamed("Gadget");
    auto second = LayoutLoader::loadNamed("Gadget");
    ASSERT_TRUE(first.ok() && second.ok());
    // Separate loads of one layout give separate object trees.
    EXPECT_NE(first.objectAt(0), second.objectAt(0));
    EXPECT_NE(first.named.at("caption"), second.named.at("caption"));
    // Both come from one parsed file.
    EXPECT_EQ(LayoutLoader::layoutNamed("Gadget"), LayoutLoader::layoutNamed("Gadget"));
}

TEST_F(LayoutTest, TopLevelObjectsAreNumberedInFileOrder) {
    auto owner = std::make_shared<TestOwner>();
    auto loaded = LayoutLoader::loadNamed("Owned", owner);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    ASSERT_EQ(loaded.objects.size(), 2u);
    EXPECT_EQ(loaded.objectAt<View>(1)->tag(), 9);
    // An index past the end gives nullptr rather than failing.
    EXPECT_EQ(loaded.objectAt(2), nullptr);
}

TEST_F(LayoutTest, OneTopLevelObjectIsMadeAloneWithItsOwnConnections) {
    const std::string text =
        "AwakeProbe first\n"
        "  TestGadget gadget\n"
        "Button second\n"
        "  tag: 7\n"
        "AwakeProbe third\n"
        "  frame: [0, 0, 100, 100]\n"
        "  Button partner\n"
        "    frame: [10, 10, 50, 30]\n"
        "outlet first.partner = second\n"
        "outlet owner.gadget = gadget\n"
        "outlet third.partner = partner\n"
        "action second touchUpInside = owner.btnOk_Clicked:\n"
        "action partner touchUpInside = owner.btnOk_Clicked:\n";
    std::string error;
    auto layout = Layout::parse(text, "t.layout", &error);
    ASSERT_TRUE(layout) << error;
    auto owner = std::make_shared<TestOwner>();
    // Index 2 makes only the third top-level object and its subtree. Connections that touch the
    // other objects, such as first.partner and owner.gadget, are skipped.
    auto third = layout->instantiate(owner, 2);
    ASSERT_TRUE(third.ok()) << third.error;
    // The places of the others stay, empty; nothing of them is made or woken.
    ASSERT_EQ(third.objects.size(), 3u);
    EXPECT_EQ(third.objectAt(0), nullptr);
    EXPECT_EQ(third.objectAt(1), nullptr);
    EXPECT_FALSE(third.named.count("gadget"));
    EXPECT_EQ(owner->gadget, nullptr);
    auto probe = third.objectAt<AwakeProbe>(2);
    ASSERT_TRUE(probe);
    EXPECT_TRUE(probe->partnerAtAwake) << "its own connections are made before it wakes";
    TestDriver driver(probe);
    // The action from the partner button still reaches the owner, because both ends of it exist in
    // this partial build.
    ASSERT_TRUE(driver.tap(std::dynamic_pointer_cast<Button>(third.named.at("partner"))));
    EXPECT_EQ(owner->clickedBy, third.named.at("partner"));

    // The whole file as before, and an unknown name is still an error.
    auto all = layout->instantiate(owner);
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_EQ(all.objectAt<Button>(1)->tag(), 7);
    EXPECT_EQ(owner->gadget, all.named.at("gadget"));
    // An unknown id in an outlet still parses and is reported only when the object is made, with
    // the connection's line number, here 3.
    auto wrong = Layout::parse("View a\nAwakeProbe b\noutlet b.partner = nobody\n", "t.layout", &error);
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->instantiate(nullptr, 0).error, "t.layout:3: unknown id 'nobody'");
}

TEST_F(LayoutTest, FileErrorsNameTheFileAndLine) {
    // A missing file is reported without a line, an unknown class with its line, and a layout that
    // sets owner outlets but gets no owner with the line that needs it.
    EXPECT_EQ(LayoutLoader::loadNamed("NoSuchLayout").error, "NoSuchLayout.layout: no such layout");
    EXPECT_EQ(LayoutLoader::loadNamed("Broken").error, "Broken.layout:3: unknown class 'NoSuchClass'");
    EXPECT_EQ(LayoutLoader::loadNamed("NeedsOwner").error, "NeedsOwner.layout:2: this layout needs an owner");
}

// Pairs a layout text with the exact error message expected for it.
struct BadText {
    const char* text;
    const char* error;
};

TEST_F(LayoutTest, MalformedTextIsAnErrorNotACrash) {
    const BadText cases[] = {
        {"", "t.layout:0: no objects"},
        {"  View v", "t.layout:1: a top-level object starts at column 0"},
        {"frame: [0, 0, 1, 1]", "t.layout:1: property 'frame' outside an object"},
        {"View v\n  text: \"open", "t.layout:2: a quoted text is not closed"},
        {"View v\n  frame: [0, 0, 1", "t.layout:2: a list is not closed"},
        {"View v\n  frame: \"a\\q\"", "t.layout:2: unknown escape \\q"},
        {"View v\n\tframe: [0]", "t.layout:2: tabs are not allowed; indent with spaces"},
        {"View v\nView v", "t.layout:2: duplicate id 'v'"},
        {"View owner", "t.layout:1: the id 'owner' names the file's owner"},
        {"View v extra", "t.layout:1: unexpected text after the object's id"},
        {"View v\noutlet v = v", "t.layout:2: outlet: <source>.<name> = <target> expected"},
        {"View v\naction v tap = owner.x:", "t.layout:2: unknown control event 'tap'"},
        {"View v\n  frame: [0, 0, 1, 1] x", "t.layout:2: unexpected text after the value of 'frame'"},
    };
    for (auto& c : cases) {
        std::string error;
        // A failed parse gives nullptr and fills in the error text.
        EXPECT_EQ(Layout::parse(c.text, "t.layout", &error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST_F(LayoutTest, UnknownNamesFailAtInstantiation) {
    // These parse but fail when instantiated, because property names, values, outlets and actions
    // are checked against each class's tables only then. A frame of three numbers parses as a list
    // but is a bad value. btnOk rejects a plain View because the kind is wrong. A View has no
    // control events to send actions from.
    const BadText cases[] = {
        {"View v\n  frame: [0, 0, 1]", "t.layout:2: unknown property or bad value 'frame' for View"},
        {"View v\n  colour: red", "t.layout:2: unknown property or bad value 'colour' for View"},
        {"Label v\n  alignment: middle", "t.layout:2: unknown property or bad value 'alignment' for Label"},
        {"Button b\n  title.pressed: \"x\"", "t.layout:2: unknown property or bad value 'title.pressed' for Button"},
        {"View v\noutlet v.nothing = v",
         "t.layout:2: unknown outlet 'nothing' of View (or an object of the wrong kind)"},
        {"View v\noutlet owner.btnOk = v",
         "t.layout:2: unknown outlet 'btnOk' of TestOwner (or an object of the wrong kind)"},
        {"View v\noutlet w.view = v", "t.layout:2: unknown id 'w'"},
        {"Button b\naction b touchUpInside = owner.nothing:", "t.layout:2: unknown action 'nothing:' of TestOwner"},
        {"View v\naction v touchUpInside = owner.btnOk_Clicked:", "t.layout:2: 'v' cannot send actions"},
    };
    auto owner = std::make_shared<TestOwner>();
    for (auto& c : cases) {
        std::string error;
        auto layout = Layout::parse(c.text, "t.layout", &error);
        ASSERT_TRUE(layout) << c.text << ": " << error;
        EXPECT_EQ(layout->instantiate(owner).error, c.error) << c.text;
    }
}

TEST_F(LayoutTest, SubclassTablesAddToTheirBasesAndTakePrecedence) {
    std::string error;
    auto layout = Layout::parse(
        "BadgeLabel b\n"
        "  badge: 3\n"
        "  text: \"x\"\n"
        "  lines: 2\n"
        "  frame: [0, 0, 10, 10]\n",
        "t.layout", &error);
    ASSERT_TRUE(layout) << error;
    // No owner is passed, which is fine because the text names no owner connections.
    auto result = layout->instantiate();
    ASSERT_TRUE(result.ok()) << result.error;
    auto b = result.objectAt<BadgeLabel>(0);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->badge, 3);
    EXPECT_EQ(b->text(), "[x]");
    EXPECT_EQ(b->numberOfLines(), 2);
    EXPECT_EQ(b->frame(), (Rect{0, 0, 10, 10}));

    const BadText cases[] = {
        {"BadgeLabel b\n  badge: -1", "t.layout:2: unknown property or bad value 'badge' for BadgeLabel"},
        {"BadgeLabel b\n  colour: red", "t.layout:2: unknown property or bad value 'colour' for BadgeLabel"},
        {"Label b\n  badge: 1", "t.layout:2: unknown property or bad value 'badge' for Label"},
    };
    for (auto& c : cases) {
        auto bad = Layout::parse(c.text, "t.layout", &error);
        ASSERT_TRUE(bad) << c.text << ": " << error;
        EXPECT_EQ(bad->instantiate().error, c.error) << c.text;
    }
}

TEST_F(LayoutTest, ValuesOfEveryKindReachTheirProperties) {
    std::string error;
    // Covers fractional and negative numbers, booleans, a quoted text with escaped quotes and a
    // newline, a bare non-ASCII text, a quoted colour with an alpha byte, a font given by its size
    // alone, and a title set for one control state through "title.selected".
    auto layout = Layout::parse(
        "Button b\n"
        "  frame: [1.5, -2, 30, 40]\n"
        "  enabled: false\n"
        "  selected: true\n"
        "  alpha: 0.5\n"
        "  title: \"say \\\"hi\\\"\\n\"\n"
        "  title.selected: سلام\n"
        "  shadowColor: \"#00000080\"\n"
        "  font: 12\n",
        "t.layout", &error);
    ASSERT_TRUE(layout) << error;
    auto result = layout->instantiate();
    ASSERT_TRUE(result.ok()) << result.error;
    auto b = result.objectAt<Button>(0);
    EXPECT_EQ(b->frame(), (Rect{1.5, -2, 30, 40}));
    EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(b->isSelected());
    EXPECT_DOUBLE_EQ(b->alpha(), 0.5);
    EXPECT_EQ(b->titleForState(ControlStateNormal), "say \"hi\"\n");
    EXPECT_EQ(b->titleForState(ControlStateSelected), "سلام");
    // The colour's string form matches the text it was read from, alpha included.
    EXPECT_EQ(b->titleShadowColorForState(ControlStateNormal).toString(), "#00000080");
    // A bare number for "font" gives the system font at that size.
    EXPECT_EQ(b->font(), Font::systemFont(12));
}

}  // namespace
