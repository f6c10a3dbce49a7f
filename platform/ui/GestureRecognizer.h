#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/foundation/Object.h"
#include "platform/ui/Connectable.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Touch.h"

namespace kv::ui {

class GestureRecognizer;
class View;

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Asked before a recogniser acts; both answers default to yes.
class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) { return true; }
};

// Turns the touches on its view into one gesture and calls its actions with
// itself as sender: once for a discrete gesture (tap), at began, changed and
// ended for a continuous one (long press). Recognisers are owned by their
// view; the view and the delegate are held weakly.
class GestureRecognizer : public Object {
public:
    GestureRecognizer() = default;
    explicit GestureRecognizer(Connectable::Action action);

    void addTarget(Connectable::Action action);
    void removeAllTargets() { actions_.clear(); }

    std::shared_ptr<View> view() const { return view_.lock(); }
    GestureState state() const { return state_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Whether the view under the finger is told the touch was cancelled once
    // this recogniser has recognised its gesture (yes by default).
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<GestureRecognizerDelegate>& delegate) { delegate_ = delegate; }

    // Where the touch is (or was last), in the given view's coordinates; a
    // null view means window coordinates.
    Point locationInView(const View* view) const;

    // Discrete gestures are recognised at their end, continuous ones begin earlier.
    virtual bool isContinuous() const { return false; }

    // --- driven by the touch dispatcher
    void beginTouch(const Touch& touch);
    void moveTouch(const Touch& touch);
    void endTouch(const Touch& touch);
    void cancelTouch(const Touch& touch);
    // Makes a recogniser that has not recognised yet give up (another won).
    void fail();
    // Back to Possible, ready for the next touch.
    virtual void reset();
    // Told when the state changes outside a touch call (a timer fired).
    void setStateObserver(std::function<void(GestureRecognizer&)> observer) { observer_ = std::move(observer); }
    // Attached by the owning view.
    void setView(const std::shared_ptr<View>& view) { view_ = view; }

protected:
    virtual void touchBegan(const Touch& touch) {}
    virtual void touchMoved(const Touch& touch) {}
    virtual void touchEnded(const Touch& touch) {}
    virtual void touchCancelled(const Touch& touch);
    // Sets the state and calls the actions for began, changed, ended and cancelled.
    void setState(GestureState state);
    // Answers whether the delegate lets the gesture begin.
    bool shouldBegin();
    void notifyObserver();
    const Touch& startTouch() const { return start_; }

private:
    std::weak_ptr<View> view_;
    std::weak_ptr<GestureRecognizerDelegate> delegate_;
    std::vector<Connectable::Action> actions_;
    std::function<void(GestureRecognizer&)> observer_;
    GestureState state_ = GestureState::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    Touch start_;
    Touch last_;
};

}  // namespace kv::ui
