#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Object.h"
#include "platform/ui/Connectable.h"
#include "platform/ui/View.h"

namespace kv::ui {

class NavigationController;

// The platform's orientation values; only upright portrait is supported.
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

// Owns one screen's view, loads it on first use (from its layout file with
// itself as owner, or as a plain view) and gets the appearance events.
//
// Appearance order for every change of screen (push, pop, present, dismiss):
// the new controller's viewDidLoad (first use), the old one's
// viewWillDisappear, the new one's viewWillAppear; then the old one's
// viewDidDisappear and the new one's viewDidAppear, at once when not
// animated, on a later turn of the run loop when animated. The model (stack,
// presented controller) changes at once.
class ViewController : public Object, public Connectable {
public:
    ViewController();
    // `nibName`: the layout file that holds the view; the file's owner outlet
    // "view" (or else its object 0) becomes the view.
    explicit ViewController(std::string nibName);
    ~ViewController() override;

    const std::string& nibName() const { return nibName_; }

    // The view, loaded on first use (loadView, then viewDidLoad).
    ViewPtr view();
    bool isViewLoaded() const { return view_ != nullptr; }
    void setView(ViewPtr view) { view_ = std::move(view); }

    // Makes the view: from the layout file when one is named, else a plain
    // view of the application frame's size. Override to build it in code.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewDidUnload() {}
    virtual void viewWillAppear(bool animated) {}
    virtual void viewDidAppear(bool animated) {}
    virtual void viewWillDisappear(bool animated) {}
    virtual void viewDidDisappear(bool animated) {}
    // Portrait only.
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) const;
    // Sent around a turn of the interface; with portrait as the only
    // orientation, nothing here turns the interface.
    virtual void willRotateToInterfaceOrientation(InterfaceOrientation orientation, double duration) {}
    virtual void willAnimateRotationToInterfaceOrientation(InterfaceOrientation orientation, double duration) {}
    virtual void didRotateFromInterfaceOrientation(InterfaceOrientation fromOrientation) {}

    const std::string& title() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }

    // The navigation stack that holds this controller, if any.
    std::shared_ptr<NavigationController> navigationController() const { return navigation_.lock(); }

    // Modal screens. Presenting from a controller on a navigation stack
    // presents on the stack; presenting while something is presented presents
    // on top of it. Dismissing removes the topmost modal screen above this
    // controller (or this controller itself when it is the topmost).
    void presentModalViewController(std::shared_ptr<ViewController> controller, bool animated,
                                    std::function<void()> completion = {});
    void dismissModalViewControllerAnimated(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    std::shared_ptr<ViewController> presentingViewController() const { return presenting_.lock(); }

    // The "view" outlet.
    const Connections& connections() const override;

    // --- for containers
    void setNavigationController(const std::shared_ptr<NavigationController>& nav) { navigation_ = nav; }
    std::shared_ptr<ViewController> selfController();

protected:
    // Sends the appearance events of a change from `from` to `to` (either may
    // be none) in the documented order, then runs `completion`.
    static void runAppearanceTransition(const std::shared_ptr<ViewController>& from,
                                        const std::shared_ptr<ViewController>& to, bool animated,
                                        std::function<void()> completion);

private:
    std::string nibName_;
    ViewPtr view_;
    std::string title_;
    std::weak_ptr<NavigationController> navigation_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace kv::ui
