/*
 * Plain value types for screen geometry in points, compared member by member. A Rect is its origin
 * plus its size, and every edge and centre is derived from those on demand, so a rectangle with a
 * negative size has its maxX left of its minX and counts as empty.
 */
#pragma once

#include <string>

namespace kv::ui {

// Points of the phone screen (not pixels); y grows downwards.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    double width = 0;
    double height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    // A rectangle at x 10 with width 20 ends at 30, the first x that contains() treats as outside.
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    // Zero or negative width or height is empty; insetBy with insets larger than the rectangle
    // produces such a rectangle.
    bool isEmpty() const { return size.width <= 0 || size.height <= 0; }

    // Half-open: a point on the right or bottom edge is outside.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Strict comparisons: rectangles that only share an edge do not intersect, and an empty
    // rectangle meets nothing, not even itself.
    bool intersects(const Rect& r) const {
        return !isEmpty() && !r.isEmpty() && r.minX() < maxX() && minX() < r.maxX() && r.minY() < maxY() &&
               minY() < r.maxY();
    }
    // Moves the origin only; the size is kept.
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    // Each inset pulls in its own side: {0, 0, 100, 50} inset by 10 all round gives {10, 10, 80,
    // 30}.
    Rect insetBy(const EdgeInsets& in) const {
        return {origin.x + in.left, origin.y + in.top, size.width - in.left - in.right,
                size.height - in.top - in.bottom};
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

std::string toString(const Point& p);
std::string toString(const Size& s);
std::string toString(const Rect& r);

}  // namespace kv::ui
