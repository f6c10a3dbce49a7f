#pragma once

// The screens' flow fixture: a fresh data folder (seed registry and database
// copied on first use), the bank simulator in-process on loopback with the
// demo bank, the registry's "ServerUrl" pointed at it, the application
// delegate launched in Persian or English on a 320x568 @2x screen, the test
// driver, and the run loop on the virtual clock. Each flow writes PNGs of its
// screens to build/test-output/flow-<name>-<language>.png.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "halvik/Extenders/Extender.h"
#include "platform/foundation/Localization.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TestDriverInput.h"
#include "platform/ui/Window.h"
#include "sim/dispatch/Dispatcher.h"
#include "sim/server/HttpEndpoint.h"
#include "src/Core/Data/DTChangeEventHandler.h"
#include "src/Core/Data/DTDataContext.h"
#include "src/Core/Exchange/EXExchangeClient.h"
#include "src/Core/Exchange/EXSession.h"
#include "src/Core/ObjectModel/OMRepository.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "src/Core/Utilitys/CERegistry.h"
#include "src/View/VWListViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/WALanguage.h"
#include "src/Wapp/WAWapp.h"
#include "src/Wapp/WAWappConfigs.h"
#include "tests/support/TestSupport.h"
#include "tests/view/ViewTestSupport.h"

namespace flowtest {

// Counts the events a server request answers.
class ChangeCounter : public DTChangeEventHandler {
public:
    void onChangeCompleted(const kv::ObjectPtr&, const DTChangeCompletedEventArgsPtr&) override { ++completed; }
    void onChangeException(const kv::ObjectPtr&, const DTChangeExceptionEventArgsPtr&) override { ++failed; }
    int completed = 0;
    int failed = 0;
};

// On the view framework's fixture (fresh app, 320x568 @2x, caches emptied,
// toolkit state reset after each test); the delegate's window replaces its
// key window at launch.
class FlowFixture : public viewtest::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        dispatcher_.attach(endpoint_);
        ASSERT_GT(endpoint_.start(), 0);
        EXExchangeClient::setTimeoutInterval(5.0);
        WAWappConfigs::setServerUrl(endpoint_.url());
        kv::ui::Application::Current().setExitHandler([this](int status) { exitStatus = status; });
    }
    void TearDown() override {
        if (auto responder = kv::ui::View::currentFirstResponder()) responder->resignFirstResponder();
        kv::RunLoop::Current().runUntilIdle();
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        endpoint_.stop();
        EXExchangeClient::setTimeoutInterval(30.0);
        WAWapp::resetCurrent();
        app.reset();
        ViewTest::TearDown();
    }

    // Starts the process as main does, in "fa" or "en": the language
    // defaults, then the delegate's launch.
    void launch(const std::string& language) {
        kv::UserDefaults::Current().setObject("ApplicationLanguage", kv::Value(language));
        startProcess();
    }
    // A new process on the same data folder (after a language change).
    void startProcess() {
        kv::ui::ButtonPanel::removeAllPanels();
        kv::ui::Window::clearKeyWindow();
        kv::ui::Application::Current().reset();
        kv::ui::Application::Current().setExitHandler([this](int status) { exitStatus = status; });
        WAWapp::resetCurrent();
        setApplicationDefaultLanguageToPersian();
        kv::Localization::Current().reload();
        app = std::make_shared<WAWapp>();
        kv::ui::Application::Current().setDelegate(app);
        ASSERT_TRUE(kv::ui::Application::Current().launch());
        kv::RunLoop::Current().runUntilIdle();
    }
    // The program ends: nothing of the registry or the database stays open
    // or in memory, so the files can be changed as they would be between runs.
    void stop() {
        EXSession::resetCurrent();
        OMRepository::freeCurrentRepositories();
        kv::Paths::setDataRoot(dataRoot_ + "/elsewhere");
        CERegistry::Current();
        DTDataContext::Current();
        kv::Paths::setDataRoot(dataRoot_);
        kv::UserDefaults::Current().reload();
    }
    std::string language() const { return WAWapp::ApplicationLanguage() == 1 ? "en" : "fa"; }

    // On the sign-in screen at the root: types the demo customer's user name
    // and password and taps sign in. The caller waits for where it goes.
    void signInAsDemo() {
        auto signIn = std::dynamic_pointer_cast<WASignInViewController>(app->CurrentView());
        ASSERT_TRUE(signIn);
        signIn->ViewPageA()->txtUsername->setText("demo");
        signIn->ViewPageA()->txtPassword->setText("demo1234");
        driver.tap(signIn->ViewPageA()->btnSignIn);
    }

    // Runs the loop (virtual clock) until `done`.
    bool runUntil(const std::function<bool()>& done, double realSeconds = 10) {
        return kv::RunLoop::Current().runUntil(done, realSeconds);
    }
    // The text of the alert on top; none without one.
    static std::optional<std::string> alertText() {
        auto alert = kv::ui::AlertView::topAlert();
        if (!alert) return std::nullopt;
        return alert->message();
    }
    static std::string text(const std::string& key) { return CELocalizedText::textForKey(key); }
    // The alert that refuses a typed value a command cannot carry, naming the field of `fieldKey`.
    static std::string refusalOf(const std::string& fieldKey) {
        return Extender::replace(text("Invalid.Characters.Field"), "{0}", text(fieldKey));
    }

    // Commands the bank received with this word ("login" for sign-ins).
    size_t received(const std::string& word) const {
        size_t n = 0;
        for (auto& c : dispatcher_.received()) n += (c.isSignIn ? word == "login" : c.word() == word) ? 1 : 0;
        return n;
    }
    std::vector<std::string> stack() const { return kv::ui::TestDriver::stackClassNames(*app->NavigationController()); }

    // The screen presented over the navigation stack; none without one.
    std::shared_ptr<kv::ui::ViewController> presented() const {
        return app->NavigationController()->presentedViewController();
    }
    // In the list chooser on top, taps the row whose item holds the entity
    // E numbered `number`; the chooser closes.
    template <class E>
    void tapChooserRowOf(const std::string& number) {
        auto chooser = std::dynamic_pointer_cast<VWListViewController>(presented());
        ASSERT_TRUE(chooser);
        const auto& items = chooser->DataSource();
        size_t row = items.size();
        for (size_t i = 0; i < items.size(); ++i) {
            auto entity = items[i]->Value().template objectAs<E>();
            if (entity && entity->Number() == number) row = i;
        }
        ASSERT_LT(row, items.size()) << number;
        ASSERT_TRUE(driver.tapRow(chooser->TableView(), kv::ui::IndexPath::forRow(static_cast<int>(row), 0)));
        driver.settle();
        ASSERT_FALSE(presented());
    }

    // Writes the key window to flow-<what>-<language>.png.
    std::string shoot(const std::string& what) {
        std::string path = kv::render::Snapshot::write("flow-" + what + "-" + language());
        EXPECT_FALSE(path.empty());
        return path;
    }

    sim::Dispatcher dispatcher_{sim::BankData::loadFile(sim::BankData::defaultFile())};
    sim::HttpEndpoint endpoint_;
    std::shared_ptr<WAWapp> app;
    kv::ui::TestDriverInput driver;
    std::optional<int> exitStatus;
};

}  // namespace flowtest
