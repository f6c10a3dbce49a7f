/*
 * Walks the view tree under the given root, or under the key window, to find views by tag, class,
 * kind or shown text, and acts on them with synthetic touches. Each touch action first asks
 * touchable whether a finger could reach the view's centre. It then sends down and up through the
 * window's own dispatcher, or through a temporary one for a tree outside any window. Finally it
 * runs the run loop until idle, so the effects land before the test reads the screen. Panel
 * helpers read and tap the top alert or action sheet.
 */
#include "platform/ui/TestDriver.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TouchDispatcher.h"
#include "platform/ui/Window.h"

namespace kv::ui {

TestDriver::TestDriver(ViewPtr root) : root_(std::move(root)) {}

// Chosen on each call, so a driver made without a root follows whichever window is key at that
// moment.
ViewPtr TestDriver::root() const { return root_ ? root_ : Window::keyWindow(); }

std::vector<ViewPtr> TestDriver::allViews() const {
    std::vector<ViewPtr> out;
    auto r = root();
    if (!r) return out;
    // An explicit stack instead of recursion. Children are pushed in reverse so they pop in
    // subview order, giving a preorder walk: for a root with subviews A then B, where A holds C,
    // the order is root, A, C, B.
    std::vector<ViewPtr> pending{r};
    while (!pending.empty()) {
        ViewPtr v = pending.back();
        pending.pop_back();
        out.push_back(v);
        auto& subs = v->subviews();
        for (auto it = subs.rbegin(); it != subs.rend(); ++it) pending.push_back(*it);
    }
    return out;
}

ViewPtr TestDriver::viewWithTag(int tag) const {
    auto r = root();
    return r ? r->viewWithTag(tag) : nullptr;
}

std::vector<ViewPtr> TestDriver::viewsOfClass(const std::string& className) const {
    std::vector<ViewPtr> out;
    for (auto& v : allViews())
        if (v->className() == className) out.push_back(v);
    return out;
}

// Answers the first match in that preorder, so of two visible labels with the same text, the
// earlier one in tree order wins. Hidden views and views other than labels and buttons never
// match.
ViewPtr TestDriver::viewWithText(const std::string& text) const {
    for (auto& v : allViews())
        if (v->isVisibleInTree() && textOf(v) == text && (v->isKindOf<Label>() || v->isKindOf<Button>())) return v;
    return nullptr;
}

ObjectPtr TestDriver::outlet(const ObjectPtr& owner, const std::string& name) {
    // Only objects that implement Connectable have outlets; anything else, or a null owner,
    // answers null.
    auto* connectable = dynamic_cast<Connectable*>(owner.get());
    return connectable ? connectable->connectedOutlet(name) : nullptr;
}

std::string TestDriver::textOf(const ViewPtr& view) {
    if (auto label = std::dynamic_pointer_cast<Label>(view)) return label->text();
    if (auto button = std::dynamic_pointer_cast<Button>(view)) return button->currentTitle();
    return "";
}

std::vector<std::string> TestDriver::visibleTexts() const {
    std::vector<std::string> out;
    for (auto& v : allViews()) {
        // Empty texts are left out, so a button with no title adds nothing.
        if (!v->isVisibleInTree()) continue;
        if (v->isKindOf<Label>() || v->isKindOf<Button>()) {
            std::string t = textOf(v);
            if (!t.empty()) out.push_back(t);
        }
    }
    return out;
}

bool TestDriver::touchable(const ViewPtr& view, Point& windowPoint) const {
    // windowPoint is written only once the view is known visible; callers use it only after a true
    // answer.
    if (!view || !view->isVisibleInTree()) return false;
    ViewPtr top = view->rootView();
    windowPoint = view->convertPointToView(view->bounds().center(), nullptr);
    // The keyboard lies over the window: what it covers no finger reaches.
    if (Keyboard::Current().covers(*top, windowPoint)) return false;
    // Hit testing from the topmost ancestor decides who would get the touch; a hit on the view
    // itself or on any of its subviews counts as reaching it.
    ViewPtr hit = top->hitTest(top->convertPointFromView(windowPoint, nullptr));
    if (!hit) return false;
    if (hit->isDescendantOfView(view.get())) return true;
    // A view that takes no touches itself (a label in a cell) is tapped
    // through the view that holds it; a control never is.
    return view->isDescendantOfView(hit.get()) && !view->isUserInteractionEnabled() && !view->isKindOf<Control>();
}

namespace {
// Runs one touch through the window's dispatcher, or one made for a loose tree.
template <class F>
void withDispatcher(const ViewPtr& top, F&& f) {
    // A window keeps its dispatcher across calls; a tree outside any window gets a fresh
    // dispatcher that lives only for this one down and up.
    if (auto window = std::dynamic_pointer_cast<Window>(top)) {
        f(window->touches());
        return;
    }
    TouchDispatcher dispatcher(top.get());
    f(dispatcher);
}
}  // namespace

bool TestDriver::tap(const ViewPtr& view) {
    Point p;
    if (!touchable(view, p)) return false;
    // Down and up at the same point with no time between, so a tap recogniser sees no movement.
    withDispatcher(view->rootView(), [&](TouchDispatcher& d) {
        d.touchDown(p);
        d.touchUp(p);
    });
    runUntilIdle();
    return true;
}

bool TestDriver::tapText(const std::string& text) { return tap(viewWithText(text)); }

// Unlike tap, there is no reach check: the touch goes wherever hit testing sends it, and the
// answer is false only when there is no root.
bool TestDriver::tapAt(const Point& windowPoint) {
    auto r = root();
    if (!r) return false;
    withDispatcher(r, [&](TouchDispatcher& d) {
        d.touchDown(windowPoint);
        d.touchUp(windowPoint);
    });
    runUntilIdle();
    return true;
}

bool TestDriver::longPress(const ViewPtr& view, double seconds) {
    Point p;
    if (!touchable(view, p)) return false;
    ViewPtr top = view->rootView();
    auto window = std::dynamic_pointer_cast<Window>(top);
    // The dispatcher must live through the press: the recognisers' timers fire meanwhile.
    std::unique_ptr<TouchDispatcher> own;
    // own stays empty for a window; otherwise it owns the dispatcher until the function returns.
    TouchDispatcher* d = window ? &window->touches() : (own = std::make_unique<TouchDispatcher>(top.get())).get();
    d->touchDown(p);
    // Advancing the virtual clock with the finger down lets timed recognisers fire before the
    // lift.
    advance(seconds);
    d->touchUp(p);
    runUntilIdle();
    return true;
}

std::vector<std::string> TestDriver::panelButtonTitles() {
    std::vector<std::string> out;
    auto panel = ButtonPanel::topPanel();
    if (!panel) return out;
    for (int i = 0; i < panel->numberOfButtons(); ++i) out.push_back(panel->buttonTitleAtIndex(i));
    return out;
}

bool TestDriver::tapPanelButton(int index) {
    auto panel = ButtonPanel::topPanel();
    // The bound comes from the button views, not numberOfButtons, so the index must name a real
    // button view.
    if (!panel || index < 0 || index >= static_cast<int>(panel->buttonViews().size())) return false;
    // Through the panel's real button when it sits in a window, as a finger would.
    auto button = panel->buttonViews()[static_cast<size_t>(index)];
    // Outside a window no finger can reach the button, so the panel is asked to act on the index
    // directly.
    bool ok = panel->window() ? tap(button) : panel->tapButtonAtIndex(index);
    runUntilIdle();
    return ok;
}

bool TestDriver::tapPanelButton(const std::string& title) {
    auto titles = panelButtonTitles();
    // When titles repeat, the first button with that title is the one tapped.
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i] == title) return tapPanelButton(static_cast<int>(i));
    return false;
}

std::vector<std::string> TestDriver::stackClassNames(const NavigationController& nav) {
    std::vector<std::string> out;
    for (auto& c : nav.viewControllers()) out.push_back(c->className());
    return out;
}

void TestDriver::runUntilIdle() { RunLoop::Current().runUntilIdle(); }

void TestDriver::advance(double seconds) { RunLoop::Current().advance(seconds); }

}  // namespace kv::ui
