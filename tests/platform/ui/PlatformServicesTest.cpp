/*
 * Tests the process-wide services a program starts from: screen metrics, the localised string
 * tables, the notification centre, the application life cycle and its end, and the class registry.
 * Each service is a singleton reached through Current(), so state left by one test would reach the
 * next; the fixture's TearDown resets every one that these tests change. Several tests depend on
 * the run loop, where posted work and timers wait until the loop runs or the application ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Files.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "tests/support/TestSupport.h"

using namespace kv::ui;
using kv::Localization;
using kv::localizedString;

namespace {

class PlatformServicesTest : public kvtest::AppTest {
protected:
    // Resets each singleton touched here before the base teardown. Without it, for example, tall
    // metrics or leftover observers would carry into later tests.
    void TearDown() override {
        Screen::Current().resetMetrics();
        Application::Current().reset();
        NotificationCenter::Current().removeAll();
        Localization::Current().reload();
        AppTest::TearDown();
    }
};

// A tall layout needs both scale 2 and a height other than 480. Of the four cases only {2.0, 568}
// is tall, while the bounds follow the set metrics in every case.
TEST_F(PlatformServicesTest, TallLayoutsNeedScaleTwoAndAHeightOtherThan480) {
    struct Case {
        double scale;
        double height;
        bool tall;
    };
    for (auto c : {Case{2.0, 568, true}, Case{2.0, 480, false}, Case{1.0, 568, false}, Case{1.0, 480, false}}) {
        Screen::Current().setMetrics(c.scale, {320, c.height});
        EXPECT_EQ(Screen::Current().prefersTallLayouts(), c.tall) << c.scale << " " << c.height;
        EXPECT_EQ(Screen::Current().bounds(), (Rect{0, 0, 320, c.height}));
    }
}

// Builds a bundle under the test's data root with an English and a Persian table, points the
// bundle directory at it, and restores the saved directory at the end.
TEST_F(PlatformServicesTest, LocalisedStringsComeFromTheLanguagesTable) {
    std::string saved = kv::Paths::bundleDirectory();
    std::string bundle = kv::files::join(dataRoot_, "bundle");
    kv::files::createDirectories(bundle);
    kv::Paths::setBundleDirectory(bundle);
    kv::Dictionary en{{"UIAlertView.Button.OK", "OK"}};
    kv::Dictionary fa{{"UIAlertView.Button.OK", "تأیید"}};
    ASSERT_TRUE(kv::plist::writeFileAtomically(kv::files::join(bundle, "Localizable-en.plist"), en));
    ASSERT_TRUE(kv::plist::writeFileAtomically(kv::files::join(bundle, "Localizable-fa.plist"), fa));

    auto& l10n = Localization::Current();
    l10n.reload();
    // With nothing stored in the defaults, the Persian table is chosen.
    EXPECT_EQ(l10n.language(), "fa") << "Persian when nothing is stored";
    EXPECT_EQ(localizedString("UIAlertView.Button.OK"), "تأیید");

    // ApplicationLanguage is stored and reloaded, yet the Persian table stays: only AppleLanguages
    // moves the choice here.
    kv::UserDefaults::Current().setObject("ApplicationLanguage", "en");
    l10n.reload();
    EXPECT_EQ(localizedString("UIAlertView.Button.OK"), "تأیید") << "the app's setting alone chooses no table";

    // AppleLanguages lists en first, but without a reload the earlier choice is kept; after reload
    // the English table answers.
    kv::UserDefaults::Current().setObject("AppleLanguages", kv::Array{"en", "fa"});
    EXPECT_EQ(localizedString("UIAlertView.Button.OK"), "تأیید") << "the language is read once per process";
    l10n.reload();
    EXPECT_EQ(localizedString("UIAlertView.Button.OK"), "OK");
    // A key missing from the chosen table comes back unchanged as the lookup result.
    EXPECT_EQ(localizedString("No.Such.Key"), "No.Such.Key");

    // de has no table in the bundle, so after reload every lookup returns its key.
    kv::UserDefaults::Current().setObject("AppleLanguages", kv::Array{"de"});
    l10n.reload();
    EXPECT_EQ(localizedString("UIAlertView.Button.OK"), "UIAlertView.Button.OK") << "no table: the keys show";
    kv::Paths::setBundleDirectory(saved);
}

// Observers are identified by address, here two ints. One bound to windowA hears only that sender,
// while nullptr hears any sender. Of the three posts, A's show reaches both in adding order, B's
// show reaches only the second, and the hide reaches neither.
TEST_F(PlatformServicesTest, NotificationsReachObserversInOrderAndBySender) {
    auto& center = NotificationCenter::Current();
    auto windowA = std::make_shared<kv::Object>();
    auto windowB = std::make_shared<kv::Object>();
    std::vector<std::string> heard;
    int first = 0, second = 0;
    center.addObserver(&first, "KeyboardDidShow", windowA,
                       [&](const Notification& n) { heard.push_back("first " + n.userInfo.at("height").toString()); });
    center.addObserver(&second, "KeyboardDidShow", nullptr, [&](const Notification&) { heard.push_back("second"); });
    center.postNotification("KeyboardDidShow", windowA, {{"height", 216}});
    center.postNotification("KeyboardDidShow", windowB, {{"height", 216}});
    center.postNotification("KeyboardDidHide", windowA);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 216", "second", "second"}));

    heard.clear();
    // Removing by address drops first's registration, so the next show reaches only second.
    center.removeObserver(&first);
    center.postNotification("KeyboardDidShow", windowA, {{"height", 1}});
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));

    heard.clear();
    // An observer that stops another during delivery: the stopped one hears nothing more.
    center.addObserver(&first, "Ping", nullptr, [&](const Notification&) {
        heard.push_back("first");
        center.removeObserver(&second);
    });
    center.addObserver(&second, "Ping", nullptr, [&](const Notification&) { heard.push_back("second"); });
    center.postNotification("Ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

// Records each callback by name. Entering the background calls exitNormally, which reaches the
// test's exit handler.
class LifeCycle : public ApplicationDelegate {
public:
    // The comma operator logs first and then returns true, so launch reports success.
    bool applicationDidFinishLaunching() override { return log("launched"), true; }
    void applicationWillResignActive() override { log("resign"); }
    void applicationDidEnterBackground() override {
        log("background");
        Application::Current().exitNormally();
    }
    void applicationWillEnterForeground() override { log("foreground"); }
    void applicationDidBecomeActive() override { log("active"); }
    void applicationWillTerminate() override { log("terminate"); }
    void log(const char* e) { trace.push_back(e); }
    std::vector<std::string> trace;
};

TEST_F(PlatformServicesTest, LifeCycleEventsReachTheDelegateInOrder) {
    auto& app = Application::Current();
    auto delegate = std::make_shared<LifeCycle>();
    int exitStatus = -1;
    // Captures the status exitNormally passes, so the test can check it is 0.
    app.setExitHandler([&](int status) { exitStatus = status; });
    app.setDelegate(delegate);
    EXPECT_TRUE(app.launch());
    EXPECT_EQ(app.state(), Application::State::Active);
    app.resignActive();
    app.becomeActive();
    // From Active, entering the background first sends resign and then background. That is why the
    // trace holds two resign entries though resignActive is called once.
    app.enterBackground();
    EXPECT_EQ(app.state(), Application::State::Background);
    EXPECT_EQ(exitStatus, 0);
    app.enterForeground();
    app.becomeActive();
    // Terminating from Active sends only terminate, with no resign before it.
    app.terminate();
    EXPECT_EQ(delegate->trace, (std::vector<std::string>{"launched", "active", "resign", "active", "resign",
                                                         "background", "foreground", "active", "terminate"}));
    EXPECT_FALSE(app.isStatusBarHidden());
    // With the status bar hidden, the application frame equals the full screen bounds.
    app.setStatusBarHidden(true);
    EXPECT_EQ(Screen::Current().applicationFrame(), Screen::Current().bounds());
}

// A view of a screen, as the forms are: it observes the notification centre
// and stops observing as it goes.
class ObservingView : public Label {
public:
    // Registers under its own address and unregisters in the destructor, so a destroyed view
    // leaves no observer behind; gone_ counts the destructions.
    explicit ObservingView(int& gone) : gone_(gone) {
        NotificationCenter::Current().addObserver(this, "Ping", nullptr, [](const Notification&) {});
    }
    ~ObservingView() override {
        NotificationCenter::Current().removeObserver(this);
        ++gone_;
    }

private:
    // Refers to a counter owned by the test, which must outlive every ObservingView.
    int& gone_;
};

// A shell with a window and a screen, and work of its own still waiting on
// the loop when the run ends.
class Shell : public ApplicationDelegate {
public:
    explicit Shell(int& gone) : gone_(gone) {}
    // Makes two observing views. One is held by the key window's tree, and the other only by a
    // 60-second timer's captured lambda. A posted task then asks the application to exit normally
    // once the loop reaches it.
    bool applicationDidFinishLaunching() override {
        window_ = std::make_shared<Window>(Screen::Current().bounds());
        window_->addSubview(std::make_shared<ObservingView>(gone_));
        window_->makeKeyAndVisible();
        auto waiting = std::make_shared<ObservingView>(gone_);
        // The capture keeps waiting alive for as long as the timer's work is held by the loop.
        kv::RunLoop::Current().scheduleTimer(60, [waiting] {});
        kv::RunLoop::Current().post([] { Application::Current().exitNormally(); });
        return true;
    }

private:
    int& gone_;
    std::shared_ptr<Window> window_;
};

// run returns 0 but keeps the delegate, its window and both observers alive. Only end() releases
// them: the delegate, key window and pending timer go, both views are destroyed and unregister,
// and the centre itself remains usable with zero observers.
TEST_F(PlatformServicesTest, TheEndLetsTheDelegateAndItsScreensGoWhileTheCentreStands) {
    auto& app = Application::Current();
    auto& center = NotificationCenter::Current();
    int gone = 0;
    auto shell = std::make_shared<Shell>(gone);
    std::weak_ptr<Shell> held = shell;
    EXPECT_EQ(app.run(std::move(shell)), 0);
    EXPECT_FALSE(held.expired()) << "the delegate stays until the end";
    // 2 = the view in the window's tree plus the view held by the timer's capture.
    EXPECT_EQ(center.observerCount(), 2u);
    app.end();
    EXPECT_TRUE(held.expired());
    EXPECT_FALSE(app.delegate());
    EXPECT_EQ(gone, 2) << "the window's screen and the one the loop's work held";
    EXPECT_EQ(center.observerCount(), 0u);
    EXPECT_FALSE(Window::keyWindow());
    // A negative delay here means no timer is left scheduled.
    EXPECT_LT(kv::RunLoop::Current().nextTimerDelay(), 0);
}

// A label that is also a table's data source and delegate.
class RolePlayingLabel : public Label, public TableViewDataSource, public TableViewDelegate {
public:
    // Minimal overrides that make the class concrete: no rows and no cell.
    int tableViewNumberOfRowsInSection(TableView&, int) override { return 0; }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, const IndexPath&) override {
        return nullptr;
    }
};

TEST_F(PlatformServicesTest, RegistryMakesClassesByNameWithTheirRoles) {
    auto& registry = ClassRegistry::Current();
    // make builds an instance from a registered name and gives nullptr for an unknown name.
    auto label = registry.make("Label");
    ASSERT_TRUE(std::dynamic_pointer_cast<Label>(label));
    EXPECT_EQ(registry.make("NoSuchClass"), nullptr);
    // The roles come from the class's interfaces (a table delegate is a scroll view delegate too).
    registry.registerClass<RolePlayingLabel>("RolePlayingLabel");
    EXPECT_TRUE(registry.hasRoles("RolePlayingLabel",
                                  ClassRoleTableDataSource | ClassRoleTableDelegate | ClassRoleScrollViewDelegate));
    EXPECT_FALSE(registry.hasRoles("RolePlayingLabel", ClassRoleGestureRecognizerDelegate));
    EXPECT_FALSE(registry.hasRoles("RolePlayingLabel", ClassRoleTextFieldDelegate));
    EXPECT_FALSE(registry.hasRoles("Label", ClassRoleTableDataSource));
    // An unregistered name reports no roles.
    EXPECT_FALSE(registry.hasRoles("NoSuchClass", ClassRoleTableDataSource));
}

}  // namespace
