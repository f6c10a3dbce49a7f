#pragma once

#include <functional>
#include <unordered_set>
#include <vector>

#include "platform/ui/Geometry.h"

namespace kv::ui {

class View;

// What has to be painted again: the views marked as needing display since
// the last paint, and the areas of the shown tree they cover (in points,
// with the tree's root drawn at the origin). A view is marked when anything
// it shows changes; the window paints the areas on its next frame and then
// clears every mark, so a window where nothing changed paints nothing.
//
// Running animations that no property change drives (a spinning activity
// indicator) are listed here too: the window gives them a tick before each
// frame, and they mark themselves when their picture moves on.
class DisplayMarks {
public:
    static DisplayMarks& Current();

    // The root of the tree on screen. Marks in other trees (a screen being
    // built before it is shown) set their views' flags but add no area: the
    // change is painted with the whole view when it joins the shown tree.
    // Unset (none), every tree counts.
    void setShownRoot(const View* root) { shownRoot_ = root; }
    const View* shownRoot() const { return shownRoot_; }

    // Called by View: `view` was marked; `area`, in its root's drawing, is
    // what it covers there (none when its tree is not the shown one).
    void viewMarked(View* view);
    void viewGone(View* view);
    // Adds an area of the shown tree's drawing (the keyboard, the status bar).
    void markArea(const Rect& area);
    void markAll();

    // A view asked to be laid out: the window lays the tree out before its
    // next frame (which paints what the layout changed).
    void requestLayout();
    bool isLayoutRequested() const { return layoutRequested_; }
    void layoutDone() { layoutRequested_ = false; }

    // Whether anything of the shown tree is to be painted again.
    bool isPending() const { return all_ || !areas_.empty(); }
    // The whole picture is to be painted (areas() then says nothing more).
    bool isAll() const { return all_; }
    // The marked areas: a few rectangles, overlapping ones merged.
    const std::vector<Rect>& areas() const { return areas_; }
    // How many views are marked now.
    size_t markedViews() const { return marked_.size(); }
    // After a paint: no view stays marked and no area is left.
    void clear();

    // Animations without property changes.
    void animationStarted(View* view);
    void animationEnded(View* view);
    size_t runningAnimations() const { return animations_.size(); }
    // Gives every running animation in the shown tree its tick (each may mark itself).
    void tickAnimations();

    // Called when the first mark (or layout request, or animation) comes
    // after the marks were cleared: the window shows it on the turn after
    // (at most at the display's rate), and, resting, ticks again.
    void setWakeUp(std::function<void()> wakeUp) { wakeUp_ = std::move(wakeUp); }

    // Most separate areas kept; past it they are merged into their bounding box.
    static constexpr size_t kMaxAreas = 8;

private:
    const View* shownRoot_ = nullptr;
    std::unordered_set<View*> marked_;
    std::vector<View*> animations_;
    std::vector<Rect> areas_;
    bool all_ = false;
    bool layoutRequested_ = true;
    std::function<void()> wakeUp_;
};

}  // namespace kv::ui
