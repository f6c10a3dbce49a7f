/*
 * Turns raw finger events into calls on the touched view and on the gesture recognisers of it and
 * its ancestors. touchDown hit-tests the root and gathers enabled recognisers from the hit view up
 * to the root, then starts each one. touchMove and touchUp feed that same list, and finish empties
 * it. A recogniser that reaches Began makes the others fail through the state observer, and
 * cancelViewTouch sends touchesCancelled to the view at most once per touch. Touches on the shown
 * keyboard skip all of this and press a key on lift.
 */
#include "platform/ui/TouchDispatcher.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Control.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace kv::ui {

Touch TouchDispatcher::makeTouch(const Point& location) const {
    Touch t;
    t.location = location;
    t.timestamp = RunLoop::Current().now();
    return t;
}

void TouchDispatcher::touchDown(const Point& location) {
    // A new touch while one is tracked cancels the old one first, so only one finger is ever
    // followed.
    if (tracking_) touchCancel();
    keyTouch_ = false;
    // The keyboard lies over the window: its touches reach nothing beneath.
    if (Keyboard::Current().covers(*root_, location)) {
        keyTouch_ = true;
        auto key = Keyboard::Current().keyAt(location);
        keyDown_ = key ? key->name : std::string();
        return;
    }
    Touch touch = makeTouch(location);
    ViewPtr root = root_->self();
    // hitTest expects the root's bounds coordinates, so the window point is converted into the
    // root first.
    hitView_ = root->hitTest(root->convertPointFromView(location, nullptr));
    // Nothing was hit, so tracking stays off, and move, up and cancel are ignored until the next
    // down.
    if (!hitView_) return;
    tracking_ = true;
    viewCancelled_ = false;
    last_ = touch;
    recognizers_.clear();
    bool underControl = false;
    for (ViewPtr v = hitView_; v; v = v->superview()) {
        for (auto& r : v->gestureRecognizers()) {
            if (!r->isEnabled()) continue;
            // A control keeps its taps; only its own recognisers compete.
            if (underControl && dynamic_cast<TapGestureRecognizer*>(r.get())) continue;
            if (auto d = r->delegate(); d && !d->gestureRecognizerShouldReceiveTouch(*r, touch)) continue;
            recognizers_.push_back(r);
        }
        // The flag is set only after this view's own recognisers were gathered, so a control's own
        // taps still compete and only the taps of its ancestors are skipped.
        if (auto control = std::dynamic_pointer_cast<Control>(v); control && control->isEnabled()) underControl = true;
        if (v.get() == root_) break;
    }
    for (auto& r : recognizers_) {
        r->reset();
        // The observer captures this dispatcher; finish clears it again and resets the recogniser.
        r->setStateObserver([this](GestureRecognizer& changed) { recognizerChanged(changed); });
        r->beginTouch(touch);
    }
    hitView_->touchesBegan(touch);
    failTapsUnderHeldContent();
}

void TouchDispatcher::failTapsUnderHeldContent() {
    if (!tracking_ || !hitView_) return;
    // A finger that stopped moving content is no tap of what moved with it.
    ViewPtr held;
    for (ViewPtr v = hitView_; v; v = v->superview()) {
        if (auto scroll = std::dynamic_pointer_cast<ScrollView>(v); scroll && scroll->holdsTouch()) held = v;
        if (v.get() == root_) break;
    }
    if (!held) return;
    // A copy is iterated because a recogniser's state change runs the observer while the loop is
    // still going.
    auto list = recognizers_;
    for (auto& r : list) {
        if (!dynamic_cast<TapGestureRecognizer*>(r.get())) continue;
        auto on = r->view();
        if (on && on->isDescendantOfView(held.get())) r->fail();
    }
}

void TouchDispatcher::recognizerChanged(GestureRecognizer& recognizer) {
    if (!tracking_) return;
    // Only the step into Began counts, so later Changed or Ended states do not fail the others
    // again.
    if (recognizer.state() != GestureState::Began) return;
    // A continuous gesture has begun: the others fail, the view loses the touch.
    for (auto& r : recognizers_)
        if (r.get() != &recognizer) r->fail();
    if (recognizer.cancelsTouchesInView()) cancelViewTouch();
}

void TouchDispatcher::cancelViewTouch() {
    if (viewCancelled_ || !hitView_) return;
    viewCancelled_ = true;
    hitView_->touchesCancelled(last_);
}

void TouchDispatcher::touchMove(const Point& location) {
    if (keyTouch_) return;
    if (!tracking_) return;
    Touch touch = makeTouch(location);
    last_ = touch;
    // A copy is iterated for the same reason: moves can change states and run recognizerChanged.
    auto list = recognizers_;
    for (auto& r : list) r->moveTouch(touch);
    if (!viewCancelled_) hitView_->touchesMoved(touch);
}

void TouchDispatcher::touchUp(const Point& location) {
    if (keyTouch_) {
        // A key types when the finger leaves it where it went down.
        keyTouch_ = false;
        auto& keyboard = Keyboard::Current();
        auto key = keyboard.covers(*root_, location) ? keyboard.keyAt(location) : std::nullopt;
        if (key && !keyDown_.empty() && key->name == keyDown_) keyboard.press(*key);
        keyDown_.clear();
        return;
    }
    if (!tracking_) return;
    Touch touch = makeTouch(location);
    last_ = touch;
    auto list = recognizers_;
    bool continuousRunning = false;
    for (auto& r : list) {
        if (r->state() == GestureState::Began || r->state() == GestureState::Changed) continuousRunning = true;
    }
    bool recognized = false;
    if (continuousRunning) {
        for (auto& r : list) {
            if (r->state() == GestureState::Began || r->state() == GestureState::Changed) {
                r->endTouch(touch);
                if (r->cancelsTouchesInView()) recognized = true;
            } else {
                r->fail();
            }
        }
    } else {
        for (auto& r : list) {
            r->endTouch(touch);
            // A discrete recogniser such as a tap finishes here. Only one that reached Ended and
            // cancels touches in view takes the touch from the view.
            if (r->state() == GestureState::Ended && r->cancelsTouchesInView()) recognized = true;
        }
    }
    if (recognized || continuousRunning) cancelViewTouch();
    // The view hears the end only when neither path cancelled its touch.
    if (!viewCancelled_) hitView_->touchesEnded(touch);
    finish();
}

void TouchDispatcher::touchCancel() {
    // Key state is cleared even when no view touch is tracked, because a keyboard touch never sets
    // tracking_.
    keyTouch_ = false;
    keyDown_.clear();
    if (!tracking_) return;
    auto list = recognizers_;
    for (auto& r : list) r->cancelTouch(last_);
    cancelViewTouch();
    finish();
}

void TouchDispatcher::finish() {
    // Each recogniser loses its observer before reset, so resetting cannot call back into this
    // dispatcher.
    for (auto& r : recognizers_) {
        r->setStateObserver(nullptr);
        r->reset();
    }
    recognizers_.clear();
    hitView_.reset();
    tracking_ = false;
}

}  // namespace kv::ui
