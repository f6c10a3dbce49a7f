#pragma once

#include <memory>
#include <vector>

#include <string>

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace kv::ui {

// Routes one finger's touches through a view tree: the view under the finger
// and the gesture recognisers of it and its ancestors. A recogniser that
// recognises its gesture (with cancelsTouchesInView) takes the touch from the
// view; a long press that has begun makes the taps fail, so a long press is
// never also a tap. An enabled control under the finger keeps single taps for
// itself: tap recognisers above it do not see the touch. A touch that stops
// a scroll view's glide or settle, or a paging view's turn asked for by code,
// is no tap of anything on its content. Over a window, the keyboard shown
// takes the touches that land on it: a key is pressed when the finger lifts
// on the key it went down on.
class TouchDispatcher {
public:
    explicit TouchDispatcher(View* root) : root_(root) {}

    // Locations are in the root's window coordinates.
    void touchDown(const Point& location);
    void touchMove(const Point& location);
    void touchUp(const Point& location);
    void touchCancel();

    bool isTracking() const { return tracking_; }

private:
    Touch makeTouch(const Point& location) const;
    void recognizerChanged(GestureRecognizer& recognizer);
    void cancelViewTouch();
    // The tap recognisers on the content of a scroll view that took the
    // touch to stop its move give up.
    void failTapsUnderHeldContent();
    void finish();

    View* root_;
    bool tracking_ = false;
    bool viewCancelled_ = false;
    ViewPtr hitView_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    Touch last_;
    bool keyTouch_ = false;
    std::string keyDown_;  // the name of the key the finger went down on, if any
};

}  // namespace kv::ui
