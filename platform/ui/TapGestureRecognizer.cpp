/*
 * Fails a tap that is still possible once the finger strays more than kAllowableMovement from
 * where it went down. On lift, ends the tap if shouldBegin agrees and fails it otherwise.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

namespace kv::ui {

void TapGestureRecognizer::touchMoved(const Touch& touch) {
    if (state() != GestureState::Possible) return;
    double dx = touch.location.x - startTouch().location.x;
    double dy = touch.location.y - startTouch().location.y;
    if (std::hypot(dx, dy) > kAllowableMovement) setState(GestureState::Failed);
}

void TapGestureRecognizer::touchEnded(const Touch&) {
    if (state() != GestureState::Possible) return;
    setState(shouldBegin() ? GestureState::Ended : GestureState::Failed);
}

}  // namespace kv::ui
