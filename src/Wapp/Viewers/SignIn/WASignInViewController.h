#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Exception.h"
#include "platform/ui/ProgressOverlay.h"
#include "src/Core/Data/DTStorage.h"
#include "src/View/VWPanoViewController.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageA.h"
#include "src/Wapp/Viewers/SignIn/WASignInViewPageB.h"
#include "src/Wapp/WAWapp.h"

// The sign-in screen, root of the navigation stack: page A (credentials,
// sign-in and language buttons) and page B (server address, remember-me box,
// demo fill-out). Signing in checks the input, stores the address, asks
// before a change of user, covers the window and opens the session half a
// second later, listening to the application delegate for the outcome. The
// stored data is wiped for another user only once the bank has let them in.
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
    // "You are signing in as another user...": `onYes` after Yes.
    void askTakeOver(std::function<void()> onYes);
    // Signed in under the new name of an unconfirmed change: what the bank
    // lists for the session tells whether this is the stored customer, or
    // the customer is asked before anything stored is shown.
    void checkOwner(const std::string& username);
    // Another user is in: once the phone has found it can record them, the
    // stored data goes, then the first load.
    void takeOver(const std::string& username);
    // The signed-in customer's screens.
    void enter(const std::string& username);
    // "The app's settings were damaged and have been reset."
    static void tellSettingsReset();
    // Who signed in could not be recorded: signed out again, and told why.
    void notRecorded(DTStorage storage);
    // After a refusal under `typed`: the other names this customer may have
    // now, as a line of the alert ("" when there are none).
    static std::string namesToTry(const std::string& typed);
    // Back from a session in which the customer changed their user name: the
    // field that still holds the old name offers the new one, under which the
    // bank knows them now (or may, when the change's outcome is unknown).
    void offerRenamedUser();
    // The screen after sign-in: home with deposits stored, else first load.
    static std::shared_ptr<kv::ui::ViewController> nextScreen(bool hasDeposits);

    std::shared_ptr<WASignInViewPageA> viewPageA_;
    std::shared_ptr<WASignInViewPageB> viewPageB_;
    std::shared_ptr<kv::ui::ProgressOverlay> hudProgressBar_;
    uint64_t openTimer_ = 0;
    // The other user whose sign-in, once the bank accepts it, erases the
    // stored data (the customer said Yes).
    std::string takeOverFor_;
    // The name typed for the session now open ("" before, and once back).
    std::string signedInAs_;
};
