#include "platform/ui/Application.h"

#include <cstdlib>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace kv::ui {

Application& Application::Current() {
    static Application app;
    return app;
}

void Application::setStatusBarHidden(bool hidden, bool) {
    if (hidden == statusBarHidden_) return;
    statusBarHidden_ = hidden;
    // The bar's band, and the screen that takes or gives it up.
    DisplayMarks::Current().markAll();
}

bool Application::launch() {
    auto d = delegate_;
    bool ok = d ? d->applicationDidFinishLaunching() : true;
    state_ = State::Inactive;
    becomeActive();
    return ok;
}

void Application::resignActive() {
    if (auto d = delegate_) d->applicationWillResignActive();
    state_ = State::Inactive;
}

void Application::enterBackground() {
    if (state_ == State::Active) resignActive();
    state_ = State::Background;
    if (auto d = delegate_) d->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (auto d = delegate_) d->applicationWillEnterForeground();
    state_ = State::Inactive;
}

void Application::becomeActive() {
    state_ = State::Active;
    if (auto d = delegate_) d->applicationDidBecomeActive();
}

void Application::terminate() {
    if (auto d = delegate_) d->applicationWillTerminate();
    state_ = State::NotRunning;
}

void Application::exitNormally() {
    exitStatus_ = 0;
    if (exitHandler_) {
        exitHandler_(0);
        return;
    }
    std::exit(0);
}

int Application::run(std::shared_ptr<ApplicationDelegate> delegate) {
    setDelegate(std::move(delegate));
    exitStatus_ = 0;
    if (!exitHandler_) {
        // Inside run, a normal exit stops the loop so that main can return.
        exitHandler_ = [](int) { RunLoop::Current().stop(); };
    }
    launch();
    RunLoop::Current().run();
    return exitStatus_;
}

void Application::end() {
    if (auto responder = View::currentFirstResponder()) responder->resignFirstResponder();
    ButtonPanel::removeAllPanels();
    Window::clearKeyWindow();
    Keyboard::Current().reset();
    // Out of its slot first: while it goes, the application has no delegate
    // rather than one half gone.
    auto delegate = std::move(delegate_);
    state_ = State::NotRunning;
    delegate.reset();
    // Last: the screens' going may have cancelled or posted work of its own.
    RunLoop::Current().reset();
}

void Application::reset() {
    delegate_.reset();
    state_ = State::NotRunning;
    exitHandler_ = nullptr;
    statusBarHidden_ = false;
    exitStatus_ = 0;
}

}  // namespace kv::ui
