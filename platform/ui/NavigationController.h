#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ViewController.h"

namespace kv::ui {

// A stack of screens: the top one shows, filling the stack's view. Its own
// appearance events are passed on to the top screen. The bar is a flag only:
// when shown it takes the top 44 points of the stack's view.
class NavigationController : public ViewController {
public:
    NavigationController();
    static std::shared_ptr<NavigationController> withRootViewController(std::shared_ptr<ViewController> root);

    const std::vector<ViewControllerPtr>& viewControllers() const { return stack_; }
    ViewControllerPtr topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The topmost modal screen, else the top of the stack.
    ViewControllerPtr visibleViewController() const;

    void pushViewController(ViewControllerPtr controller, bool animated);
    // Answers the popped controller; none when only the root is left.
    ViewControllerPtr popViewControllerAnimated(bool animated);
    // Answers the popped controllers, lowest first.
    std::vector<ViewControllerPtr> popToRootViewControllerAnimated(bool animated);
    std::vector<ViewControllerPtr> popToViewController(const ViewControllerPtr& controller, bool animated);
    // Replaces the whole stack (no appearance events but the top's, as for a push).
    void setViewControllers(std::vector<ViewControllerPtr> controllers, bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    static constexpr double kNavigationBarHeight = 44;

    void loadView() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    void show(const ViewControllerPtr& controller);
    Rect contentFrame();
    void adopt(const ViewControllerPtr& controller);
    void changeTop(const ViewControllerPtr& oldTop, bool animated);

    std::vector<ViewControllerPtr> stack_;
    bool barHidden_ = false;
};

}  // namespace kv::ui
