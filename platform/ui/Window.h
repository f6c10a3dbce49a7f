#pragma once

#include <memory>
#include <vector>

#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/View.h"

namespace kv::ui {

class ViewController;

// The root of the visible tree: one per screen. It shows its root view
// controller's view, routes touches, and one window is the key window.
class Window : public View {
public:
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    // Puts the controller's view (loading it) in the window, filling the
    // application frame; the window keeps the controller.
    void setRootViewController(std::shared_ptr<ViewController> controller);

    // Shows the window and makes it the key window; the first time, the root
    // controller gets its appearance events (not animated).
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    static std::shared_ptr<Window> keyWindow();
    // Forgets the key window (tests).
    static void clearKeyWindow();

    // Touches in window coordinates.
    TouchDispatcher& touches() { return touches_; }

    // Whether typing may reach the view: no alert or action sheet is up
    // (unless the view is in it), and no later screen of the window (a
    // presented one) lies over it.
    bool isInFront(const View& view) const;

    // While an alert or action sheet is up in the window, a touch outside it
    // reaches nothing: what lies behind the dimming cannot be tapped.
    ViewPtr hitTest(const Point& point) override;

protected:
    // An alert, a sheet or a screen put over the field being edited takes
    // the focus from it: the keyboard goes down. When that view leaves, the
    // field gets the focus back, as on the phone, unless the focus has gone
    // elsewhere by then: once what its closing runs on the turns after it
    // (did-dismiss, did-appear and the closures they call) has run, so a
    // field such a closure focuses keeps the focus.
    void didAddSubview(View* subview) override;
    void willRemoveSubview(View* subview) override;

private:
    void giveFocusBack(const std::shared_ptr<View>& field);

    // A field whose focus a view over it took, and that view.
    struct TakenFocus {
        const View* cover;
        std::weak_ptr<View> field;
    };
    std::vector<TakenFocus> takenFocus_;
    std::shared_ptr<ViewController> root_;
    TouchDispatcher touches_{this};
    bool appeared_ = false;
};

}  // namespace kv::ui
