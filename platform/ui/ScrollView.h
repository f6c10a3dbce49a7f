#pragma once

#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace kv::ui {

// A view that shows part of a larger content and moves over it: the content
// offset is the bounds origin. Moves are made by code (at once, or animated
// over later turns of the run loop) or by dragging with a finger; with paging
// on, a released drag settles on the nearest page (a page is the scroll
// view's size).
//
// The delegate hears of it in this order:
// - setContentOffset without animation: did-scroll inside the call; the
//   same offset again tells nothing;
// - with animation: nothing inside the call; did-scroll per step on later
//   turns, then did-end-scrolling-animation;
// - a drag: will-begin-dragging once the finger has moved far enough,
//   did-scroll per step; on release with paging, did-scroll per step towards
//   the page and did-end-decelerating when it is there.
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

protected:
    // Sent whenever the offset changes, before the delegate's did-scroll
    // (subclasses lay out what became visible).
    virtual void contentOffsetDidChange() {}
    // With paging: a focused field that no longer shows gives up the focus.
    void dropFocusOffPage();
    // Whether the touch has become (or stayed) a drag of this view.
    bool isTrackingDrag() const { return dragging_; }
    // Whether the present touch is still a tap: it neither became a drag of
    // this view nor was passed on to an outer one.
    bool touchIsTap() const { return touchState_ == TouchState::Pending; }

private:
    enum class MoveEnd { ScrollingAnimation, Decelerating };
    enum class TouchState { None, Pending, Dragging, PassedOn };

    void applyOffset(const Point& offset);
    void startMove(const Point& target, MoveEnd end);
    void stopMove();
    void step();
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

    // The running move (animation or deceleration).
    bool moving_ = false;
    MoveEnd movingEndsAs_ = MoveEnd::ScrollingAnimation;
    Point moveFrom_;
    Point moveTo_;
    double moveStart_ = 0;
    RunLoop::Id moveTimer_ = 0;

    // The present touch.
    TouchState touchState_ = TouchState::None;
    bool dragging_ = false;
    Point touchStart_;
    Point offsetAtTouchStart_;
    Point lastLocation_;
    double lastTime_ = 0;
    Point velocity_;
};

}  // namespace kv::ui
