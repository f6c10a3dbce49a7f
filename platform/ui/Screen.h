#pragma once

#include "platform/ui/Geometry.h"

namespace kv::ui {

// The phone's screen: its size in points and its scale (pixels per point).
// Tests and the desktop window set the metrics; the tall-layout rule of the
// screens reads them.
class Screen {
public:
    static Screen& Current();

    double scale() const { return scale_; }
    Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    // The bounds less the status bar when it shows.
    Rect applicationFrame() const;

    // Scale 1.0 or 2.0; 320x480 or 320x568 points on the phones we stand for.
    void setMetrics(double scale, Size size);
    // Back to the default: a 320x568-point screen at scale 2.0.
    void resetMetrics();

    // Whether layouts with a tall ("R") variant should use it: scale 2.0 and
    // a height other than 480 points.
    bool prefersTallLayouts() const;

    static constexpr double kStatusBarHeight = 20;

private:
    Screen() = default;
    double scale_ = 2.0;
    Size size_{320, 568};
};

}  // namespace kv::ui
