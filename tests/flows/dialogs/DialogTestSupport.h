#pragma once

// The shared dialogs' fixture: the view framework's test app with a plain
// screen at the root of a navigation stack, from which the dialogs are
// presented or pushed as the screens that use them do.
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "src/Core/Utilitys/CELocalizedText.h"
#include "tests/view/ViewTestSupport.h"

namespace dialogtest {

class DialogTest : public viewtest::ViewTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        setLanguage(GetParam());
        root = std::make_shared<kv::ui::ViewController>();
        nav = kv::ui::NavigationController::withRootViewController(root);
        nav->setNavigationBarHidden(true);
        window->setRootViewController(nav);
        kv::RunLoop::Current().runUntilIdle();
    }
    void TearDown() override {
        nav.reset();
        root.reset();
        ViewTest::TearDown();
    }

    void present(const std::shared_ptr<kv::ui::ViewController>& dialog) {
        root->presentModalViewController(dialog, true);
        driver.settle();
    }
    void push(const std::shared_ptr<kv::ui::ViewController>& dialog) {
        nav->pushViewController(dialog, true);
        driver.settle();
    }
    std::shared_ptr<kv::ui::ViewController> onTop() const {
        // Presenting from a screen on the stack presents on the stack.
        for (auto& presenter : {std::static_pointer_cast<kv::ui::ViewController>(nav), root})
            if (auto shown = presenter->presentedViewController()) return shown;
        return nav->topViewController();
    }
    static std::string text(const std::string& key) { return CELocalizedText::textForKey(key); }
    // The top alert's message, then the alert dismissed; "" without one.
    std::string takeAlert() {
        auto alert = kv::ui::TestDriver::topAlert();
        if (!alert) return "";
        std::string message = alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
        driver.settle();
        return message;
    }

    std::shared_ptr<kv::ui::ViewController> root;
    std::shared_ptr<kv::ui::NavigationController> nav;
    kv::ui::TestDriverInput driver;
};

}  // namespace dialogtest
