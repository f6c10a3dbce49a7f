#pragma once

#include <optional>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

namespace kv::ui {

// Reading the values of layout-file properties, shared by every class that
// takes properties from a layout. Each answers none when the value does not fit.
class LayoutValue {
public:
    // A number (integer or real).
    static std::optional<double> number(const Value& v);
    static std::optional<int> integer(const Value& v);
    static std::optional<bool> boolean(const Value& v);
    // [x, y, width, height].
    static std::optional<Rect> rect(const Value& v);
    // [width, height].
    static std::optional<Size> size(const Value& v);
    // [top, left, bottom, right].
    static std::optional<EdgeInsets> insets(const Value& v);
    // A colour name or "#RRGGBB[AA]" (see Color::parse).
    static std::optional<Color> color(const Value& v);
    // A size ("15"), or "bold 15" / "bold".
    static std::optional<Font> font(const Value& v);
    // left, center, right.
    static std::optional<TextAlignment> alignment(const Value& v);
    // A text; numbers are not texts.
    static std::optional<std::string> text(const Value& v);
};

}  // namespace kv::ui
