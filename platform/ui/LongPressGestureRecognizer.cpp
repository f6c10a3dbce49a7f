/*
 * Recognizes a long press by scheduling a run-loop timer when the touch begins. If the timer fires
 * while the state is still Possible, the gesture begins, or fails if shouldBegin refuses. Moving
 * too far before that fails the gesture, and lifting the finger ends it or fails it. Every cancel
 * and every firing clears the timer id, so cancelTimer may be called any number of times.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace kv::ui {

LongPressGestureRecognizer::~LongPressGestureRecognizer() { cancelTimer(); }

void LongPressGestureRecognizer::cancelTimer() {
    if (timer_) RunLoop::Current().cancelTimer(timer_);
    timer_ = 0;
}

void LongPressGestureRecognizer::reset() {
    cancelTimer();
    GestureRecognizer::reset();
}

void LongPressGestureRecognizer::touchBegan(const Touch&) {
    cancelTimer();
    // The callback holds only a weak reference, so a recognizer destroyed before the timer fires
    // is not touched. The destructor also cancels the timer.
    timer_ = RunLoop::Current().scheduleTimer(minimumPressDuration_, [weak = weakSelf(this)] {
        auto strong = weak.lock();
        if (!strong) return;
        // The timer has fired, so it is cleared here and a later cancelTimer does not cancel it
        // again.
        strong->timer_ = 0;
        // By now the press may already have failed through movement, or been reset.
        if (strong->state() != GestureState::Possible) return;
        strong->setState(strong->shouldBegin() ? GestureState::Began : GestureState::Failed);
        strong->notifyObserver();
    });
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch) {
    if (state() == GestureState::Possible) {
        double dx = touch.location.x - startTouch().location.x;
        double dy = touch.location.y - startTouch().location.y;
        // Distance is measured in a straight line from the start touch: 6 right and 8 down is
        // exactly 10, which does not exceed the default of 10.
        if (std::hypot(dx, dy) > allowableMovement_) {
            cancelTimer();
            setState(GestureState::Failed);
        }
    } else if (state() == GestureState::Began || state() == GestureState::Changed) {
        setState(GestureState::Changed);
    }
}

void LongPressGestureRecognizer::touchEnded(const Touch&) {
    cancelTimer();
    // A lift before the timer fires fails the gesture, so a short press can still be taken as a
    // tap.
    if (state() == GestureState::Began || state() == GestureState::Changed) setState(GestureState::Ended);
    else if (state() == GestureState::Possible) setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchCancelled(const Touch& touch) {
    cancelTimer();
    GestureRecognizer::touchCancelled(touch);
}

}  // namespace kv::ui
