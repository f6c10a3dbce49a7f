#pragma once

#include "platform/ui/GestureRecognizer.h"

namespace kv::ui {

// A single tap: the finger goes down and comes up without travelling far.
class TapGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    // How far the finger may travel before the touch stops being a tap.
    static constexpr double kAllowableMovement = 10;

protected:
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
};

}  // namespace kv::ui
