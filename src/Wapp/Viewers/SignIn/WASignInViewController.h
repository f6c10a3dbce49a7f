#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/ui/ProgressOverlay.h"
#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"
#include "src/Wapp/WAWapp.h"

// The sign-in screen, root of the navigation stack: page A (credentials,
// sign-in and language buttons) and page B (server address, remember-me box,
// demo fill-out). Signing in checks the input, stores the address, asks
// before a change of user (which wipes the stored data), covers the window
// and opens the session half a second later, listening to the application
// delegate for the outcome.
class WASignInViewController : public VWPanoViewController, public WASignInListener {
public:
    static constexpr double kOpenDelay = 0.5;

    // The overlay lies on the window, not in the screen's view: it goes with
    // the screen.
    ~WASignInViewController() override;

    const std::shared_ptr<WASignInViewPageA>& ViewPageA() const { return viewPageA_; }
    const std::shared_ptr<WASignInViewPageB>& ViewPageB() const { return viewPageB_; }
    const std::shared_ptr<kv::ui::ProgressOverlay>& hudProgressBar() const { return hudProgressBar_; }
    void setHudProgressBar(std::shared_ptr<kv::ui::ProgressOverlay> overlay) { hudProgressBar_ = std::move(overlay); }

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    void signinWithUsername(const std::string& username, const std::string& password);
    void openAsync();
    void startSignInProcess();
    void closeSignInProcess();
    void afterSessionOpenSuccess() override;
    void afterSessionOpenFailure(const kv::ExceptionPtr& error) override;

    // Whether the 0.5 s timer is waiting (tests).
    bool isOpenPending() const { return openTimer_ != 0; }

private:
    void startSignIn();
    // The screen after sign-in: home with deposits stored, else first load.
    static std::shared_ptr<kv::ui::ViewController> nextScreen(bool hasDeposits);

    std::shared_ptr<WASignInViewPageA> viewPageA_;
    std::shared_ptr<WASignInViewPageB> viewPageB_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
    uint64_t openTimer_ = 0;
};
