/*
 * Runs a recogniser's state machine for the touch dispatcher. The touch calls record the first and
 * latest touch and pass each one to the subclass hooks, which move the state through setState.
 * Entering Began, Changed, Ended or Cancelled calls every action with the recogniser as sender;
 * Possible and Failed are silent, and reset() returns to Possible without calling anything.
 */
#include "platform/ui/GestureRecognizer.h"

#include "platform/ui/View.h"

namespace kv::ui {

GestureRecognizer::GestureRecognizer(Connectable::Action action) { addTarget(std::move(action)); }

void GestureRecognizer::addTarget(Connectable::Action action) {
    // Empty actions are dropped, so constructing with a null action adds none.
    if (action) actions_.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    // Disabling also drops any gesture in progress back to Possible.
    if (!enabled) reset();
}

Point GestureRecognizer::locationInView(const View* view) const { return last_.locationInView(view); }

void GestureRecognizer::beginTouch(const Touch& touch) {
    // Stored before the hook runs, so a subclass can read startTouch and locationInView inside it.
    start_ = touch;
    last_ = touch;
    touchBegan(touch);
}

void GestureRecognizer::moveTouch(const Touch& touch) {
    last_ = touch;
    touchMoved(touch);
}

void GestureRecognizer::endTouch(const Touch& touch) {
    last_ = touch;
    touchEnded(touch);
}

// Cancelling leaves the last location as it was.
void GestureRecognizer::cancelTouch(const Touch& touch) { touchCancelled(touch); }

void GestureRecognizer::touchCancelled(const Touch&) {
    // A gesture under way is cancelled and its actions are told; one not yet recognised simply
    // fails, silently.
    if (state_ == GestureState::Began || state_ == GestureState::Changed) setState(GestureState::Cancelled);
    else if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::fail() {
    if (state_ == GestureState::Possible) setState(GestureState::Failed);
}

void GestureRecognizer::reset() { state_ = GestureState::Possible; }

void GestureRecognizer::setState(GestureState state) {
    state_ = state;
    if (state == GestureState::Possible || state == GestureState::Failed) return;
    // Keep ourselves alive: an action may remove the recogniser from its view.
    auto keep = shared_from_this();
    // Iterates a copy, so an action that adds or removes targets does not disturb the loop.
    auto actions = actions_;
    for (auto& action : actions) action(keep);
}

bool GestureRecognizer::shouldBegin() {
    auto d = delegate();
    // With no delegate the gesture may begin.
    return !d || d->gestureRecognizerShouldBegin(*this);
}

void GestureRecognizer::notifyObserver() {
    if (observer_) observer_(*this);
}

}  // namespace kv::ui
