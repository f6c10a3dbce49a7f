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

// How fast a glide's speed falls: it is multiplied by kDecelerationRate each
// millisecond, so by e^(-kGlideDecay t) after t seconds.
const double kGlideDecay = -1000 * std::log(ScrollView::kDecelerationRate);
}  // namespace

ScrollView::ScrollView() { setClipsToBounds(true); }

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

ScrollView::~ScrollView() {
    auto& loop = RunLoop::Current();
    if (moveTimer_) loop.cancelTimer(moveTimer_);
    if (wheelTimer_) loop.cancelTimer(wheelTimer_);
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

// --- the scroll indicator

bool ScrollView::isScrollIndicatorShown() const {
    if (!dragging_ && !moving_ && !wheeling_) return false;
    return showsVertical_ && bounds().height() > 0 && contentSize_.height > bounds().height();
}

template <class Change>
void ScrollView::changingIndicator(Change&& change) {
    const bool was = isScrollIndicatorShown();
    change();
    // The indicator lies over the content: nothing else marks it when the
    // content stays where it is (a drag that ends still, a stopped move).
    if (isScrollIndicatorShown() != was) setNeedsDisplay();
}

void ScrollView::setDragging(bool dragging) {
    changingIndicator([&] { dragging_ = dragging; });
}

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
    changingIndicator([&] {
        moving_ = true;
        gliding_ = false;
        movingEndsAs_ = end;
    });
    moveFrom_ = contentOffset();
    moveTo_ = target;
    startTimer();
}

void ScrollView::startGlide(const Point& velocity) {
    stopMove();
    Point v{canScrollHorizontally() ? velocity.x : 0, canScrollVertically() ? velocity.y : 0};
    double speed = std::hypot(v.x, v.y);
    if (speed < kMinGlideSpeed) return;
    if (speed > kMaxGlideSpeed) {
        v = {v.x * kMaxGlideSpeed / speed, v.y * kMaxGlideSpeed / speed};
        speed = kMaxGlideSpeed;
    }
    // At the end it heads for there is nowhere to glide.
    const Point from = contentOffset();
    if (clamped({from.x + v.x * kStepInterval, from.y + v.y * kStepInterval}) == from) return;
    changingIndicator([&] {
        moving_ = true;
        gliding_ = true;
        movingEndsAs_ = MoveEnd::Decelerating;
    });
    moveFrom_ = from;
    glideVelocity_ = v;
    glideDuration_ = std::log(speed / kStopGlideSpeed) / kGlideDecay;
    startTimer();
}

void ScrollView::startTimer() {
    auto& loop = RunLoop::Current();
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
    if (!moving_) return;
    changingIndicator([&] {
        moving_ = false;
        gliding_ = false;
    });
}

bool ScrollView::moveHoldsTouch() const {
    // A form's own scroll to a field is no such move: it brings in what the
    // customer is about to tap, and stops under the finger.
    return isDecelerating() || (pagingEnabled_ && isScrollAnimating());
}

void ScrollView::step() {
    if (!moving_) return;
    auto keep = self();
    if (gliding_) {
        glideStep();
        return;
    }
    double t = (RunLoop::Current().now() - moveStart_) / kAnimationDuration;
    if (t < 1) {
        double e = easeOut(t);
        applyOffset({moveFrom_.x + (moveTo_.x - moveFrom_.x) * e, moveFrom_.y + (moveTo_.y - moveFrom_.y) * e});
        return;
    }
    endMove(moveTo_);
}

void ScrollView::glideStep() {
    const double t = std::min(RunLoop::Current().now() - moveStart_, glideDuration_);
    const double gone = (1 - std::exp(-kGlideDecay * t)) / kGlideDecay;
    const Point at{moveFrom_.x + glideVelocity_.x * gone, moveFrom_.y + glideVelocity_.y * gone};
    const Point inside = clamped(at);
    if (inside != at) {
        endMove(inside);  // the content's end stops it
        return;
    }
    if (t < glideDuration_) {
        applyOffset(at);
        return;
    }
    // At rest on whole points, where the text is drawn sharpest.
    endMove(clamped({std::round(at.x), std::round(at.y)}));
}

void ScrollView::endMove(const Point& at) {
    const MoveEnd end = movingEndsAs_;
    stopMove();
    applyOffset(at);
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
    // A finger on the content stops it; one on content moving on its own
    // (gliding, or settling on a page), or on pages turning as code asked,
    // only stops it.
    touchStoppedHeldMove_ = moveHoldsTouch();
    touchStoppedMove_ = moving_;
    stoppedMoveEnd_ = movingEndsAs_;
    stoppedMoveTo_ = moveTo_;
    stopMove();
    setDragging(false);
    touchState_ = scrollEnabled_ ? TouchState::Pending : TouchState::PassedOn;
    touchStart_ = touch.location;
    offsetAtTouchStart_ = contentOffset();
    lastLocation_ = touch.location;
    lastTime_ = touch.timestamp;
    velocity_ = {};
    samples_.assign(1, {touch.timestamp, touch.location});
    // An outer scroll view gets ready too, in case this one lets the touch go.
    View::touchesBegan(touch);
}

void ScrollView::touchesMoved(const Touch& touch) {
    auto keep = self();
    if (touchState_ == TouchState::Pending || touchState_ == TouchState::Dragging) {
        // Only the last kReleaseSpeedSpan seconds count, and the place before them.
        samples_.push_back({touch.timestamp, touch.location});
        while (samples_.size() > 2 && samples_[1].time <= touch.timestamp - kReleaseSpeedSpan)
            samples_.erase(samples_.begin());
    }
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
            setDragging(true);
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

Point ScrollView::releaseVelocity(const Touch& touch) const {
    if (samples_.empty()) return {};
    // Where the finger was kReleaseSpeedSpan before it lifted (or, on a
    // shorter touch, where it went down): a finger that rested there lifts
    // with no speed.
    const double since = touch.timestamp - kReleaseSpeedSpan;
    const Sample* from = &samples_.front();
    for (const Sample& sample : samples_) {
        if (sample.time > since) break;
        from = &sample;
    }
    const double dt = touch.timestamp - from->time;
    // Moves that came all at once tell no speed.
    if (dt <= 0) return {};
    return {-(touch.location.x - from->location.x) / dt, -(touch.location.y - from->location.y) / dt};
}

void ScrollView::settleAfterStoppedMove() {
    const bool stopped = touchStoppedMove_;
    touchStoppedMove_ = false;
    // Never left between two pages (a drag ends on a page of its own): a
    // settle goes on to the nearest page, a move asked for by code to the
    // page it was asked for.
    if (!stopped || !pagingEnabled_) return;
    if (stoppedMoveEnd_ == MoveEnd::ScrollingAnimation) startMove(stoppedMoveTo_, MoveEnd::ScrollingAnimation);
    else startMove(pageTarget({}), MoveEnd::Decelerating);
}

void ScrollView::touchesEnded(const Touch& touch) {
    auto keep = self();
    TouchState state = touchState_;
    touchState_ = TouchState::None;
    touchStoppedHeldMove_ = false;
    if (state == TouchState::Dragging) {
        touchStoppedMove_ = false;
        const Point released = releaseVelocity(touch);
        samples_.clear();
        setDragging(false);
        if (pagingEnabled_) startMove(pageTarget(velocity_), MoveEnd::Decelerating);
        else startGlide(released);
        return;
    }
    samples_.clear();
    settleAfterStoppedMove();
    if (state != TouchState::None) View::touchesEnded(touch);
}

void ScrollView::touchesCancelled(const Touch& touch) {
    auto keep = self();
    TouchState state = touchState_;
    touchState_ = TouchState::None;
    touchStoppedHeldMove_ = false;
    samples_.clear();
    if (state == TouchState::Dragging) {
        touchStoppedMove_ = false;
        setDragging(false);
        // Never left between two pages.
        if (pagingEnabled_) startMove(pageTarget({}), MoveEnd::Decelerating);
        return;
    }
    settleAfterStoppedMove();
    if (state != TouchState::None) View::touchesCancelled(touch);
}

bool ScrollView::touchHeldAround(const View& view) {
    for (auto v = view.superview(); v; v = v->superview())
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v); scroll && scroll->holdsTouch()) return true;
    return false;
}

// --- the wheel

bool ScrollView::scrollByWheel(const Point& delta) {
    const bool horizontal = std::abs(delta.x) > std::abs(delta.y);
    const double along = horizontal ? delta.x : delta.y;
    if (along == 0 || !(horizontal ? canScrollHorizontally() : canScrollVertically())) return false;
    // A finger holds the content: the wheel moves nothing under it.
    if (dragging_) return true;
    auto keep = self();
    auto& loop = RunLoop::Current();
    if (wheelTimer_) loop.cancelTimer(wheelTimer_);
    wheelTimer_ = loop.scheduleTimer(kWheelRunGap, [weak = weakSelf(this)] {
        if (auto strong = weak.lock()) strong->endWheelRun();
    });
    if (!wheeling_) {
        changingIndicator([&] { wheeling_ = true; });
        wheelRunDistance_ = 0;
        wheelTurnedPage_ = false;
        if (auto d = scrollDelegate()) d->scrollViewWillBeginDragging(*this);
    }
    if (pagingEnabled_) {
        // One page a run, once the run has gone far enough one way.
        if (wheelTurnedPage_) return true;
        if (wheelRunDistance_ * along < 0) wheelRunDistance_ = 0;
        wheelRunDistance_ += along;
        if (std::abs(wheelRunDistance_) < kWheelPageDistance) return true;
        wheelTurnedPage_ = true;
        // The page next to the one shown, or to the one a move under way heads for.
        Point target = moving_ && !gliding_ ? moveTo_ : contentOffset();
        double& at = horizontal ? target.x : target.y;
        const double page = horizontal ? bounds().width() : bounds().height();
        if (page <= 0) return true;
        at = (std::round(at / page) + (along > 0 ? 1 : -1)) * page;
        startMove(clamped(target), MoveEnd::Decelerating);
        return true;
    }
    stopMove();
    Point target = contentOffset();
    if (canScrollHorizontally()) target.x += delta.x;
    if (canScrollVertically()) target.y += delta.y;
    applyOffset(clamped(target));
    return true;
}

void ScrollView::endWheelRun() {
    wheelTimer_ = 0;
    changingIndicator([&] { wheeling_ = false; });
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
