#include "platform/ui/Window.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace kv::ui {

namespace {
std::weak_ptr<Window>& keySlot() {
    static std::weak_ptr<Window> slot;
    return slot;
}
}  // namespace

Window::Window() : View(Screen::Current().bounds()) { setHidden(true); }

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    if (root_ == controller) return;
    if (root_ && root_->isViewLoaded()) root_->view()->removeFromSuperview();
    root_ = std::move(controller);
    appeared_ = false;
    if (!root_) return;
    auto view = root_->view();
    Rect frame = bounds();
    if (!Application::Current().isStatusBarHidden()) {
        frame.origin.y += Screen::kStatusBarHeight;
        frame.size.height -= Screen::kStatusBarHeight;
    }
    view->setFrame(frame);
    insertSubview(view, 0);
    if (!isHidden()) {
        appeared_ = true;
        root_->viewWillAppear(false);
        root_->viewDidAppear(false);
    }
}

void Window::makeKeyAndVisible() {
    keySlot() = std::static_pointer_cast<Window>(self());
    setHidden(false);
    if (root_ && !appeared_) {
        appeared_ = true;
        root_->viewWillAppear(false);
        root_->viewDidAppear(false);
    }
}

bool Window::isKeyWindow() const { return keySlot().lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return keySlot().lock(); }

void Window::clearKeyWindow() { keySlot().reset(); }

}  // namespace kv::ui
