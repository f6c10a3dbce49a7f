/*
 * Builds a controller's view on first use and runs modal presentation between controllers. view()
 * calls loadView once, falls back to a plain view the size of the application frame, then sends
 * viewDidLoad. Presenting links the two controllers through a strong presented_ pointer and a weak
 * presenting_ pointer, then adds the presented view to the presenter's window over the presenter's
 * area. Presenting and dismissing both end in runAppearanceTransition: the will-events are sent at
 * once, and the did-events follow at once or on a later run-loop turn.
 */
#include "platform/ui/ViewController.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace kv::ui {

ViewController::ViewController() = default;

ViewController::ViewController(std::string nibName) : nibName_(std::move(nibName)) {}

ViewController::~ViewController() = default;

std::shared_ptr<ViewController> ViewController::selfController() {
    // Casts the Object's shared pointer to this class; the controller must already be owned by a
    // std::shared_ptr for shared_from_this to work.
    return std::static_pointer_cast<ViewController>(shared_from_this());
}

ViewPtr ViewController::view() {
    if (!view_) {
        loadView();
        // A loadView override that leaves view_ unset, or a layout that failed to load, still ends
        // with a plain view, so view() never answers null.
        if (!view_) view_ = std::make_shared<View>(Rect{{0, 0}, Screen::Current().applicationFrame().size});
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() {
    if (nibName_.empty()) {
        view_ = std::make_shared<View>(Rect{{0, 0}, Screen::Current().applicationFrame().size});
        return;
    }
    // The controller is passed as the layout's owner so its outlets, "view" among them, are set on
    // this controller while loading; the front object is used only when that outlet left view_
    // empty.
    auto loaded = LayoutLoader::loadNamed(nibName_, shared_from_this());
    if (!loaded.ok()) {
        logError(loaded.error);
        return;
    }
    if (!view_ && !loaded.objects.empty()) view_ = std::dynamic_pointer_cast<View>(loaded.objects.front());
}

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const {
    return orientation == InterfaceOrientation::Portrait;
}

const Connections& ViewController::connections() const {
    static const Connections table(Connectable::connections(), {outlet("view", &ViewController::view_)});
    return table;
}

void ViewController::runAppearanceTransition(const std::shared_ptr<ViewController>& from,
                                             const std::shared_ptr<ViewController>& to, bool animated,
                                             std::function<void()> completion) {
    // Loading the new view first makes its viewDidLoad come before any disappear or appear event.
    if (to) to->view();
    if (from) from->viewWillDisappear(animated);
    if (to) to->viewWillAppear(animated);
    // The lambda holds the controllers by shared pointer, so both stay alive until the deferred
    // did-events have run.
    auto finish = [from, to, animated, completion = std::move(completion)] {
        if (from) from->viewDidDisappear(animated);
        if (to) to->viewDidAppear(animated);
        if (completion) completion();
    };
    if (animated) RunLoop::Current().post(std::move(finish));
    else finish();
}

void ViewController::presentModalViewController(std::shared_ptr<ViewController> controller, bool animated,
                                                std::function<void()> completion) {
    // Presenting null or the controller itself does nothing, and the completion never runs.
    if (!controller || controller.get() == this) return;
    if (auto nav = navigationController()) {
        nav->presentModalViewController(std::move(controller), animated, std::move(completion));
        return;
    }
    if (presented_) {
        presented_->presentModalViewController(std::move(controller), animated, std::move(completion));
        return;
    }
    // A controller has at most one presenter; presenting it a second time only logs a warning.
    if (controller->presentingViewController()) {
        logWarning("a controller that is already presented cannot be presented again");
        return;
    }
    presented_ = controller;
    controller->presenting_ = selfController();
    ViewPtr shown = controller->view();
    // The presented view covers the presenter's bounds, converted to window coordinates; when the
    // presenter's view is not loaded or not in a window, the new view is loaded but not shown.
    if (view_) {
        if (auto window = view_->window()) {
            shown->setFrame(view_->convertRectToView(view_->bounds(), nullptr));
            window->addSubview(shown);
        }
    }
    runAppearanceTransition(selfController(), controller, animated, std::move(completion));
}

void ViewController::dismissModalViewControllerAnimated(bool animated, std::function<void()> completion) {
    std::shared_ptr<ViewController> top;
    if (presented_) {
        // Walks to the end of the chain so only the topmost modal goes. For example, when A
        // presents B and B presents C, A's dismiss removes C and leaves B shown.
        top = presented_;
        while (top->presented_) top = top->presented_;
    } else if (presentingViewController()) {
        top = selfController();
    } else if (auto nav = navigationController()) {
        nav->dismissModalViewControllerAnimated(animated, std::move(completion));
        return;
    } else {
        return;
    }
    auto presenter = top->presentingViewController();
    if (!presenter) return;
    // Both links are cut and the view is removed before the transition, so the model changes at
    // once even when animated.
    presenter->presented_.reset();
    top->presenting_.reset();
    if (top->view_) top->view_->removeFromSuperview();
    runAppearanceTransition(top, presenter, animated, std::move(completion));
}

}  // namespace kv::ui
