#pragma once

#include <string>

namespace kv::ui {

// Horizontal text alignment. Left, Center and Right are drawn as asked,
// whatever the direction. Natural is the reading side of the window the view
// is in (right in a right-to-left window, left otherwise), resolved when the
// text is drawn (View::resolvedAlignment), so a view may say it before it
// joins a window.
enum class TextAlignment { Left = 0, Center = 1, Right = 2, Natural = 3 };

// The direction a view's texts run in (see View::setTextDirection).
// Inherited: the superview's; Auto: each text the way its first strong
// character reads.
enum class TextDirection { Inherited, Auto, LeftToRight, RightToLeft };

// The system font: regular or bold at a size in points. The renderer maps it
// to a pinned typeface with Persian coverage.
struct Font {
    double size = 17;
    bool bold = false;

    static constexpr double kStandardSize = 17;
    static Font systemFont(double size) { return {size, false}; }
    static Font boldSystemFont(double size) { return {size, true}; }
    static Font standard() { return {kStandardSize, false}; }

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace kv::ui
