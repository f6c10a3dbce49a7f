/*
 * Holds a view's geometry, its place in the tree, the focus, hit testing and layout flags, and
 * reports to DisplayMarks which areas must be redrawn. Setters that change what is drawn mark the
 * drawn area before and after the change, so both the place left and the place taken are
 * repainted. markAreaOfBounds carries an area up through each ancestor, clipping where an ancestor
 * clips, until it reaches the root. The focus is one process-wide weak slot shared by all views,
 * which becomeFirstResponder and resignFirstResponder move through the can, should and did hooks
 * in a fixed order.
 */
#include "platform/ui/View.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/ui/DisplayMarks.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"
#include "platform/ui/Window.h"

namespace kv::ui {

namespace {
// The process-wide focus, held weakly so a view that goes away takes it along.
std::weak_ptr<View>& focusSlot() {
    static std::weak_ptr<View> slot;
    return slot;
}
}  // namespace

View::View() = default;

View::View(const Rect& frame) : frame_(frame) {}

View::~View() {
    // Children that other owners still hold are left with no superview, instead of a back-pointer
    // to this view.
    for (auto& sub : subviews_) sub->superview_.reset();
    // setNeedsDisplay registered this raw pointer with viewMarked, and viewGone is called only
    // when that happened.
    if (needsDisplay_) DisplayMarks::Current().viewGone(this);
}

// The view must already be owned by a shared_ptr, because shared_from_this needs an owner.
// window() uses weak_from_this to avoid that requirement.
ViewPtr View::self() { return std::static_pointer_cast<View>(shared_from_this()); }

std::shared_ptr<const View> View::self() const { return std::static_pointer_cast<const View>(shared_from_this()); }

void View::setFrame(const Rect& frame) {
    if (frame == frame_) return;
    // The area is marked on both sides of the change, so the old place is repainted as well as the
    // new one. Only a change of size asks for layout; a move alone does not.
    markDrawnArea();
    if (frame.size != frame_.size) setNeedsLayout();
    frame_ = frame;
    markDrawnArea();
}

void View::setBounds(const Rect& bounds) {
    // Here the size goes into frame_ and the origin into boundsOrigin_. The frame's origin is
    // never touched.
    if (bounds.size != frame_.size) {
        markDrawnArea();
        setNeedsLayout();
        frame_.size = bounds.size;
        markDrawnArea();
    }
    setBoundsOrigin(bounds.origin);
}

void View::setBoundsOrigin(const Point& origin) {
    if (origin == boundsOrigin_) return;
    markDrawnArea();
    boundsOrigin_ = origin;
    markDrawnArea();
}

void View::setCenter(const Point& c) {
    // This calls View::setFrame directly, so a subclass override of setFrame does not run.
    // Example: center (100,50) with size 40x20 gives the origin (80,40).
    View::setFrame({{c.x - frame_.size.width / 2, c.y - frame_.size.height / 2}, frame_.size});
}

// --- appearance

void View::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    markDrawnArea();
    hidden_ = hidden;
    markDrawnArea();
}

void View::setAlpha(double alpha) {
    if (alpha == alpha_) return;
    // The drawn extent does not depend on alpha, so one mark after the change covers it.
    alpha_ = alpha;
    markDrawnArea();
}

void View::setBackgroundColor(const Color& color) {
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips) {
    if (clips == clipsToBounds_) return;
    markDrawnArea();
    clipsToBounds_ = clips;
}

void View::setTextDirection(TextDirection direction) {
    if (direction == textDirection_) return;
    textDirection_ = direction;
    markDrawnArea();
}

// --- display

void View::setNeedsDisplay() {
    // The view registers with DisplayMarks once per marking, however many times it is marked.
    if (!needsDisplay_) {
        needsDisplay_ = true;
        DisplayMarks::Current().viewMarked(this);
    }
    // The area again even when marked: the view may have moved into the
    // shown tree, or within it, since.
    if (!isInShownTree()) return;
    // A visible view that draws over the whole screen dirties everything, not just its frame.
    if (drawsOverWholeScreen() && !hidden_) {
        DisplayMarks::Current().markAll();
        return;
    }
    // The parent receives frame_, which is already in the parent's bounds coordinates. A root
    // marks its own bounds instead.
    if (auto parent = superview()) parent->markAreaOfBounds(frame_);
    else markAreaOfBounds(bounds());
}

void View::markDrawnArea() {
    if (!isInShownTree()) return;
    bool whole = false;
    // The extent also covers subviews that draw outside this view's frame when it does not clip.
    Rect extent = drawnExtent(whole);
    if (whole) {
        DisplayMarks::Current().markAll();
        return;
    }
    if (auto parent = superview()) parent->markAreaOfBounds(extent);
    // The root is drawn at the origin whatever its frame says.
    else markAreaOfBounds(extent.offsetBy(boundsOrigin_.x - frame_.origin.x, boundsOrigin_.y - frame_.origin.y));
}

bool View::isInShownTree() const {
    const View* shown = DisplayMarks::Current().shownRoot();
    // With no shown root registered, every view counts as shown.
    if (!shown) return true;
    const View* v = this;
    for (;;) {
        auto parent = v->superview_.lock();
        // The view counts as shown only when its top-most ancestor is the shown root itself.
        if (!parent) return v == shown;
        v = parent.get();  // the parent stays alive: it owns v
    }
}

namespace {
Rect unite(const Rect& a, const Rect& b) {
    // An empty rectangle on either side yields the other one unchanged. Example: (0,0,10,10) with
    // (5,5,10,10) gives (0,0,15,15).
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    const double x1 = std::min(a.minX(), b.minX()), y1 = std::min(a.minY(), b.minY());
    const double x2 = std::max(a.maxX(), b.maxX()), y2 = std::max(a.maxY(), b.maxY());
    return {x1, y1, x2 - x1, y2 - y1};
}

Rect intersect(const Rect& a, const Rect& b) {
    const double x1 = std::max(a.minX(), b.minX()), y1 = std::max(a.minY(), b.minY());
    const double x2 = std::min(a.maxX(), b.maxX()), y2 = std::min(a.maxY(), b.maxY());
    // Rectangles that only share an edge do not overlap, so they give the empty rectangle.
    // Example: (0,0,10,10) and (10,0,5,5) give empty.
    if (x2 <= x1 || y2 <= y1) return {};
    return {x1, y1, x2 - x1, y2 - y1};
}
}  // namespace

// The result is in the superview's coordinates. whole is only ever set here and never cleared, so
// the caller starts it at false. The subviews' extents are shifted by the frame origin minus the
// bounds origin. Example: frame origin (10,0), bounds origin (0,5) and a subview frame (0,0,5,5)
// give (10,-5,5,5).
Rect View::drawnExtent(bool& whole) const {
    if (drawsOverWholeScreen() && !hidden_) whole = true;
    Rect extent = frame_;
    if (clipsToBounds_) return extent;
    const double dx = frame_.origin.x - boundsOrigin_.x, dy = frame_.origin.y - boundsOrigin_.y;
    for (const auto& sub : subviews_) {
        if (sub->hidden_) continue;
        extent = unite(extent, sub->drawnExtent(whole).offsetBy(dx, dy));
    }
    return extent;
}

void View::markAreaOfBounds(Rect area) const {
    auto& marks = DisplayMarks::Current();
    std::shared_ptr<const View> keep;
    const View* v = this;
    for (;;) {
        // Each clipping level trims the area to its bounds. Once nothing remains, nothing is
        // marked.
        if (v->clipsToBounds_) area = intersect(area, v->bounds());
        if (area.isEmpty()) return;
        auto parent = v->superview_.lock();
        if (!parent) {
            // Areas in a tree other than the shown one are dropped.
            if (marks.shownRoot() && marks.shownRoot() != v) return;
            // The root is drawn at the origin, so its bounds origin is taken out before the area
            // is marked.
            marks.markArea(area.offsetBy(-v->boundsOrigin_.x, -v->boundsOrigin_.y));
            return;
        }
        area = area.offsetBy(v->frame_.origin.x - v->boundsOrigin_.x, v->frame_.origin.y - v->boundsOrigin_.y);
        // v is a raw pointer, so keep holds the parent alive while the walk continues above it.
        keep = parent;
        v = keep.get();
    }
}

// --- hierarchy

void View::addSubview(const ViewPtr& view) { insertSubview(view, subviews_.size()); }

void View::insertSubview(const ViewPtr& view, size_t index) {
    // Null, the view itself, or one of its ancestors is refused, because adding an ancestor would
    // make a cycle.
    if (!view || view.get() == this || isDescendantOfView(view.get())) return;
    if (view->superview().get() == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t from = static_cast<size_t>(it - subviews_.begin());
        subviews_.erase(it);
        // Erasing first shifts the later positions down by one. Example: moving A from [A,B,C] to
        // index 2 becomes index 1, which gives [B,A,C].
        if (index > from) --index;
        subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
        view->markDrawnArea();
        return;
    }
    ViewPtr keep = view;  // the old superview may hold the last reference
    // The old window is remembered so that didMoveToWindow is announced only when the window
    // really changes.
    const auto oldWindow = view->window();
    // The hooks run in this order: willMoveToSuperview, then removal from the old parent, the
    // insert, the new back-pointer, didMoveToSuperview, and didAddSubview on this view.
    view->willMoveToSuperview(this);
    view->detach();
    subviews_.insert(subviews_.begin() + static_cast<long>(std::min(index, subviews_.size())), view);
    view->superview_ = self();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    if (view->window() != oldWindow) view->announceMoveToWindow();
    view->markDrawnArea();
    // The new child's size may not suit the current arrangement, so this view is asked to lay out
    // again.
    setNeedsLayout();
}

void View::detach() {
    auto parent = superview();
    if (!parent) return;
    // The area is marked while the view is still in the tree, otherwise the spot it leaves would
    // never be repainted.
    markDrawnArea();
    // The parent hears willRemoveSubview while the child is still in its list.
    parent->willRemoveSubview(this);
    auto& list = parent->subviews_;
    auto it = std::find_if(list.begin(), list.end(), [this](const ViewPtr& v) { return v.get() == this; });
    if (it != list.end()) list.erase(it);
    superview_.reset();
}

void View::removeFromSuperview() {
    if (!superview()) return;
    // Detaching may drop the parent's reference to this view, which could be the last one.
    ViewPtr keep = self();
    // A view that leaves the screen takes the focus with it.
    if (auto focus = focusSlot().lock(); focus && focus->isDescendantOfView(this)) focus->resignFirstResponder();
    const auto oldWindow = window();
    willMoveToSuperview(nullptr);
    detach();
    didMoveToSuperview();
    // Only a view that had a window announces the move, which now leaves it with none.
    if (oldWindow) announceMoveToWindow();
}

void View::announceMoveToWindow() {
    didMoveToWindow();
    // Copy: a view may change what it holds when it hears.
    auto children = subviews_;
    for (auto& sub : children) sub->announceMoveToWindow();
}

void View::bringSubviewToFront(const ViewPtr& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    // The last subview is drawn last and is tried first by hitTest, which walks the subviews in
    // reverse.
    subviews_.push_back(view);
    view->markDrawnArea();
}

void View::sendSubviewToBack(const ViewPtr& view) {
    auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), view);
    view->markDrawnArea();
}

bool View::isDescendantOfView(const View* ancestor) const {
    if (!ancestor) return false;
    // The walk starts at this view, so a view counts as its own descendant. insertSubview and
    // endEditing both rely on that.
    for (const View* v = this; v;) {
        if (v == ancestor) return true;
        auto parent = v->superview_.lock();
        v = parent.get();  // the parent stays alive: it owns v
    }
    return false;
}

ViewPtr View::rootView() {
    ViewPtr v = self();
    while (auto parent = v->superview()) v = parent;
    return v;
}

std::shared_ptr<Window> View::window() const {
    // Works for a view not (yet) held by a shared pointer, too.
    std::shared_ptr<View> top =
        std::static_pointer_cast<View>(std::const_pointer_cast<Object>(weak_from_this().lock()));
    for (auto parent = superview(); parent; parent = parent->superview()) top = parent;
    // The result is null unless the top-most ancestor is a Window.
    return std::dynamic_pointer_cast<Window>(top);
}

ViewPtr View::viewWithTag(int tag) {
    // The search is depth-first, this view before its children, and the first match wins.
    if (tag_ == tag) return self();
    for (auto& sub : subviews_) {
        if (auto found = sub->viewWithTag(tag)) return found;
    }
    return nullptr;
}

bool View::isVisibleInTree() const {
    for (const View* v = this; v;) {
        // Any hidden ancestor makes the view invisible, whatever its own flag says.
        if (v->hidden_) return false;
        auto parent = v->superview_.lock();
        v = parent.get();
    }
    return true;
}

// --- coordinates

Point View::convertPointToView(const Point& point, const View* view) const {
    // Up to window coordinates, then down into the other view.
    Point p = point;
    // Each level adds its frame origin minus its bounds origin. Example: frame origin (10,20) and
    // bounds origin (0,5) under a root at (0,0) turn (1,1) into (11,16).
    for (const View* v = this; v;) {
        p.x += v->frame_.origin.x - v->boundsOrigin_.x;
        p.y += v->frame_.origin.y - v->boundsOrigin_.y;
        auto parent = v->superview_.lock();
        v = parent.get();
    }
    if (!view) return p;
    // The target view's own origin in window coordinates is subtracted to land in its coordinates.
    Point origin = view->convertPointToView({0, 0}, nullptr);
    return {p.x - origin.x, p.y - origin.y};
}

Point View::convertPointFromView(const Point& point, const View* view) const {
    // A null view means the point is already in window coordinates.
    Point inWindow = view ? view->convertPointToView(point, nullptr) : point;
    Point origin = convertPointToView({0, 0}, nullptr);
    return {inWindow.x - origin.x, inWindow.y - origin.y};
}

Rect View::convertRectToView(const Rect& rect, const View* view) const {
    // Only the origin is converted. The size stays the same because no level scales.
    return {convertPointToView(rect.origin, view), rect.size};
}

Rect View::convertRectFromView(const Rect& rect, const View* view) const {
    return {convertPointFromView(rect.origin, view), rect.size};
}

// --- hit testing

bool View::pointInside(const Point& point) const { return bounds().contains(point); }

ViewPtr View::hitTest(const Point& point) {
    // A hidden, non-interactive or disabled view, or one with alpha below 0.01, hides its whole
    // subtree from hit testing.
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01 || !isEnabled()) return nullptr;
    if (!pointInside(point)) return nullptr;
    // Copy: a hit test never changes the tree, but keep the children alive.
    auto children = subviews_;
    // The topmost (last) subview is tried first. The point is moved into each subview's bounds
    // coordinates before it is tested.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const View& sub = **it;
        Point p{point.x - sub.frame_.origin.x + sub.boundsOrigin_.x,
                point.y - sub.frame_.origin.y + sub.boundsOrigin_.y};
        if (auto hit = (*it)->hitTest(p)) return hit;
    }
    // When no child takes the point, this view is the hit.
    return self();
}

// --- first responder

bool View::isFirstResponder() const { return focusSlot().lock().get() == this; }

ViewPtr View::currentFirstResponder() { return focusSlot().lock(); }

bool View::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    // As the platform does when the focus moves from A to B: A is asked
    // whether it may let go, then B whether it may take it; then A ends and B begins.
    auto current = focusSlot().lock();
    if (current && !current->canResignFirstResponder()) return false;
    if (!shouldBecomeFirstResponder()) return false;
    // While shouldBecomeFirstResponder ran, the focus may have moved, so only a holder that is
    // still focused hears didResignFirstResponder.
    if (current && current->isFirstResponder()) {
        // The slot is cleared first, so the old view already reports that it is not focused inside
        // its hook.
        focusSlot().reset();
        current->didResignFirstResponder();
    }
    // The slot is set before the hook, so didBecomeFirstResponder sees isFirstResponder as true.
    focusSlot() = self();
    didBecomeFirstResponder();
    return true;
}

bool View::resignFirstResponder() {
    // A view that is not focused has nothing to give up, which counts as success.
    if (!isFirstResponder()) return true;
    if (!canResignFirstResponder()) return false;
    focusSlot().reset();
    didResignFirstResponder();
    return true;
}

bool View::endEditing(bool force) {
    auto focus = focusSlot().lock();
    if (!focus || !focus->isDescendantOfView(this)) return false;
    if (focus->resignFirstResponder()) return true;
    // With force, the focus is taken without asking and the view hears only
    // didResignFirstResponder.
    if (!force) return false;
    focusSlot().reset();
    focus->didResignFirstResponder();
    return true;
}

// --- gestures and touches

void View::addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A duplicate is ignored. A recogniser already attached to another view is detached from it
    // first.
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
    if (auto old = recognizer->view()) old->removeGestureRecognizer(recognizer);
    recognizers_.push_back(recognizer);
    recognizer->setView(self());
}

void View::removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find(recognizers_.begin(), recognizers_.end(), recognizer);
    if (it == recognizers_.end()) return;
    recognizers_.erase(it);
    recognizer->setView(nullptr);
}

void View::touchesBegan(const Touch& touch) {
    // The default passes each touch event up the chain until some view handles it; a root drops
    // it.
    if (auto parent = superview()) parent->touchesBegan(touch);
}
void View::touchesMoved(const Touch& touch) {
    if (auto parent = superview()) parent->touchesMoved(touch);
}
void View::touchesEnded(const Touch& touch) {
    if (auto parent = superview()) parent->touchesEnded(touch);
}
void View::touchesCancelled(const Touch& touch) {
    if (auto parent = superview()) parent->touchesCancelled(touch);
}

// --- layout

void View::setNeedsLayout() {
    needsLayout_ = true;
    DisplayMarks::Current().requestLayout();
}

void View::layoutIfNeeded() {
    if (needsLayout_) {
        // The flag is cleared before layoutSubviews, so a layout that asks for layout again stays
        // marked.
        needsLayout_ = false;
        layoutSubviews();
    }
    // Every child is visited whatever its own flag says, over a copy in case layout changes the
    // tree.
    auto children = subviews_;
    for (auto& sub : children) sub->layoutIfNeeded();
}

// By default a view fits at its present size, so sizeToFit leaves it unchanged.
Size View::sizeThatFits(const Size&) const { return frame_.size; }

void View::sizeToFit() {
    Size s = sizeThatFits(frame_.size);
    setFrame({frame_.origin, s});
}

// --- text direction

namespace {

// Which ways the text's strong characters read: any left to right (Latin),
// any right to left (Persian). As in choosing a paragraph's direction, what
// stands inside a direction isolate (U+2066 to U+2069) is not counted.
struct StrongDirections {
    bool leftToRight = false;
    bool rightToLeft = false;
};

StrongDirections strongDirections(const std::string& text) {
    StrongDirections found;
    const std::u16string units = text::toUtf16(text);
    int isolated = 0;
    // The scan stops early once both directions have been found.
    for (size_t i = 0; i < units.size() && !(found.leftToRight && found.rightToLeft); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size()) {
            // A high and low surrogate pair becomes one code point. Example: 0xD83D followed by
            // 0xDE00 gives 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        // LRI, RLI and FSI open an isolate and PDI closes one. A PDI with no open isolate is
        // ignored.
        if (c >= 0x2066 && c <= 0x2068) {
            ++isolated;
            continue;
        }
        if (c == 0x2069) {
            if (isolated > 0) --isolated;
            continue;
        }
        if (isolated > 0) continue;
        // Only L, R and AL count as strong directions. Digits and neutral characters are skipped.
        switch (u_charDirection(static_cast<UChar32>(c))) {
            case U_LEFT_TO_RIGHT: found.leftToRight = true; break;
            case U_RIGHT_TO_LEFT:
            case U_RIGHT_TO_LEFT_ARABIC: found.rightToLeft = true; break;
            default: break;
        }
    }
    return found;
}

}  // namespace

TextDirection View::effectiveTextDirection() const {
    // Inherited defers to the superview, and a root with no direction of its own gives Auto.
    if (textDirection_ != TextDirection::Inherited) return textDirection_;
    auto parent = superview();
    return parent ? parent->effectiveTextDirection() : TextDirection::Auto;
}

bool View::isRightToLeft(const std::string& text) const {
    switch (effectiveTextDirection()) {
        case TextDirection::LeftToRight: {
            const auto strong = strongDirections(text);
            // A left-to-right view reads text as right to left only when the text has
            // right-to-left strong characters and none left to right. Example: Persian alone gives
            // true, and Persian mixed with Latin gives false.
            return strong.rightToLeft && !strong.leftToRight;
        }
        case TextDirection::RightToLeft: {
            const auto strong = strongDirections(text);
            // A right-to-left view reads text as right to left unless it is purely left to right,
            // so text with no strong characters counts as right to left.
            return !(strong.leftToRight && !strong.rightToLeft);
        }
        // Otherwise the first strong character of the text decides.
        default: return text::firstStrongIsRightToLeft(text);
    }
}

TextAlignment View::resolvedAlignment(TextAlignment alignment) const {
    if (alignment != TextAlignment::Natural) return alignment;
    // Natural follows only an effective RightToLeft direction, so Auto resolves to Left whatever
    // the text says.
    return effectiveTextDirection() == TextDirection::RightToLeft ? TextAlignment::Right : TextAlignment::Left;
}

// --- layout properties

const LayoutProperties& View::layoutProperties() const {
    // The table is built once, on the first call, and every View shares it. Each entry ties a
    // layout key to its value parser and setter.
    static const LayoutProperties table({
        layoutProperty<View>("frame", LayoutValue::rect, &View::setFrame),
        layoutProperty<View>("tag", LayoutValue::integer, &View::setTag),
        layoutProperty<View>("hidden", LayoutValue::boolean, &View::setHidden),
        layoutProperty<View>("interaction", LayoutValue::boolean, &View::setUserInteractionEnabled),
        layoutProperty<View>("alpha", LayoutValue::fraction, &View::setAlpha),
        layoutProperty<View>("background", LayoutValue::color, &View::setBackgroundColor),
        layoutProperty<View>("clips", LayoutValue::boolean, &View::setClipsToBounds),
    });
    return table;
}

std::string View::toString() const {
    std::string s = "<" + className() + " " + kv::ui::toString(frame_);
    // A tag of zero is left out of the description.
    if (tag_) s += " tag=" + std::to_string(tag_);
    if (hidden_) s += " hidden";
    return s + ">";
}

}  // namespace kv::ui
