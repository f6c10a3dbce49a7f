#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutProperties.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

namespace {
// Quick at first, gentle at the end.
double easeOut(double t) {
    double u = 1 - t;
    return 1 - u * u * u;
}
}  // namespace

ScrollView::ScrollView() { setClipsToBounds(true); }

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() {
    if (moveTimer_) RunLoop::Current().cancelTimer(moveTimer_);
}

Point ScrollView::maximumContentOffset() const {
    return {std::max(0.0, contentSize_.width - bounds().width()),
            std::max(0.0, contentSize_.height - bounds().height())};
}

Point ScrollView::clamped(const Point& offset) const {
    Point max = maximumContentOffset();
    return {std::clamp(offset.x, 0.0, max.x), std::clamp(offset.y, 0.0, max.y)};
}

bool ScrollView::canScrollHorizontally() const { return scrollEnabled_ && contentSize_.width > bounds().width(); }

bool ScrollView::canScrollVertically() const { return scrollEnabled_ && contentSize_.height > bounds().height(); }

// --- moving

void ScrollView::applyOffset(const Point& offset) {
    if (offset == boundsOrigin()) return;
    View::setBoundsOrigin(offset);
    contentOffsetDidChange();
    if (pagingEnabled_) dropFocusOffPage();
    if (auto d = scrollDelegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::dropFocusOffPage() {
    // A field turned off the page takes the keyboard with it.
    auto focus = View::currentFirstResponder();
    if (!focus || focus.get() == this || !focus->isDescendantOfView(this)) return;
    Rect shown = convertRectFromView(focus->bounds(), focus.get());
    if (!shown.intersects(bounds())) focus->resignFirstResponder();
}

void ScrollView::setBoundsOrigin(const Point& origin) { setContentOffset(origin, false); }

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    if (!animated) {
        stopMove();
        applyOffset(offset);
        return;
    }
    if (moving_ && movingEndsAs_ == MoveEnd::ScrollingAnimation && moveTo_ == offset) return;
    startMove(offset, MoveEnd::ScrollingAnimation);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
    Point target = contentOffset();
    Size size = bounds().size;
    if (rect.minX() < target.x || rect.width() > size.width) target.x = rect.minX();
    else if (rect.maxX() > target.x + size.width) target.x = rect.maxX() - size.width;
    if (rect.minY() < target.y || rect.height() > size.height) target.y = rect.minY();
    else if (rect.maxY() > target.y + size.height) target.y = rect.maxY() - size.height;
    setContentOffset(clamped(target), animated);
}

void ScrollView::startMove(const Point& target, MoveEnd end) {
    stopMove();
    if (target == contentOffset()) return;
    auto& loop = RunLoop::Current();
    moving_ = true;
    movingEndsAs_ = end;
    moveFrom_ = contentOffset();
    moveTo_ = target;
    moveStart_ = loop.now();
    moveTimer_ = loop.scheduleTimer(
        kStepInterval,
        [weak = weakSelf(this)] {
            if (auto strong = weak.lock()) strong->step();
        },
        kStepInterval);
}

void ScrollView::stopMove() {
    if (moveTimer_) RunLoop::Current().cancelTimer(moveTimer_);
    moveTimer_ = 0;
    moving_ = false;
}

void ScrollView::step() {
    if (!moving_) return;
    auto keep = self();
    double t = (RunLoop::Current().now() - moveStart_) / kAnimationDuration;
    if (t < 1) {
        double e = easeOut(t);
        applyOffset({moveFrom_.x + (moveTo_.x - moveFrom_.x) * e, moveFrom_.y + (moveTo_.y - moveFrom_.y) * e});
        return;
    }
    MoveEnd end = movingEndsAs_;
    Point target = moveTo_;
    stopMove();
    applyOffset(target);
    // A did-scroll handler may have started another move: this one then ends silently.
    if (moving_) return;
    if (auto d = scrollDelegate()) {
        if (end == MoveEnd::Decelerating) d->scrollViewDidEndDecelerating(*this);
        else d->scrollViewDidEndScrollingAnimation(*this);
    }
}

Point ScrollView::pageTarget(const Point& velocity) const {
    auto settle = [](double offset, double page, double speed) {
        if (page <= 0) return offset;
        double p = offset / page;
        if (speed > kFlickSpeed) p = std::ceil(p - 1e-9);
        else if (speed < -kFlickSpeed) p = std::floor(p + 1e-9);
        else p = std::round(p);
        return p * page;
    };
    Point offset = contentOffset();
    Point target = offset;
    if (canScrollHorizontally()) target.x = settle(offset.x, bounds().width(), velocity.x);
    if (canScrollVertically()) target.y = settle(offset.y, bounds().height(), velocity.y);
    return clamped(target);
}

// --- dragging

void ScrollView::touchesBegan(const Touch& touch) {
    auto keep = self();
    stopMove();  // a finger on the content stops it
    dragging_ = false;
    touchState_ = scrollEnabled_ ? TouchState::Pending : TouchState::PassedOn;
    touchStart_ = touch.location;
    offsetAtTouchStart_ = contentOffset();
    lastLocation_ = touch.location;
    lastTime_ = touch.timestamp;
    velocity_ = {};
    // An outer scroll view gets ready too, in case this one lets the touch go.
    View::touchesBegan(touch);
}

void ScrollView::touchesMoved(const Touch& touch) {
    auto keep = self();
    switch (touchState_) {
        case TouchState::None: return;
        case TouchState::PassedOn: View::touchesMoved(touch); return;
        case TouchState::Pending: {
            double dx = touch.location.x - touchStart_.x;
            double dy = touch.location.y - touchStart_.y;
            if (std::max(std::abs(dx), std::abs(dy)) <= kDragThreshold) return;
            bool horizontal = std::abs(dx) > std::abs(dy);
            if (!(horizontal ? canScrollHorizontally() : canScrollVertically())) {
                touchState_ = TouchState::PassedOn;
                View::touchesMoved(touch);
                return;
            }
            touchState_ = TouchState::Dragging;
            dragging_ = true;
            // The outer views had the touch's beginning: they let it go now.
            if (auto parent = superview()) parent->touchesCancelled(touch);
            if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
            if (touchState_ != TouchState::Dragging) return;
            [[fallthrough]];
        }
        case TouchState::Dragging: {
            double dt = touch.timestamp - lastTime_;
            if (dt > 0) {
                velocity_ = {-(touch.location.x - lastLocation_.x) / dt, -(touch.location.y - lastLocation_.y) / dt};
            }
            lastLocation_ = touch.location;
            lastTime_ = touch.timestamp;
            Point target = offsetAtTouchStart_;
            if (canScrollHorizontally()) target.x -= touch.location.x - touchStart_.x;
            if (canScrollVertically()) target.y -= touch.location.y - touchStart_.y;
            applyOffset(clamped(target));
            return;
        }
    }
}

void ScrollView::touchesEnded(const Touch& touch) {
    auto keep = self();
    TouchState state = touchState_;
    touchState_ = TouchState::None;
    if (state == TouchState::Dragging) {
        dragging_ = false;
        if (pagingEnabled_) startMove(pageTarget(velocity_), MoveEnd::Decelerating);
        return;
    }
    if (state != TouchState::None) View::touchesEnded(touch);
}

void ScrollView::touchesCancelled(const Touch& touch) {
    auto keep = self();
    TouchState state = touchState_;
    touchState_ = TouchState::None;
    if (state == TouchState::Dragging) {
        dragging_ = false;
        // Never left between two pages.
        if (pagingEnabled_) startMove(pageTarget({}), MoveEnd::Decelerating);
        return;
    }
    if (state != TouchState::None) View::touchesCancelled(touch);
}

// --- layout

const LayoutProperties& ScrollView::layoutProperties() const {
    static const LayoutProperties table(
        View::layoutProperties(),
        {
            layoutProperty<ScrollView>("contentSize", LayoutValue::size, &ScrollView::setContentSize),
            layoutProperty<ScrollView>("contentOffset", LayoutValue::size,
                                       [](ScrollView& view, const Size& offset) {
                                           view.View::setBoundsOrigin({offset.width, offset.height});
                                       }),
            layoutProperty<ScrollView>("paging", LayoutValue::boolean, &ScrollView::setPagingEnabled),
            layoutProperty<ScrollView>("scrollEnabled", LayoutValue::boolean, &ScrollView::setScrollEnabled),
            layoutProperty<ScrollView>("showsHorizontalScrollIndicator", LayoutValue::boolean,
                                       &ScrollView::setShowsHorizontalScrollIndicator),
            layoutProperty<ScrollView>("showsVerticalScrollIndicator", LayoutValue::boolean,
                                       &ScrollView::setShowsVerticalScrollIndicator),
        });
    return table;
}

const Connections& ScrollView::connections() const {
    static const Connections table(View::connections(), {outlet("delegate", &ScrollView::setDelegate)});
    return table;
}

}  // namespace kv::ui
