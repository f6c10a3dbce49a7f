#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"

namespace kv::ui {

// Drives the headless toolkit the way a finger would, and reads what the
// screen shows. Taps and presses go through hit testing and the gesture
// recognisers, as real touches do; time passes on the run loop's (virtual)
// clock. After each action the run loop runs until idle.
class TestDriver {
public:
    // Drives the tree under `root`; with none, the key window's tree.
    explicit TestDriver(ViewPtr root = nullptr);

    ViewPtr root() const;

    // --- finding, depth first in subview order
    ViewPtr viewWithTag(int tag) const;
    template <class T>
    std::shared_ptr<T> viewWithTag(int tag) const {
        return std::dynamic_pointer_cast<T>(viewWithTag(tag));
    }
    // Views whose class name is `className` exactly.
    std::vector<ViewPtr> viewsOfClass(const std::string& className) const;
    template <class T>
    std::vector<std::shared_ptr<T>> viewsOfKind() const {
        std::vector<std::shared_ptr<T>> out;
        for (auto& v : allViews())
            if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
        return out;
    }
    // The first visible view that shows the text (a label's text or a
    // button's current title); none when no visible view shows it.
    ViewPtr viewWithText(const std::string& text) const;
    // What a layout connected to an outlet of `owner`.
    static ObjectPtr outlet(const ObjectPtr& owner, const std::string& name);
    template <class T>
    static std::shared_ptr<T> outlet(const ObjectPtr& owner, const std::string& name) {
        return std::dynamic_pointer_cast<T>(outlet(owner, name));
    }
    // Every view of the tree, the root first.
    std::vector<ViewPtr> allViews() const;

    // --- acting. Each answers false when the view is hidden or another view
    // (or the keyboard) covers its centre.
    bool tap(const ViewPtr& view);
    bool tapText(const std::string& text);
    bool tapAt(const Point& windowPoint);
    bool longPress(const ViewPtr& view, double seconds = 1.0);

    // --- reading
    // A label's text, a button's current title, else "".
    static std::string textOf(const ViewPtr& view);
    // The texts of the visible labels and buttons, in tree order.
    std::vector<std::string> visibleTexts() const;

    // --- alerts and action sheets
    static std::shared_ptr<AlertView> topAlert() { return AlertView::topAlert(); }
    static std::shared_ptr<ActionSheet> topSheet() { return ActionSheet::topSheet(); }
    // The top panel's button titles in index order.
    static std::vector<std::string> panelButtonTitles();
    // Taps a button of the top alert or action sheet, by index or title.
    bool tapPanelButton(int index);
    bool tapPanelButton(const std::string& title);

    // --- navigation: the class names on the stack, root first.
    static std::vector<std::string> stackClassNames(const NavigationController& nav);

    // --- time
    void runUntilIdle();
    void advance(double seconds);

private:
    bool touchable(const ViewPtr& view, Point& windowPoint) const;

    ViewPtr root_;
};

}  // namespace kv::ui
