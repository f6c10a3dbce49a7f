#pragma once

#include "platform/foundation/RunLoop.h"
#include "platform/ui/GestureRecognizer.h"

namespace kv::ui {

// A press held still for at least the minimum duration: began when the time
// is up (on the run loop's clock), changed when the finger moves after that,
// ended when it lifts. A shorter press fails, so it can still be a tap.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;
    ~LongPressGestureRecognizer() override;

    double minimumPressDuration() const { return minimumPressDuration_; }
    void setMinimumPressDuration(double seconds) { minimumPressDuration_ = seconds; }
    double allowableMovement() const { return allowableMovement_; }
    void setAllowableMovement(double points) { allowableMovement_ = points; }

    bool isContinuous() const override { return true; }
    void reset() override;

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void touchCancelled(const Touch& touch) override;

private:
    void cancelTimer();

    double minimumPressDuration_ = 0.5;
    double allowableMovement_ = 10;
    RunLoop::Id timer_ = 0;
};

}  // namespace kv::ui
