/*
 * Collects what the window must paint next in one process-wide object: views whose needsDisplay_
 * flag is set, dirty rectangles merged as they arrive, and views with running animations. The
 * wake-up callback fires only when work appears while nothing is pending, so the window is woken
 * once per frame rather than once per mark. clear() after a paint resets the views' flags and
 * empties the areas.
 */
#include "platform/ui/DisplayMarks.h"

#include <algorithm>

#include "platform/ui/View.h"

namespace kv::ui {

namespace {

// The bounding box of both: {0, 0, 10, 10} and {5, 5, 10, 10} give {0, 0, 15, 15}.
Rect unite(const Rect& a, const Rect& b) {
    const double x1 = std::min(a.minX(), b.minX()), y1 = std::min(a.minY(), b.minY());
    const double x2 = std::max(a.maxX(), b.maxX()), y2 = std::max(a.maxY(), b.maxY());
    return {x1, y1, x2 - x1, y2 - y1};
}

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() && inner.minY() >= outer.minY() && inner.maxX() <= outer.maxX() &&
           inner.maxY() <= outer.maxY();
}

}  // namespace

DisplayMarks& DisplayMarks::Current() {
    static DisplayMarks* marks = new DisplayMarks;  // lives as long as the process
    return *marks;
}

void DisplayMarks::viewMarked(View* view) { marked_.insert(view); }

void DisplayMarks::viewGone(View* view) {
    // A gone view also leaves the animation list, so no later tick reaches it.
    marked_.erase(view);
    animationEnded(view);
}

void DisplayMarks::requestLayout() {
    // Wakes only on the first request since the last paint; later marks and requests ride on that
    // wake.
    const bool wake = !layoutRequested_ && !isPending();
    layoutRequested_ = true;
    if (wake && wakeUp_) wakeUp_();
}

void DisplayMarks::markArea(const Rect& area) {
    if (all_ || area.isEmpty()) return;
    if (areas_.empty() && !layoutRequested_ && wakeUp_) wakeUp_();
    // Overlapping areas become one, so that nothing is painted twice.
    Rect merged = area;
    // The grown rectangle may now meet areas it missed earlier, so the scan starts over after each
    // merge. Rectangles that only touch do not intersect, so {0, 0, 10, 10} and {10, 0, 5, 5} stay
    // two areas.
    for (bool again = true; again;) {
        again = false;
        for (auto it = areas_.begin(); it != areas_.end(); ++it) {
            // An area already covered by one kept adds nothing.
            if (contains(*it, merged)) return;
            if (it->intersects(merged)) {
                merged = unite(merged, *it);
                areas_.erase(it);
                again = true;
                break;
            }
        }
    }
    areas_.push_back(merged);
    // Past kMaxAreas, all areas collapse into their single bounding box.
    if (areas_.size() > kMaxAreas) {
        Rect box = areas_.front();
        for (const Rect& r : areas_) box = unite(box, r);
        areas_.assign(1, box);
    }
}

void DisplayMarks::markAll() {
    if (!isPending() && !layoutRequested_ && wakeUp_) wakeUp_();
    all_ = true;
    areas_.clear();
}

void DisplayMarks::clear() {
    for (View* view : marked_) view->needsDisplay_ = false;
    marked_.clear();
    areas_.clear();
    all_ = false;
}

void DisplayMarks::animationStarted(View* view) {
    // A view already running is not listed twice, yet each new start wakes the window.
    if (std::find(animations_.begin(), animations_.end(), view) != animations_.end()) return;
    animations_.push_back(view);
    if (wakeUp_) wakeUp_();
}

void DisplayMarks::animationEnded(View* view) { std::erase(animations_, view); }

void DisplayMarks::tickAnimations() {
    // Copy: a tick may end an animation.
    const auto running = animations_;
    for (View* view : running) {
        // Skips views whose animation ended during an earlier tick of this same pass.
        if (std::find(animations_.begin(), animations_.end(), view) == animations_.end()) continue;
        view->displayTick();
    }
}

}  // namespace kv::ui
