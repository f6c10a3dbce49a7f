/*
 * Keeps a stack of view controllers and shows only the top one's view inside its own container
 * view. That view sits below a navigation bar's height unless the bar is hidden. Push, pop and
 * setViewControllers record the old top, change the stack, and set or clear each controller's
 * navigationController. changeTop then loads the new top's view, swaps it into the container and
 * runs the appearance transition. The container lays out the shown view again whenever its size
 * changes, and the appearance callbacks go to the top controller only.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>
#include <functional>

#include "platform/ui/Screen.h"

namespace kv::ui {

namespace {
// The stack's own view: the shown screen follows its size.
class NavigationContainerView : public View {
public:
    using View::View;
    std::function<void()> onResize;
    void setFrame(const Rect& frame) override {
        // Only a change of size triggers onResize; moving the view does not.
        bool resized = frame.size != this->frame().size;
        View::setFrame(frame);
        if (resized && onResize) onResize();
    }
};
}  // namespace

NavigationController::NavigationController() = default;

std::shared_ptr<NavigationController> NavigationController::withRootViewController(ViewControllerPtr root) {
    auto nav = std::make_shared<NavigationController>();
    if (root) nav->setViewControllers({std::move(root)}, false);
    return nav;
}

ViewControllerPtr NavigationController::visibleViewController() const {
    // Follows the chain of presented controllers from this controller to its end. Only when
    // nothing is presented is the stack's top the visible one.
    ViewControllerPtr top = presentedViewController();
    if (!top) return topViewController();
    while (auto next = top->presentedViewController()) top = next;
    return top;
}

void NavigationController::adopt(const ViewControllerPtr& controller) {
    controller->setNavigationController(sharedSelf(this));
}

Rect NavigationController::contentFrame() {
    Rect b = view()->bounds();
    // The frame is in the container's own coordinates, so its origin is 0. With a 320x460
    // container and the bar shown, y is kNavigationBarHeight and the height is 460 minus that.
    Rect frame{0, 0, b.width(), b.height()};
    if (!barHidden_) {
        frame.origin.y += kNavigationBarHeight;
        frame.size.height -= kNavigationBarHeight;
    }
    return frame;
}

// Puts the controller's view in the stack's view, in place of whatever showed.
void NavigationController::show(const ViewControllerPtr& controller) {
    if (!isViewLoaded()) return;  // loadView shows the top when the view loads
    ViewPtr container = view();
    auto children = container->subviews();
    ViewPtr shown = controller ? controller->view() : nullptr;
    // Removes every other subview. The shown view stays if it is already in place, and a null
    // controller leaves the container empty.
    for (auto& child : children)
        if (child != shown) child->removeFromSuperview();
    if (shown) {
        shown->setFrame(contentFrame());
        if (shown->superview() != container) container->addSubview(shown);
    }
}

void NavigationController::changeTop(const ViewControllerPtr& oldTop, bool animated) {
    ViewControllerPtr newTop = topViewController();
    // An unchanged top gets no transition, as when setViewControllers keeps the same last
    // controller.
    if (newTop == oldTop) return;
    // Asking for the view loads it, so viewDidLoad runs before the view is shown and before the
    // appearance callbacks.
    if (newTop) newTop->view();  // viewDidLoad comes first
    show(newTop);
    runAppearanceTransition(oldTop, newTop, animated, {});
}

void NavigationController::pushViewController(ViewControllerPtr controller, bool animated) {
    // Null controllers and ones already on the stack are ignored, so a controller appears at most
    // once.
    if (!controller || std::find(stack_.begin(), stack_.end(), controller) != stack_.end()) return;
    ViewControllerPtr oldTop = topViewController();
    adopt(controller);
    stack_.push_back(std::move(controller));
    changeTop(oldTop, animated);
}

ViewControllerPtr NavigationController::popViewControllerAnimated(bool animated) {
    // The root is never popped; with one controller or none this returns null and changes nothing.
    if (stack_.size() < 2) return nullptr;
    ViewControllerPtr oldTop = stack_.back();
    stack_.pop_back();
    oldTop->setNavigationController(nullptr);
    changeTop(oldTop, animated);
    return oldTop;
}

std::vector<ViewControllerPtr> NavigationController::popToViewController(const ViewControllerPtr& controller,
                                                                         bool animated) {
    auto it = std::find(stack_.begin(), stack_.end(), controller);
    // Nothing happens when the controller is not on the stack or is already the top.
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    ViewControllerPtr oldTop = stack_.back();
    // The popped controllers are returned bottom to top, in stack order.
    std::vector<ViewControllerPtr> popped(it + 1, stack_.end());
    stack_.erase(it + 1, stack_.end());
    for (auto& c : popped) c->setNavigationController(nullptr);
    changeTop(oldTop, animated);
    return popped;
}

std::vector<ViewControllerPtr> NavigationController::popToRootViewControllerAnimated(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

void NavigationController::setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated) {
    ViewControllerPtr oldTop = topViewController();
    // Controllers kept in the new list keep their navigationController; only the dropped ones are
    // released.
    for (auto& c : stack_)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            c->setNavigationController(nullptr);
    stack_.clear();
    for (auto& c : controllers) {
        // Null entries and repeats in the new list are skipped.
        if (!c || std::find(stack_.begin(), stack_.end(), c) != stack_.end()) continue;
        adopt(c);
        stack_.push_back(c);
    }
    // Before the stack's own view exists there is nothing on screen to change.
    if (!isViewLoaded()) return;
    changeTop(oldTop, animated);
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    // The top view is laid out again so it takes the content frame for the new bar state.
    if (isViewLoaded()) show(topViewController());
}

void NavigationController::loadView() {
    // The container starts at the application frame's size.
    auto container = std::make_shared<NavigationContainerView>(Rect{{0, 0}, Screen::Current().applicationFrame().size});
    // A weak reference, because this controller owns the container and a strong capture would keep
    // it alive.
    container->onResize = [weak = weakSelf(this)] {
        if (auto nav = weak.lock()) nav->show(nav->topViewController());
    };
    setView(container);
    show(topViewController());
}

void NavigationController::viewWillAppear(bool animated) {
    // Only the top controller receives the forwarded callbacks; controllers lower in the stack do
    // not.
    if (auto top = topViewController()) top->viewWillAppear(animated);
}

void NavigationController::viewDidAppear(bool animated) {
    if (auto top = topViewController()) top->viewDidAppear(animated);
}

void NavigationController::viewWillDisappear(bool animated) {
    if (auto top = topViewController()) top->viewWillDisappear(animated);
}

void NavigationController::viewDidDisappear(bool animated) {
    if (auto top = topViewController()) top->viewDidDisappear(animated);
}

}  // namespace kv::ui
