#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace kv::ui {

// A view that shows part of a larger content and moves over it: the content
// offset is the bounds origin. Moves are made by code (at once, or animated
// over later turns of the run loop), by dragging with a finger, or by the
// desktop's wheel (scrollByWheel). With paging on, a released drag settles
// on the nearest page (a page is the scroll view's size); without, a drag
// released while the finger still moves glides on, slowing down, until it
// stops or meets the content's end. A finger put on content moving on its
// own (a glide, or a paging view settling on its page), or on a paging view
// turning to a page asked for by code, stops it and is no tap of what lies
// under it; a paging view whose move a finger stopped settles on the nearest
// page when that finger lifts without dragging (or, for a move asked for by
// code, goes on to the page asked for). A move asked for by code on a view
// that does not page (a form scrolling to a field) stops under the finger,
// and the touch goes on to what it landed on.
//
// The delegate hears of it in this order:
// - setContentOffset without animation: did-scroll inside the call; the
//   same offset again tells nothing;
// - with animation: nothing inside the call; did-scroll per step on later
//   turns, then did-end-scrolling-animation;
// - a drag: will-begin-dragging once the finger has moved far enough,
//   did-scroll per step; on release with paging, did-scroll per step towards
//   the page and did-end-decelerating when it is there; without paging, when
//   the drag was released moving, did-scroll per step of the glide and
//   did-end-decelerating once it stops (a glide or settle stopped by a
//   finger or by another move tells no end; the move of a paging view
//   after that finger lifts tells did-scroll per step and its own end);
// - a wheel: will-begin-dragging when a run of wheel turns begins, then as a
//   drag (a paging view turns one page a run, as a released swipe does).
//
// The scroll indicator shows while the content is dragged, moves, or is
// wheeled; the view is marked whenever that changes, so the frame after the
// end of a move no longer shows it.
class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;
    PaintKind paintKind() const override { return PaintKind::ScrollView; }

    Size contentSize() const { return contentSize_; }
    void setContentSize(const Size& size) { setShown(contentSize_, size); }
    Point contentOffset() const { return boundsOrigin(); }
    // An animated move stops when another move starts; it then tells no end.
    void setContentOffset(const Point& offset, bool animated = false);
    // Moves as little as needed (within the content) to show the rectangle,
    // given in content coordinates.
    void scrollRectToVisible(const Rect& rect, bool animated);
    // The largest offset the content allows (0 where the content is smaller).
    Point maximumContentOffset() const;

    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool paging) { pagingEnabled_ = paging; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { setShown(showsHorizontal_, shows); }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { setShown(showsVertical_, shows); }

    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return moving_ && movingEndsAs_ == MoveEnd::Decelerating; }
    bool isScrollAnimating() const { return moving_ && movingEndsAs_ == MoveEnd::ScrollingAnimation; }
    // Whether the vertical scroll indicator is drawn now.
    bool isScrollIndicatorShown() const;
    // Whether the present touch belongs to this view: it drags the content,
    // or it stopped the content's glide or settle, or a paging view's turn
    // asked for by code (and so is no tap of the content's controls).
    bool holdsTouch() const { return dragging_ || touchStoppedHeldMove_; }
    // Whether a scroll view around `view` (not `view` itself) holds the present touch.
    static bool touchHeldAround(const View& view);

    // The desktop's wheel or touchpad moved by `delta` points of content
    // (positive: towards the content's right or bottom). Moves the content
    // by that much at once, within its bounds; a paging view turns one page
    // in that direction for each run of turns instead. Answers false, moving
    // nothing, when the view cannot scroll along the delta's main axis (an
    // outer scroll view may then take it).
    bool scrollByWheel(const Point& delta);

    std::shared_ptr<ScrollViewDelegate> scrollDelegate() const { return delegate_.lock(); }
    // Held weakly.
    void setDelegate(const std::shared_ptr<ScrollViewDelegate>& delegate) { delegate_ = delegate; }

    // Sets the offset at once, as setContentOffset without animation.
    void setBoundsOrigin(const Point& origin) override;

    // Dragging: a touch that moves more than kDragThreshold points along an
    // axis this view can scroll becomes a drag of the content; one along an
    // axis it cannot scroll goes on to the superview (an outer scroll view).
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

    // Adds "contentSize", "contentOffset", "paging", "scrollEnabled",
    // "showsHorizontalScrollIndicator", "showsVerticalScrollIndicator"; and
    // the outlet "delegate".
    const LayoutProperties& layoutProperties() const override;
    const Connections& connections() const override;

    static constexpr double kDragThreshold = 10;
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kStepInterval = 1.0 / 60;
    // Release speed (points per second) from which a paging drag moves on a
    // page even when it went less than half of it.
    static constexpr double kFlickSpeed = 300;
    // A glide: the speed at release is the finger's over its last
    // kReleaseSpeedSpan seconds (a finger that rested before it lifted has
    // none); from kMinGlideSpeed on the content glides on, its speed falling
    // by kDecelerationRate each millisecond, until below kStopGlideSpeed.
    static constexpr double kReleaseSpeedSpan = 0.1;
    static constexpr double kMinGlideSpeed = 50;
    static constexpr double kMaxGlideSpeed = 8000;
    static constexpr double kDecelerationRate = 0.998;
    static constexpr double kStopGlideSpeed = 10;
    // Wheel turns less than this far apart (seconds) are one run; a paging
    // view turns its page once the run has gone kWheelPageDistance points.
    static constexpr double kWheelRunGap = 0.3;
    static constexpr double kWheelPageDistance = 20;

protected:
    // Sent whenever the offset changes, before the delegate's did-scroll
    // (subclasses lay out what became visible).
    virtual void contentOffsetDidChange() {}
    // With paging: a focused field that no longer shows gives up the focus.
    void dropFocusOffPage();
    // Whether the touch has become (or stayed) a drag of this view.
    bool isTrackingDrag() const { return dragging_; }
    // Whether the present touch is still a tap: it neither became a drag of
    // this view nor was passed on to an outer one, nor stopped a move that
    // holds the touch, of this view or of one around it.
    bool touchIsTap() const {
        return touchState_ == TouchState::Pending && !touchStoppedHeldMove_ && !touchHeldAround(*this);
    }

private:
    enum class MoveEnd { ScrollingAnimation, Decelerating };
    enum class TouchState { None, Pending, Dragging, PassedOn };
    struct Sample {
        double time;
        Point location;
    };

    void applyOffset(const Point& offset);
    void startMove(const Point& target, MoveEnd end);
    void startGlide(const Point& velocity);
    void startTimer();
    void stopMove();
    // Whether a finger that stops the running move is held by this view: the
    // content moves on its own, or turns to a page asked for by code; either
    // way what lies under the finger is sliding past and not what it aimed at.
    bool moveHoldsTouch() const;
    void step();
    void glideStep();
    void endMove(const Point& at);
    // Runs `change` of what the indicator depends on, marking the view when
    // the indicator appears or goes.
    template <class Change>
    void changingIndicator(Change&& change);
    void setDragging(bool dragging);
    void endWheelRun();
    // A paging view whose move the finger stopped: on to the nearest page.
    void settleAfterStoppedMove();
    // The finger's speed (points of content a second) as it lifts at `touch`.
    Point releaseVelocity(const Touch& touch) const;
    Point clamped(const Point& offset) const;
    Point pageTarget(const Point& velocity) const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    Size contentSize_;
    bool pagingEnabled_ = false;
    bool scrollEnabled_ = true;
    bool showsHorizontal_ = true;
    bool showsVertical_ = true;
    std::weak_ptr<ScrollViewDelegate> delegate_;

    // The running move (animation or deceleration). A glide starts at
    // moveFrom_ with glideVelocity_ and lasts glideDuration_ seconds.
    bool moving_ = false;
    MoveEnd movingEndsAs_ = MoveEnd::ScrollingAnimation;
    bool gliding_ = false;
    Point moveFrom_;
    Point moveTo_;
    Point glideVelocity_;
    double glideDuration_ = 0;
    double moveStart_ = 0;
    RunLoop::Id moveTimer_ = 0;

    // The present run of wheel turns.
    bool wheeling_ = false;
    double wheelRunDistance_ = 0;
    bool wheelTurnedPage_ = false;
    RunLoop::Id wheelTimer_ = 0;

    // The present touch.
    TouchState touchState_ = TouchState::None;
    bool dragging_ = false;
    Point touchStart_;
    Point offsetAtTouchStart_;
    Point lastLocation_;
    double lastTime_ = 0;
    Point velocity_;
    // The finger stopped a move that holds it (moveHoldsTouch).
    bool touchStoppedHeldMove_ = false;
    // The finger stopped a move of any kind: how it would have ended, and where.
    bool touchStoppedMove_ = false;
    MoveEnd stoppedMoveEnd_ = MoveEnd::Decelerating;
    Point stoppedMoveTo_;
    // The finger's recent places, for its speed as it lifts.
    std::vector<Sample> samples_;
};

}  // namespace kv::ui
