/*
 * Process-wide screen metrics; the application frame leaves out the 20-point status bar unless the
 * application hides it.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"

namespace kv::ui {

Screen& Screen::Current() {
    static Screen screen;
    return screen;
}

Rect Screen::applicationFrame() const {
    if (Application::Current().isStatusBarHidden()) return bounds();
    // A 320x568 screen gives y 20 and height 548.
    return {0, kStatusBarHeight, size_.width, size_.height - kStatusBarHeight};
}

void Screen::setMetrics(double scale, Size size) {
    scale_ = scale;
    size_ = size;
}

void Screen::resetMetrics() {
    scale_ = 2.0;
    size_ = {320, 568};
}

// Scale 1.0 at 568 points is not tall.
bool Screen::prefersTallLayouts() const { return scale_ == 2.0 && size_.height != 480; }

}  // namespace kv::ui
