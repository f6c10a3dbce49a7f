// Signed in and on home: what the home flows share.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "src/Wapp/Viewers/Dialogs/DGNameEditViewController.h"
#include "src/Wapp/Viewers/Home/WASquareViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewController.h"
#include "tests/flows/FlowFixture.h"

namespace hometest {

inline const std::vector<std::string> kHome = {"WASignInViewController", "WASquareViewController"};

class HomeFixture : public flowtest::FlowFixture, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        launch(GetParam());
    }
    // Signs in; the first sign-in passes the first-load page on its way home.
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(signInAsDemo());
        ASSERT_TRUE(runUntil([&] { return stack() == kHome; }));
        home = std::dynamic_pointer_cast<WASquareViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(home);
        kv::RunLoop::Current().runUntilIdle();
    }
    // Swipes to the page at a logical position (English order F, E, A, B).
    void swipeTo(int logical) {
        const int target = home->positionOfListed(static_cast<size_t>(logical));
        for (int step = 0; step < 8 && home->CurrentPageIndex() != target; ++step) {
            ASSERT_TRUE(driver.page(home->MyScroller(), target > home->CurrentPageIndex() ? 1 : -1));
            kv::RunLoop::Current().runUntilIdle();
        }
        ASSERT_EQ(home->CurrentPageIndex(), target);
    }
    // The rename dialog the menu opened: the name typed and handed back as
    // its Done does, then the dialog popped. The caller runs the loop on.
    void renameInDialog(const std::string& name) {
        ASSERT_TRUE(runUntil([&] { return stack().size() == 3; }));
        auto dialog =
            std::dynamic_pointer_cast<DGNameEditViewController>(app->NavigationController()->topViewController());
        ASSERT_TRUE(dialog);
        dialog->setName(name);
        dialog->OnViewControllerClosed()(dialog, kv::Value(name));
        app->NavigationController()->popViewControllerAnimated(false);
    }
    void answerAlert(int index) {
        auto alert = kv::ui::TestDriver::topAlert();
        ASSERT_TRUE(alert);
        alert->dismissWithClickedButtonIndex(index, false);
        kv::RunLoop::Current().runUntilIdle();
    }
    // A held answer must not let the virtual clock jump to the request's
    // timeout: small steps while the loopback traffic runs.
    bool waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 1000; ++i) {
            kv::RunLoop::Current().runUntilIdle();
            kv::RunLoop::Current().advance(0.01);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    std::shared_ptr<WASquareViewController> home;
};

}  // namespace hometest
