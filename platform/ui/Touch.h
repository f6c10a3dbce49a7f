#pragma once

#include "platform/ui/Geometry.h"

namespace kv::ui {

class View;

// One finger on the screen. `location` is in window coordinates (the root of
// the tree that was touched).
struct Touch {
    Point location;
    double timestamp = 0;

    Point locationInView(const View* view) const;
};

}  // namespace kv::ui
