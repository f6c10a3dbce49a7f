/*
 * Makes a view the root of a shown tree: it places a root controller's view under the status bar,
 * tracks the one key window in a process-wide weak slot, and keeps touches and typing from
 * reaching what an alert panel or later subview covers. When a covering subview is added over the
 * field being edited, editing ends and the field is recorded with that cover in takenFocus_.
 * Removing the cover posts, two run-loop turns later, a try at refocusing the field, which records
 * it again under whatever still covers it.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ButtonPanel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

namespace kv::ui {

namespace {
// Weak, so once the key window is destroyed lock() gives null and keyWindow() returns nothing.
std::weak_ptr<Window>& keySlot() {
    static std::weak_ptr<Window> slot;
    return slot;
}
}  // namespace

Window::Window() : View(Screen::Current().bounds()) { setHidden(true); }

Window::Window(const Rect& frame) : View(frame) { setHidden(true); }

Window::~Window() = default;

void Window::setRootViewController(std::shared_ptr<ViewController> controller) {
    // The same controller again changes nothing and sends no second appearance events.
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
    // Index 0 keeps the root view beneath any alert or presented screen already added.
    insertSubview(view, 0);
    if (!isHidden()) {
        appeared_ = true;
        root_->viewWillAppear(false);
        root_->viewDidAppear(false);
    }
}

void Window::makeKeyAndVisible() {
    keySlot() = sharedSelf(this);
    setHidden(false);
    // appeared_ makes the events fire once per controller; setRootViewController resets it.
    if (root_ && !appeared_) {
        appeared_ = true;
        root_->viewWillAppear(false);
        root_->viewDidAppear(false);
    }
}

bool Window::isKeyWindow() const { return keySlot().lock().get() == this; }

std::shared_ptr<Window> Window::keyWindow() { return keySlot().lock(); }

void Window::clearKeyWindow() { keySlot().reset(); }

namespace {

// The subview of the window that holds the view.
const View* layerOf(const View& view, const View* window) {
    const View* v = &view;
    while (v && v->superview().get() != window) v = v->superview().get();
    return v;
}

}  // namespace

bool Window::isInFront(const View& view) const {
    if (auto panel = ButtonPanel::topPanel(); panel && !view.isDescendantOfView(panel.get())) return false;
    const View* layer = layerOf(view, this);
    if (!layer) return false;
    const Rect area = view.convertRectToView(view.bounds(), nullptr);
    const auto& list = subviews();
    auto it = std::find_if(list.begin(), list.end(), [layer](const ViewPtr& v) { return v.get() == layer; });
    // Subviews after the layer draw above it; any shown one overlapping the view's screen area
    // hides it.
    for (++it; it < list.end(); ++it)
        if (!(*it)->isHidden() && (*it)->frame().intersects(area)) return false;
    return true;
}

ViewPtr Window::hitTest(const Point& point) {
    ViewPtr hit = View::hitTest(point);
    auto panel = ButtonPanel::topPanel();
    // A hit goes through only when no panel is up in this window or it lies inside the panel.
    if (!hit || !panel || panel->superview().get() != this || hit->isDescendantOfView(panel.get())) return hit;
    return nullptr;
}

void Window::didAddSubview(View* subview) {
    auto focus = View::currentFirstResponder();
    if (!focus || !focus->isDescendantOfView(this) || focus->isDescendantOfView(subview)) return;
    // A panel always takes the focus; another subview only when it covers the field.
    if (!subview->isKindOf<ButtonPanel>() && isInFront(*focus)) return;
    if (endEditing(true)) takenFocus_.push_back({subview, focus});
}

void Window::willRemoveSubview(View* subview) {
    for (auto it = takenFocus_.begin(); it != takenFocus_.end();) {
        if (it->cover != subview) {
            ++it;
            continue;
        }
        std::weak_ptr<View> field = it->field;
        it = takenFocus_.erase(it);
        // The closing posts its did-dismiss or did-appear on the next turn;
        // the focus comes back on the turn after that.
        RunLoop::Current().post([window = weakSelf(this), field] {
            RunLoop::Current().post([window, field] {
                auto self = window.lock();
                auto taken = field.lock();
                if (self && taken) self->giveFocusBack(taken);
            });
        });
    }
}

void Window::giveFocusBack(const std::shared_ptr<View>& field) {
    // Another field took the focus meanwhile, or the field's screen has gone.
    if (View::currentFirstResponder() || field->window().get() != this) return;
    // Still behind another alert or screen: back when that one leaves too.
    const Rect area = field->convertRectToView(field->bounds(), nullptr);
    if (auto panel = ButtonPanel::topPanel(); panel && panel->superview().get() == this) {
        takenFocus_.push_back({panel.get(), field});
        return;
    }
    const View* layer = layerOf(*field, this);
    const auto& list = subviews();
    // From the topmost subview down to the field's own layer, the first shown one over the field
    // becomes its new cover.
    for (auto it = list.rbegin(); it != list.rend() && it->get() != layer; ++it) {
        if ((*it)->isHidden() || !(*it)->frame().intersects(area)) continue;
        takenFocus_.push_back({it->get(), field});
        return;
    }
    field->becomeFirstResponder();
}

}  // namespace kv::ui
