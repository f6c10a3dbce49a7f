/*
 * Formats points, sizes and rectangles with %g into a 128-byte buffer, so the rectangle {1, 2,
 * 3.5, 4} prints as "{{1, 2}, {3.5, 4}}".
 */
#include "platform/ui/Geometry.h"

#include <cstdio>

namespace kv::ui {

namespace {
std::string format(const char* fmt, double a, double b, double c = 0, double d = 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, a, b, c, d);
    return buf;
}
}  // namespace

std::string toString(const Point& p) { return format("{%g, %g}", p.x, p.y); }
std::string toString(const Size& s) { return format("{%g, %g}", s.width, s.height); }
std::string toString(const Rect& r) {
    return format("{{%g, %g}, {%g, %g}}", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

}  // namespace kv::ui
