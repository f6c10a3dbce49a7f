#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Object.h"

namespace kv::ui {

class Window;

// The application's life-cycle handlers. Each does nothing by default;
// launching answers true.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool applicationDidFinishLaunching() { return true; }
    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
    virtual void applicationWillTerminate() {}
};

// The running application: its delegate, its life-cycle state and the status
// bar. The desktop window (and tests) drive the life cycle.
class Application {
public:
    enum class State { NotRunning, Active, Inactive, Background };

    static Application& Current();

    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_; }
    // The application keeps its delegate for its whole life: until end().
    void setDelegate(std::shared_ptr<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    State state() const { return state_; }

    // Launch: did-finish-launching, then did-become-active. Answers the delegate's answer.
    bool launch();
    // Each step tells the delegate and moves the state on.
    void resignActive();
    void enterBackground();
    void enterForeground();
    void becomeActive();
    void terminate();

    // Ends the process normally (status 0); tests install their own handler.
    void exitNormally();
    void setExitHandler(std::function<void(int status)> handler) { exitHandler_ = std::move(handler); }

    // Sets the delegate, launches and runs the main run loop until it stops.
    // Answers the exit status. The delegate and its screens are still there
    // when it returns: end() lets them go.
    int run(std::shared_ptr<ApplicationDelegate> delegate);
    // The application's end, after its run and before the process ends: the
    // toolkit lets go of what it kept for the screens (panels on screen, the
    // first responder, the key window), the delegate goes with the window and
    // the screens it holds, and the work still waiting on the run loop goes
    // with what it holds. Everything they use (notification centre, run loop,
    // keyboard) is still there while they go, so nothing of the application
    // is left to a static destructor after main.
    void end();

    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false);

    // Forgets delegate, state, exit handler and status bar (tests).
    void reset();

private:
    Application() = default;

    std::shared_ptr<ApplicationDelegate> delegate_;
    State state_ = State::NotRunning;
    std::function<void(int)> exitHandler_;
    bool statusBarHidden_ = false;
    int exitStatus_ = 0;
};

}  // namespace kv::ui
